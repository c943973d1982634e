// NodeGameLessonEvolveList: the evolution of one unevolved card: the items it needs beside
// the player's stock, and the evolve button, which asks first. The evolution is stored in one
// transaction and the party reported; the hub's chain leads to the animation.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameLessonEvolveList : public BaseNode {
 public:
  static constexpr int kConfirmTag = 99999994;
  static NodeGameLessonEvolveList* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onSalePopup(engine::Ref* sender);
  void doEvolve();

  FieldMap card;
  FieldMap master;
  FieldMapList requiredItems;
  bool isItemsEnough = true;
  bool isLoveFull = true;
  bool isConfirmOpen = false;
  engine::Node* evolveButton = nullptr;

 private:
  void initValues();
  void setUpUi();
  void setUpList();
  void openConfirm();
  bool isSetUp_ = false;
};
