// NodeGameLiveResultScoreEvent and NodeGameLiveResultTeamScoreEvent: the event gain panels of
// a score-event and a team-score-event live. They count up the event items and the event
// points the live earned, show the next personal reward with the points it still needs, stop
// at every reward the new total reaches to show it in a popup, and lead to the love panel.
// The twins differ only in their reward table and item icon.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class Base;

namespace engine {
class Label;
class Sprite;
}

class EventPointsGainPanel : public BaseNode {
 public:
  static constexpr int kFirstPause = 0;
  static constexpr int kStart = 1;
  static constexpr int kItemsCounting = 10;
  static constexpr int kItemsPause = 11;
  static constexpr int kPointsStart = 20;
  static constexpr int kPointsCounting = 21;
  static constexpr int kRewardPopup = 22;
  static constexpr int kDone = 999;
  static constexpr int kLeaving = -1;
  static constexpr int kPauseFrames = 30;
  static constexpr int kCountFrames = 60;
  static constexpr int kPopupTag = 99999993;

  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  virtual void onTouch();
  void setNextRewardInfo();
  bool checkGainRewards();
  void showGainItemPop();

  int step = kFirstPause;
  int frameCounter = 0;
  float shownItems = 0;
  float shownPoints = 0;
  float totalPoints = 0;
  int startItemCount = 0;
  int startTotalPoint = 0;
  int itemGain = 0;
  int pointGain = 0;
  float itemStep = 1;
  float pointStep = 1;
  FieldMapList rewards;
  int rewardIndex = -1;
  FieldMap currentReward;
  int nextRewardPoint = 0;

 protected:
  struct Kind {
    FieldMapList rewards;
    std::string frame;
    std::string itemIcon;  // empty: the live earns no event items
  };
  explicit EventPointsGainPanel(Base* scene) { parentScene = scene; }
  virtual Kind kind() const = 0;
  // The raised-gain marks over the frame and what the frame shows besides the points.
  virtual void addMarks(engine::Node* base);
  virtual void addFrameParts(engine::Node* frame);
  // What stands beside the frame.
  virtual void addSideParts(engine::Node* /*base*/) {}
  // The tap once every point is counted.
  virtual void onDoneTap();

 private:
  void initValues();
  void setUpUi();
  void setListener();
  void countItems();
  void countPoints();
  void showCounts(int remaining);
  void onRewardClosed();

  engine::Label* itemsGained_ = nullptr;
  engine::Label* itemTotal_ = nullptr;
  engine::Label* pointsGained_ = nullptr;
  engine::Label* pointTotal_ = nullptr;
  engine::Label* pointsToNext_ = nullptr;
  engine::Label* rewardTitle_ = nullptr;
  engine::Sprite* rewardIcon_ = nullptr;
  engine::Label* rewardCount_ = nullptr;
};

class NodeGameLiveResultScoreEvent : public EventPointsGainPanel {
 public:
  static NodeGameLiveResultScoreEvent* createWithParent(Base* scene);
  explicit NodeGameLiveResultScoreEvent(Base* scene) : EventPointsGainPanel(scene) {}

 protected:
  Kind kind() const override;
};

class NodeGameLiveResultTeamScoreEvent : public EventPointsGainPanel {
 public:
  static NodeGameLiveResultTeamScoreEvent* createWithParent(Base* scene);
  explicit NodeGameLiveResultTeamScoreEvent(Base* scene) : EventPointsGainPanel(scene) {}

 protected:
  Kind kind() const override;
};
