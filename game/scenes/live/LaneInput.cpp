#include "scenes/live/LaneInput.h"

#include <algorithm>
#include <cstdlib>

LaneInput::LaneInput(bool proMode, bool wideScreen, int slideLaneTimer)
    : proMode_(proMode), slideLaneTimer_(slideLaneTimer) {
  const float shift = wideScreen ? kWideScreenShift : 0;
  for (int i = 0; i < kLanes; ++i) {
    laneRects_[i] = engine::Rect(kLaneWidth * static_cast<float>(i) + shift, 0, kLaneWidth, kLaneHeight);
  }
  laneHoldTouchId.fill(-1);
  laneFlickTouchId.fill(-1);
  laneFlickStartX.fill(-1);
  laneSwipeTouchId.fill(-1);
  lockedTouchIds_.fill(-1);
}

int LaneInput::getBtnIndex(engine::Vec2 point) const {
  for (int i = 0; i < kLanes; ++i) {
    if (isInBtnRect(i, point)) return i;
  }
  return -1;
}

void LaneInput::touchBegan(int id, engine::Vec2 location) {
  for (int i = 0; i < kLanes; ++i) {
    if (!isInBtnRect(i, location)) continue;
    laneTouchState[i] = kPressed;
    laneHoldTouchId[i] = id;
    laneFlickTouchId[i] = id;
    laneFlickStartX[i] = location.x;
    if (!proMode_) laneSwipeTouchId[i] = id;
  }
  lastDeltaX(id) = 0;
}

void LaneInput::markSwipes(int id, engine::Vec2 location, float dx) {
  if (location.y >= kLaneHeight) return;
  const int cur = getBtnIndex(location);
  const int prev = getBtnIndex(location - engine::Vec2(dx, 0));
  if (dx > kSwipeMove) {
    for (int i = std::max(prev, 0); i <= cur; ++i) laneSwipeRightFrames[i] = slideLaneTimer_;
    if (cur > 0) {
      laneSwipeRightFrames[cur - 1] = slideLaneTimer_;
      laneSwipeTouchId[cur - 1] = id;
    }
  } else if (dx < -kSwipeMove) {
    for (int i = std::max(cur, 0); i <= prev; ++i) laneSwipeLeftFrames[i] = slideLaneTimer_;
    if (cur + 1 < kLanes) {
      laneSwipeLeftFrames[cur + 1] = slideLaneTimer_;
      laneSwipeTouchId[cur + 1] = id;
    }
  }
}

void LaneInput::moveHold(int id, int lane, engine::Vec2 location, float dx) {
  const engine::Rect& rect = laneRects_[lane];
  if (!rect.containsPoint(location)) {
    laneSlideOut[lane] = location.x < rect.getMidX() ? kSlideLeft : kSlideRight;
  } else if (dx > kLaneMove) {
    laneMoveDir[lane] = kMoveRight;
  } else if (dx < -kLaneMove) {
    laneMoveDir[lane] = kMoveLeft;
  }
  int target = lane;
  for (int j = 0; j < kLanes; ++j) {
    if (j == lane || !isInBtnRect(j, location)) continue;
    laneTouchState[lane] = kReleased;
    laneHoldTouchId[lane] = -1;
    if (std::abs(lane - j) > 1) laneSlideSkip[lane] = lane < j ? kSlideRight : kSlideLeft;
    laneTouchState[j] = kSlidIn;
    laneHoldTouchId[j] = id;
    target = j;
    break;
  }
  const float last = lastDeltaX(id);
  if (last >= 1 && dx <= -1) laneReverse[target] = kTurnedLeft;
  if (last <= -1 && dx >= 1) laneReverse[target] = kTurnedRight;
}

void LaneInput::trackFlick(int lane, float x) {
  const float shift = laneFlickStartX[lane] - x;
  if (shift > kFlickDistance) laneFlickState[lane] = kFlickLeft;
  if (shift < -kFlickDistance) laneFlickState[lane] = kFlickRight;
}

void LaneInput::touchMoved(int id, engine::Vec2 location, float dx) {
  if (!proMode_) markSwipes(id, location, dx);
  // The lanes held when the move began; a lane taken over in this move is not moved again.
  std::array<bool, kLanes> held{};
  for (int i = 0; i < kLanes; ++i) held[i] = laneHoldTouchId[i] == id;
  for (int i = 0; i < kLanes; ++i) {
    if (held[i]) moveHold(id, i, location, dx);
  }
  if (std::abs(dx) >= 1) lastDeltaX(id) = dx;
  for (int i = 0; i < kLanes; ++i) {
    if (laneFlickTouchId[i] == id) trackFlick(i, location.x);
  }
}

unsigned LaneInput::touchEnded(int id, engine::Vec2 location) {
  unsigned released = 0;
  for (int i = 0; i < kLanes; ++i) {
    if (laneHoldTouchId[i] == id) {
      laneHoldTouchId[i] = -1;
      laneTouchState[i] = kReleased;
      released |= 1u << i;
    }
    if (!proMode_ && laneSwipeTouchId[i] == id) laneSwipeTouchId[i] = -1;
    if (laneFlickTouchId[i] == id) {
      laneFlickState[i] = kNeutral;
      trackFlick(i, location.x);
      laneFlickTouchId[i] = -1;
      laneFlickStartX[i] = -1;
    }
  }
  forgetTouch(id);
  if (!proMode_) unlockId(id);
  return released;
}

void LaneInput::age() {
  for (int i = 0; i < kLanes; ++i) {
    if (laneTouchState[i] == kPressed || laneTouchState[i] == kSlidIn) laneTouchState[i] = kHeld;
    if ((laneFlickState[i] == kFlickLeft || laneFlickState[i] == kFlickRight) && laneFlickTouchId[i] == -1) {
      laneFlickState[i] = kNeutral;
    }
    laneSlideOut[i] = 0;
    laneSlideSkip[i] = 0;
    laneMoveDir[i] = 0;
    laneReverse[i] = 0;
    laneJudgedThisFrame[i] = false;
    if (laneSwipeRightFrames[i] > 0) --laneSwipeRightFrames[i];
    if (laneSwipeLeftFrames[i] > 0) --laneSwipeLeftFrames[i];
  }
}

float& LaneInput::lastDeltaX(int id) {
  TouchDelta* free = nullptr;
  for (TouchDelta& entry : touchLastDeltaX_) {
    if (entry.id == id) return entry.dx;
    if (!free && entry.id == -1) free = &entry;
  }
  TouchDelta& slot = free ? *free : spareDelta_;
  slot = {id, 0};
  return slot.dx;
}

void LaneInput::forgetTouch(int id) {
  for (TouchDelta& entry : touchLastDeltaX_) {
    if (entry.id == id) entry = {};
  }
}

bool LaneInput::isLockedId(int id) const {
  // Free slots hold -1, so a lane whose swipe touch is unknown reads as locked while a slot is
  // free: a swipe head is then taken only by a finger that swiped through it.
  if (proMode_) return false;
  return std::find(lockedTouchIds_.begin(), lockedTouchIds_.end(), id) != lockedTouchIds_.end();
}

void LaneInput::setLockId(int id) {
  if (proMode_) return;
  auto slot = std::find(lockedTouchIds_.begin(), lockedTouchIds_.end(), -1);
  if (slot != lockedTouchIds_.end()) *slot = id;
}

void LaneInput::unlockId(int id) {
  if (proMode_) return;
  auto slot = std::find(lockedTouchIds_.begin(), lockedTouchIds_.end(), id);
  if (slot != lockedTouchIds_.end()) *slot = -1;
}
