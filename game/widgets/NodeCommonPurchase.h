// NodeCommonPurchase: the one way jewels, campaign packs, the 24-hour sale and login passes
// are bought. Made with the scene alone it is the jewel shop popup (every pack, a tap buys
// it); made with a map it is the invisible purchase node a shop screen keeps under its tag,
// which the purchase starters of Base hand their product to (onPurchase). The store's report
// of a bought product takes effect on the scene on screen, whichever node started it:
// it grants what the game server's record of the product grants, records the purchase,
// tells the player and posts the purchase log, and only then lets the store finish it. A
// cancelled or failed purchase grants nothing and says so; one paid but not granted is
// delivered again whenever a purchase node is made.
#pragma once

#include "framework/BaseNode.h"
#include "widgets/LocalStore.h"

class NodeCommonPurchase : public BaseNode {
 public:
  static NodeCommonPurchase* createWithParent(Base* scene);
  static NodeCommonPurchase* createWithParent(Base* scene, const FieldMap& unused);

  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onBack(engine::Ref* sender);
  // The pack of the popup's row index.
  void onSelect(int index);
  // Starts the purchase of the settings' "PURCHASE_PRODUCT_ID"; nothing while one runs
  // (false: no purchase started).
  bool onPurchase();
  // What the store reported for the pending purchase.
  static void onStoreReport(const LocalStore::Outcome& outcome);
  // Delivers a purchase paid but not yet granted, if the store holds one; failures wait
  // quietly for the next time.
  static void resumeUnfinished();

 private:
  void setUpUi();
  void playSound(bool positive);
  static void adoptContext(const FieldMap& context);
  static void onSuccess(const FieldMap& product);

  bool visible_ = false;
  FieldMapList rows_;
};
