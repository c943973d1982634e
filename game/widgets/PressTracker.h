// The press of a card or player icon: a release before 18 frames is a tap, a press held for
// 18 frames is a long press (once), and a drag of more than 10 pixels is neither.
#pragma once

#include "engine/Types.h"

class PressTracker {
 public:
  static constexpr int kLongPressFrames = 18;

  // A touch began; onTarget: inside the picture, where a press starts.
  void began(engine::Vec2 point, bool onTarget);
  void moved(engine::Vec2 point);
  // The touch ended; true when it is a tap (onTarget: released inside the picture).
  bool ended(bool onTarget);
  void cancelled() { pressed_ = false; }
  // One frame; true in the frame the press becomes a long press.
  bool step();

 private:
  static constexpr int kDraggedFrames = 19;
  static constexpr float kMoveSlop = 10;
  bool pressed_ = false;
  int frames_ = 0;
  engine::Vec2 start_;
};
