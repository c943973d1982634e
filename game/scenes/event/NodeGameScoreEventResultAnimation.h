// NodeGameScoreEventResultAnimation: the ended event's results over everything: the title
// with turning stars, a tap prompt, the final rank and points, and a closing tap that fades
// it out and tells the scene "onEndResultAnimation". Taps while a step plays do nothing.
// The team-score event's twin shows its team's rank and the rank among all players; the PvP
// event's (NodePvpEventResultAnimation) the score event's ranks over its own pictures.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameScoreEventResultAnimation : public BaseNode {
 public:
  enum State { kStart = 0, kTitle = 1, kTitleShowing = 2, kPrompt = 3, kWaitTap = 10, kToRank = 20, kRankMoving = 21,
               kRank = 30, kRankShowing = 31, kWaitClose = 99, kClosing = 999 };

  static NodeGameScoreEventResultAnimation* createWithParent(Base* scene, FieldMap values);
  void onEnter() override;
  void step();
  void toNext();
  void onEnd();
  void onTouch();

  FieldMap values;
  bool isTeam = false;
  int state = kStart;
  int frameCounter = 0;

 protected:
  NodeGameScoreEventResultAnimation() = default;
  friend class BaseNode;
  // The event's master row (its "BG") and its top picture.
  virtual FieldMap eventRow(int eventId) const;
  virtual std::string topPicture(int eventId) const;
  // The third star's place on the title.
  engine::Vec2 thirdStar{858, 100};

 private:
  void setUpUi();
  void addRankLayer(engine::Node* layer);
  engine::Node* background_ = nullptr;
  engine::Node* titleLayer_ = nullptr;
  engine::Node* rankLayer_ = nullptr;
  engine::Node* pointLayer_ = nullptr;
  engine::Node* prompt_ = nullptr;
  bool isSetUp_ = false;
};

class NodeGameTeamScoreEventResultAnimation : public NodeGameScoreEventResultAnimation {
 public:
  static NodeGameTeamScoreEventResultAnimation* createWithParent(Base* scene, FieldMap values);

 private:
  friend class BaseNode;
  NodeGameTeamScoreEventResultAnimation() = default;
};
