// The lock key on a locked stage row: a closed key, and an open key and a heart that show
// when the stage is opened. Its unlock animation tells the stage list when to burst
// ("showParticle", "showParticle2") and when it has ended ("onEndOpenAnimation").
// NodeEventLockKey, NodeSideLockKey and NodeLockKey are this key on the event, side and
// personal stage lists.
#pragma once

#include "framework/BaseNode.h"

class StoryLockKey : public BaseNode {
 public:
  static constexpr float kHeartFadeSeconds = 0.3f;
  static constexpr float kHeartShrinkSeconds = 0.8f;
  static constexpr float kKeyTurnSeconds = 0.1f;
  static constexpr float kPauseSeconds = 1.5f;

  bool init() override;
  void unlockAnimation();

  BaseNode* list = nullptr;
  engine::Node* keyOff = nullptr;
  engine::Node* keyOn = nullptr;
  engine::Node* heart = nullptr;

 protected:
  StoryLockKey() = default;
};

class NodeGameStoryEventStageList;
class NodeGameStorySideStageList;
class NodeGameStoryPersonalStageList;

class NodeEventLockKey : public StoryLockKey {
 public:
  static NodeEventLockKey* createWithParent(NodeGameStoryEventStageList* list);
};

class NodeSideLockKey : public StoryLockKey {
 public:
  static NodeSideLockKey* createWithParent(NodeGameStorySideStageList* list);
};

class NodeLockKey : public StoryLockKey {
 public:
  static NodeLockKey* createWithParent(NodeGameStoryPersonalStageList* list);
};
