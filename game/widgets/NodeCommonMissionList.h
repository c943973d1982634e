// NodeCommonMissionList: a song's twelve live missions (score, combo and clear count, each in
// the ranks C to S) as a grid of buttons with the player's best values; achieved missions
// show their stamp, missions achieved in the live just played are stamped one after the
// other, and a tapped mission opens its detail popup with threshold and reward.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonMissionList : public BaseNode {
 public:
  static constexpr int kKinds = 3;
  static constexpr int kRanks = 4;
  static constexpr int kNotAchieved = 0;
  static constexpr int kAchieved = 1;
  static constexpr int kAchievedNow = 2;
  static constexpr int kDetailPopupType = 17;

  // params: "musicId", "difficulty", "mode" (0 from the records, 1 from the live result),
  // "isFromPremium", "msgUpdateHighScore", "updateHighScoreType".
  static NodeCommonMissionList* createWithParams(Base* scene, FieldMap params);
  void onEnter() override;

  // The achieved state of a mission (kind 0 score, 1 combo, 2 clear count; rank 0 C .. 3 S).
  int stateOf(int kind, int rank) const;
  // The detail popup's map for a button tag (10 x kind number + rank).
  FieldMap detailOf(int tag) const;
  void onMission(engine::Ref* sender);

  int clearAnimCount = 0;

 private:
  void initValues();
  void setUpUi();
  void addBestValues(engine::Node* frame);
  void addButton(engine::Node* frame, int kind, int rank, int z);
  void addButtonTexts(engine::Node* button, int kind, const std::string& threshold) const;
  void revealOn(engine::Node* button, int kind, int rank, const std::string& threshold);
  std::string achievedImage(int kind, int rank) const;

  FieldMap params_;
  FieldMap record_;
  FieldMap missionRow_;
  FieldMap rewardRow_;
  bool isBuilt_ = false;
};
