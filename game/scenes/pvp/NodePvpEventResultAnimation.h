// NodePvpEventResultAnimation: the ended PvP event's final rank and points over everything,
// played as the score event's result animation is, over the PvP event's own pictures.
#pragma once

#include "scenes/event/NodeGameScoreEventResultAnimation.h"

class NodePvpEventResultAnimation : public NodeGameScoreEventResultAnimation {
 public:
  static NodePvpEventResultAnimation* createWithParent(Base* scene, FieldMap resultParams);

 private:
  friend class BaseNode;
  NodePvpEventResultAnimation();
  FieldMap eventRow(int eventId) const override;
  std::string topPicture(int eventId) const override;
};
