// NodePvpTop: the PvP event's home panel: the period, the player's rank and points and the
// points to the next reward with its popup, the three ways into a room (create, enter by
// number, random matching, which runs here), the ranking and reward lists and the rules.
// Once the results are out it grants the rank rewards once and asks for the result
// animation. Outside the event it sends the player home.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodePvpTop : public BaseNode {
 public:
  static constexpr int kMaxAutoJoinRetries = 4;
  static constexpr int kLeastStamina = 5;

  static NodePvpTop* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  FieldMap pvpEventRow;
  int roomType = 0;
  FieldMap eventRow;
  int phase = 0;
  FieldMapList personalRewards;
  int totalPoint = 0;
  int pointRank = 0;
  FieldMap nextRewardRow;
  int pointsToNextReward = 0;
  bool showResult = false;  // the final result was recorded now: the scene shows its animation
  FieldMap autoJoinMap;
  float autoJoinTime = 0;
  float autoJoinSpan = 0;
  int autoJoinRetry = 0;

 private:
  NodePvpTop() = default;
  friend class BaseNode;
  bool initValues();
  void setUpUi();
  void addPointFrame();
  void setNextRewardData();
  void settle();
  void onNextReward(engine::Ref* sender);
  bool isMemberOver();
  void onRoomButton(const char* ending);
  void autoJoinStep(float dt);
};
