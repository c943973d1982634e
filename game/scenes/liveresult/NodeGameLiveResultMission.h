// NodeGameLiveResultMission: the last panel of the result screen, shown when the live cleared
// a live mission for the first time: the song's missions with the new ones stamped one after
// the other, then a popup listing every reward they gave with the totals of the four
// currencies; a tap leaves the results.
#pragma once

#include "framework/BaseNode.h"

class Base;
class NodeCommonMissionList;

class NodeGameLiveResultMission : public BaseNode {
 public:
  static constexpr int kStamping = 0;
  static constexpr int kDone = 999;
  static constexpr int kLeaving = -1;
  static constexpr int kPopupTag = 99999994;

  static NodeGameLiveResultMission* createWithParent(Base* scene);
  explicit NodeGameLiveResultMission(Base* scene) { parentScene = scene; }
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onTouch();
  void showRewardsPopup();

  int step = kStamping;
  bool rewardsPopupShown = false;
  NodeCommonMissionList* missionList() const { return list_; }

 private:
  void setUpUi();
  void setListener();
  engine::Node* rewardLines(engine::Node* totals);

  NodeCommonMissionList* list_ = nullptr;
  engine::Node* title_ = nullptr;
};
