// NodeCommonPurchase: the jewel purchase panel of the purchase popup. The desktop has no
// store, so the panel says so; its close slides it out, closes the popup and tells the
// screen "onClosePurchasePopup".
#pragma once

#include "framework/BaseNode.h"

class NodeCommonPurchase : public BaseNode {
 public:
  static NodeCommonPurchase* createWithParent(Base* scene);

  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onBack(engine::Ref* sender);
  // Starts the store purchase the settings record; the desktop has no store, so the screen
  // is told so.
  void onPurchase();

 private:
  void setUpUi();
};
