// NodeGameShopCampaign: the packs of one campaign that can still be bought, two to a line,
// each with the campaign's time left and its price; a buy hands the pack to the scene.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameShopCampaign : public BaseNode {
 public:
  static NodeGameShopCampaign* createWithParent(Base* scene, int campaignId);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onBuy(engine::Ref* sender);
  void onBack(engine::Ref* sender);
  // The campaign's time left as the list shows it: days above a day, minutes up to an hour,
  // hours between (a whole day reads 24 hours, a whole hour 60 minutes).
  static std::string timeLeftText(int64_t seconds);

  int campaignId = 0;
  int chosenSubId = 0;
  std::string chosenProductId;
  FieldMapList rows;

 private:
  void setUpUi();
  void setUpList();
  bool isBuilt_ = false;
};
