// NodeCommonPremiumShop: the premium shop popup: limited offers paid with jewels or items,
// each with its price (a first-purchase price once a month where it has one), its daily or
// monthly limit and its time left; a purchase switches on a daily effect or a song for a
// while, grants items, or draws a limit-break item by roulette.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "widgets/ShopDialog.h"

class NodeCommonPremiumShop : public BaseNode {
 public:
  static NodeCommonPremiumShop* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void refreshCells();
  void onSelect(int index);
  void onShowMusicInfo(int index);
  void showLimitBreakRoulettePop(const FieldMap& result);
  void onBack(engine::Ref* sender);
  // The purchase of the open dialog's offer; false when nothing was bought.
  bool purchase(const FieldMap& row, int quantity);

  FieldMapList rows;
  int quantity = 1;

  struct Price {
    int type = 0;
    int id = 0;
    int number = 0;
  };
  static Price priceOf(const FieldMap& row, const FieldMap& status);

 private:
  void setUpUi();
  engine::Node* getCell(int index, const FieldMap& row);
  void addOfferTexts(engine::Node* dialog, const FieldMap& row);
  void addQuantitySelector(engine::Node* dialog, const FieldMap& row, const FieldMap& status, const Price& price);

  bool isBuilt_ = false;
  ShopDialog dialog_{*this};
  bool isPurchased_ = false;
  float listHeight_ = 0;
  engine::Node* list_ = nullptr;
};
