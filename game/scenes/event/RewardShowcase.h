// The showcase of an event's main rewards: the reward card in its frame with the caption,
// turning over to the next reward every 302 frames.
#pragma once

#include <array>
#include <functional>

#include "core/Variant.h"

namespace engine {
class Node;
}
class BaseNode;

class RewardShowcase {
 public:
  static constexpr int kTurnFrames = 302;

  // Builds the frame and the two cards on the layer, in the panel's left slide list; nothing
  // without a main reward.
  void build(BaseNode& panel, engine::Node* layer, FieldMapList rewards);
  // The per-frame countdown; turns the card when it runs out.
  void step();
  void turn();

  FieldMapList rewards;
  // Told the reward's character after each turn.
  std::function<void(int charaId)> onTurn;
  int index = 0;
  int countdown = kTurnFrames;

 private:
  engine::Node* caption_ = nullptr;
  std::array<engine::Node*, 2> cards_{};
  int front_ = 0;
};
