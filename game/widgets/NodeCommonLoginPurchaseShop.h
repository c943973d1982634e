// NodeCommonLoginPurchaseShop: the pass shop popup. It lists the passes with the state of
// the player's pass (on sale, running with its days left, booked to follow, or renewable in
// its last days), shows the run of pass days and its next bonus, explains a pass before it
// is bought and hands the purchase to the hidden purchase node of the screen.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "widgets/ShopDialog.h"

namespace engine {
class Label;
}

class NodeCommonLoginPurchaseShop : public BaseNode {
 public:
  static NodeCommonLoginPurchaseShop* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  // Shows the passes' states, days and next bonus again (after a purchase).
  void refreshCells();
  void onSelect(int index);
  void onContinue(int index);
  void onBack(engine::Ref* sender);

  FieldMapList rows;

 private:
  void setUpUi();
  engine::Node* getCell(int index, const FieldMap& row);
  engine::Vec2 getCellPos(int index) const;
  engine::Node* openDialog(const char* background);

  bool isBuilt_ = false;
  ShopDialog dialog_{*this};
  float listHeight_ = 0;
  engine::Node* list_ = nullptr;
  engine::Node* frame_ = nullptr;
  engine::Label* bonusLabel_ = nullptr;
  engine::Label* daysLabel_ = nullptr;
};
