// PendingShopPanel: the panel that stands in a shop popup whose own panel (premium shop,
// pass shop, scratch card) the gacha and shop screens bring: it says the shop cannot be
// used yet, and its OK runs the popup's close.
#pragma once

#include <functional>
#include <string>

#include "framework/BaseNode.h"

class PendingShopPanel : public BaseNode {
 public:
  bool init() override;

 protected:
  PendingShopPanel(std::string title, std::function<void(Base&)> close);

 private:
  std::string title_;
  std::function<void(Base&)> close_;
};

class NodeCommonPremiumShop : public PendingShopPanel {
 public:
  static NodeCommonPremiumShop* createWithParent(Base* scene);
  NodeCommonPremiumShop();
};

class NodeCommonLoginPurchaseShop : public PendingShopPanel {
 public:
  static NodeCommonLoginPurchaseShop* createWithParent(Base* scene);
  NodeCommonLoginPurchaseShop();
  // Shows the passes' days and next bonus again after a purchase; nothing is shown yet.
  void refreshCells();
};

class NodeGameGachaScratch : public PendingShopPanel {
 public:
  // mode 0: opened as a popup.
  static NodeGameGachaScratch* createWithParent(Base* scene, int scratchGachaId, int mode);
  NodeGameGachaScratch();
};
