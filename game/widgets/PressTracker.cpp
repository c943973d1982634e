/*
 * Counts frames from a press on the target: a release after 17 is a tap, after 18 no longer.
 */
#include "widgets/PressTracker.h"

void PressTracker::began(engine::Vec2 point, bool onTarget) {
  if (onTarget) {
    pressed_ = true;
    frames_ = 0;
  }
  start_ = point;
}

void PressTracker::moved(engine::Vec2 point) {
  if (point.distance(start_) > kMoveSlop) {
    pressed_ = false;
    // Already past the limit, so returning to the start makes no tap.
    frames_ = kDraggedFrames;
  }
}

bool PressTracker::ended(bool onTarget) {
  pressed_ = false;
  return onTarget && frames_ < kLongPressFrames;
}

bool PressTracker::step() { return pressed_ && ++frames_ == kLongPressFrames; }
