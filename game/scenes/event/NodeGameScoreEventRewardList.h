// NodeGameScoreEventRewardList: what a score event hands out, on four tabs: the personal
// rewards by points (the reached ones stamped), the rewards by point rank and by high-score
// rank in their brackets, and the community rewards; beside them the event's main reward
// card turns over every 302 frames. The team-score event's list is its twin.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "scenes/event/CardInfoView.h"
#include "scenes/event/RewardShowcase.h"

class NodeGameScoreEventRewardList : public BaseNode {
 public:
  static NodeGameScoreEventRewardList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onTabBtn(engine::Ref* sender);

  int phase = 0;
  int points = 0;
  int pointRank = 0;
  int highScoreRank = 0;
  RewardShowcase showcase;
  CardInfoView cardInfo;
  std::array<engine::Node*, 4> pages{};
  std::array<engine::Node*, 4> tabs{};

 protected:
  virtual void readSummary();
  virtual FieldMap eventRowOf(int eventId) const;
  virtual std::string tabPicture(int tab, bool on) const;
  // The frame of the tab's page.
  virtual std::string pageFrame(int tab) const;
  // The tab bar's picture and its centre's distance right of the screen's centre.
  virtual const char* tabBar() const { return "image/event/frame_reward_top.png"; }
  virtual float tabBarX() const { return 201; }
  virtual void fillPages();
  virtual FieldMapList mainRewards() const;
  std::string rankText(int rank) const;

 private:
  void setUpUi();
  bool isSetUp_ = false;
};
