// RankExpView: the rank number, the experience text and the experience bar that the common
// header and the mini header share.
#pragma once

#include "engine/Node.h"
#include "framework/RankExpCountUp.h"

namespace engine {
class Label;
}

class RankExpView {
 public:
  static constexpr float kBarWidth = 134;
  static constexpr float kBarHeight = 16;

  // Adds the three parts to the header's node (z 2); the rank sits rankY above the bottom.
  void build(engine::Node* header, float rankY);
  void draw(int rank, int exp, int expMax);
  // One frame of a count-up, drawn once the wait is over; false when it has finished.
  bool countUpFrame(RankExpCountUp& countUp);

  engine::Label* rankLabel = nullptr;
  engine::Label* expLabel = nullptr;
  engine::Node* expBar = nullptr;
};

// Both headers' bars: the picture shown up to the fraction of its full width.
void showBarPart(engine::Node* bar, float fraction);
