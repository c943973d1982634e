// NodeGameLiveResultPvpGain: what a PvP live earned in the running PvP event: the place
// bonus, the points counting up with the event total rising, the points to the next personal
// reward with its name and icon, and the coins. Each reward whose threshold the total passes
// is announced in a popup while the count pauses; a tap at the end leads to the score panel.
#pragma once

#include "core/Variant.h"
#include "engine/Label.h"
#include "framework/BaseNode.h"

class NodeGameLiveResultPvpGain : public BaseNode {
 public:
  enum State { kLeaving = -1, kWaiting = 0, kStarting = 20, kCounting = 21, kPopup = 22, kDone = 999 };
  static constexpr int kWaitFrames = 30;
  static constexpr int kCountFrames = 60;
  static constexpr int kPopupTag = 99999993;

  static NodeGameLiveResultPvpGain* createWithParent(Base* scene);
  bool init() override;
  void onTouch();
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setNextRewardInfo();
  bool checkGainRewards();
  void showGainItemPop();

  int state = kWaiting;
  int counter = 0;
  float gained = 0;
  float total = 0;
  int start = 0;
  int gain = 0;
  int goal = 0;
  float step = 1;
  int nextThreshold = 0;
  FieldMapList rewards;
  int rewardIndex = -1;
  int bonus = 0;
  int coins = 0;

 private:
  NodeGameLiveResultPvpGain() = default;
  friend class BaseNode;
  void setUpUi();
  void countStep();
  void showCounts(int rest);
  void onPopupOk();

  engine::Label* gainedLabel = nullptr;
  engine::Label* totalLabel = nullptr;
  engine::Label* restLabel = nullptr;
  engine::Label* rewardLabel = nullptr;
  engine::Label* rewardCount = nullptr;
  engine::Node* rewardIcon = nullptr;
  engine::Node* frame = nullptr;
};
