// NodeGameShopJewel: the shop hub's list of jewel packs with the player's balance; a pack's
// buy button hands its product to the scene, which starts the purchase.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameShopJewel : public BaseNode {
 public:
  static NodeGameShopJewel* createWithParent(Base* scene);

  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onBuy(engine::Ref* sender);
  void onBack(engine::Ref* sender);

  std::string chosenProductId;
  FieldMapList rows;

 private:
  void setUpUi();
  void setUpList();
  bool isBuilt_ = false;
  engine::Label* balance_ = nullptr;
};
