// NodeGameLiveResultPvp: the first result panel after a PvP live: one box per room member
// with the leader card, rank and name, combo and score counting up side by side, the place
// marks once the scores stand, and a friend request for members who are not friends yet. A
// tap goes on to the PvP gain panel, or back to the PvP top when no points are to be shown.
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonCustomLabel;

class NodeGameLiveResultPvp : public BaseNode {
 public:
  enum State { kLeaving = -1, kWaiting = 0, kCounting = 1, kDone = 999 };
  static constexpr int kWaitFrames = 60;
  static constexpr int kScoreSteps = 150;
  static constexpr int kMarkedPlaces = 3;

  static NodeGameLiveResultPvp* createWithParent(Base* scene);
  // The rows ordered by score, best first, equal scores in room order, with "RESULT_ORDER".
  static FieldMapList placesOf(const FieldMapList& rows);
  bool init() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  int state = kLeaving;
  int waitCounter = 0;
  bool meterStarted = false;
  std::vector<NodeCommonCustomLabel*> comboLabels;
  std::vector<NodeCommonCustomLabel*> scoreLabels;
  std::vector<engine::Node*> placeMarks;
  engine::Node* memberLayer = nullptr;

 private:
  NodeGameLiveResultPvp() = default;
  friend class BaseNode;
  void setUpUi();
  engine::Node* createMemberBox(const FieldMap& row, int scoreStep);
  engine::Vec2 getBoxPos(size_t index) const;
  // A tap once the places stand moves on.
  void onTouch();
  void showPlaceMarks();
};
