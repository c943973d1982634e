// GameShopTopScene: the shop hub. Behind its panels stand a background and the main party's
// leader at the left edge; in front, one panel at a time: the shop top (campaigns, the
// 24-hour sale and the shop's menu), the jewel packs or one campaign's packs.
#pragma once

#include "framework/Base.h"

class NodeGameShopTop;
class NodeGameShopJewel;
class NodeGameShopCampaign;

class GameShopTopScene : public Base {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void initValues();
  void setUpUi();
  void showLeaderCharaImg();
  void hideLeaderCharaImg();
  // 0: 100 to the left of its resting place; 1: back to it.
  void adjustLeaderCharaImg(int back);

  NodeGameShopTop* shopTop = nullptr;
  NodeGameShopJewel* jewelList = nullptr;
  NodeGameShopCampaign* campaignList = nullptr;

 private:
  bool handlePanelEvent(const std::string& name, engine::Ref* sender);
  void addShopTop();
  void removeShopTop();
  void addJewelList();
  void addCampaignList();
  void showTutorialPage();

  int selectedCampaignId_ = 0;
  engine::Node* leaderImage_ = nullptr;
  float leaderRestX_ = 0;
  bool isBuilt_ = false;
};
