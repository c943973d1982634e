// NodeGameShopTop: the shop hub's first panel: a list of the campaign banners on offer, the
// 24-hour sale while it runs and the shop's menu, and the button of the jewel breakdown.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class ScrollView;
}

class NodeGameShopTop : public BaseNode {
 public:
  static NodeGameShopTop* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void initValues();
  void setUpUi();
  void setUpList();
  void onMenu(engine::Ref* sender);
  void onCampaign(engine::Ref* sender);
  void onSpCampaign(engine::Ref* sender);
  void onJewelBreakDown(engine::Ref* sender);

  // Kinds of list row ("LIST_ITEM_TYPE").
  static constexpr int kBannerRow = 0;
  static constexpr int kSaleRow = 1;
  static constexpr int kMenuRow = 2;
  FieldMapList rows;

 private:
  void recoverStamina();
  void expandMemberSlots();
  void slideOut(const char* name);
  engine::Node* timeTag(const std::string& text, engine::Node* button, float drop);
  bool isBuilt_ = false;
  engine::ScrollView* list_ = nullptr;
};
