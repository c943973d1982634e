/*
 * Turns raw touches into per-lane state that stays readable until age() runs. touchBegan records a
 * press and ties the touch id to the lane; touchMoved looks up the lanes tied to that id and
 * updates swipes, holds and flicks; touchEnded unties them again. The hold, flick and swipe ids of
 * a lane are separate, because a hold can pass to another lane while the flick stays with the lane
 * where it started. Swipe marks and locked ids are used outside pro mode only.
 */
#include "scenes/live/LaneInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

LaneInput::LaneInput(bool proMode, bool wideScreen, int slideLaneTimer)
    : proMode_(proMode), slideLaneTimer_(slideLaneTimer) {
  const float shift = wideScreen ? kWideScreenShift : 0;
  for (int i = 0; i < kLanes; ++i) {
    laneRects_[i] = engine::Rect(kLaneWidth * static_cast<float>(i) + shift, 0, kLaneWidth, kLaneHeight);
  }
  // An id of -1 means no touch in these tables, so a real touch must not use it.
  laneHoldTouchId.fill(-1);
  laneFlickTouchId.fill(-1);
  laneFlickStartX.fill(-1);
  laneSwipeTouchId.fill(-1);
  lockedTouchIds_.fill(-1);
  laneReleaseTime.fill(kNoEvent);
  laneFlickTime.fill(kNoEvent);
  laneSwipeTime.fill(kNoEvent);
  laneSlideTime.fill(kNoEvent);
}

int LaneInput::getBtnIndex(engine::Vec2 point) const {
  for (int i = 0; i < kLanes; ++i) {
    if (isInBtnRect(i, point)) return i;
  }
  return -1;
}

void LaneInput::addPress(int lane, int id, float time) {
  int& count = lanePressCount[lane];
  if (count < kPressSlots) lanePresses[lane][count++] = {time, id};
}

std::optional<LaneInput::Press> LaneInput::takePress(int lane, float perfect, float window, float clock) {
  auto& presses = lanePresses[lane];
  int& count = lanePressCount[lane];
  for (int i = 0; i < count; ++i) {
    // Presses are stored in arrival order, so the first match is the earliest. With perfect 10.0
    // and window 0.1, presses at 9.8 and 10.05 yield the second, and the first stays in the list.
    if (std::abs(timeOf(presses[i].time, clock) - perfect) > window) continue;
    const Press taken = presses[i];
    // Closing the gap keeps the rest in arrival order, which firstPress relies on.
    std::copy(presses.begin() + i + 1, presses.begin() + count, presses.begin() + i);
    --count;
    return taken;
  }
  return std::nullopt;
}

void LaneInput::touchBegan(int id, engine::Vec2 location, float time) {
  for (int i = 0; i < kLanes; ++i) {
    if (!isInBtnRect(i, location)) continue;
    addPress(i, id, time);
    laneTouchState[i] = kPressed;
    laneHoldTouchId[i] = id;
    laneFlickTouchId[i] = id;
    laneFlickStartX[i] = location.x;
    if (!proMode_) laneSwipeTouchId[i] = id;
  }
  // Starts the touch at 0, so its first move cannot count as a turn.
  lastDeltaX(id) = 0;
}

void LaneInput::markSwipes(int id, engine::Vec2 location, float dx, float time) {
  if (location.y >= kLaneHeight) return;
  const int cur = getBtnIndex(location);
  // The lane the finger came from is worked out from the move, as no earlier position is stored.
  // Either lane is -1 when its point lies outside the lanes.
  const int prev = getBtnIndex(location - engine::Vec2(dx, 0));
  const auto mark = [&](std::array<int, kLanes>& frames, int lane) {
    frames[lane] = slideLaneTimer_;
    laneSwipeTime[lane] = time;
  };
  if (dx > kSwipeMove) {
    // Covers lanes jumped over by a fast move: going from lane 2 to lane 4 marks 2, 3 and 4. The
    // max lets a finger entering from outside start at lane 0.
    for (int i = std::max(prev, 0); i <= cur; ++i) mark(laneSwipeRightFrames, i);
    // The lane behind the finger is marked even when the move stayed within one lane, and it
    // remembers the touch that swiped.
    if (cur > 0) {
      mark(laneSwipeRightFrames, cur - 1);
      laneSwipeTouchId[cur - 1] = id;
    }
  } else if (dx < -kSwipeMove) {
    for (int i = std::max(cur, 0); i <= prev; ++i) mark(laneSwipeLeftFrames, i);
    if (cur + 1 < kLanes) {
      mark(laneSwipeLeftFrames, cur + 1);
      laneSwipeTouchId[cur + 1] = id;
    }
  }
}

void LaneInput::moveHold(int id, int lane, engine::Vec2 location, float dx, float time) {
  const engine::Rect& rect = laneRects_[lane];
  if (!rect.containsPoint(location)) {
    laneSlideOut[lane] = location.x < rect.getMidX() ? kSlideLeft : kSlideRight;
    laneSlideTime[lane] = time;
  } else if (dx > kLaneMove) {
    laneMoveDir[lane] = kMoveRight;
    laneSlideTime[lane] = time;
  } else if (dx < -kLaneMove) {
    laneMoveDir[lane] = kMoveLeft;
    laneSlideTime[lane] = time;
  }
  int target = lane;
  // Hands the hold to the lane now under the finger. The old lane reads as released and the new
  // one as slid in, with no press added. Going from lane 1 to lane 4 also sets laneSlideSkip[1] to
  // kSlideRight, since lanes were jumped.
  for (int j = 0; j < kLanes; ++j) {
    if (j == lane || !isInBtnRect(j, location)) continue;
    laneTouchState[lane] = kReleased;
    laneReleaseTime[lane] = time;
    laneHoldTouchId[lane] = -1;
    if (std::abs(lane - j) > 1) laneSlideSkip[lane] = lane < j ? kSlideRight : kSlideLeft;
    laneTouchState[j] = kSlidIn;
    laneSlideTime[j] = time;
    laneHoldTouchId[j] = id;
    target = j;
    break;
  }
  // The stored move must still be the previous one here, so touchMoved updates it only after this
  // call. A last move of 3 followed by -2 gives kTurnedLeft, set on the lane that holds the touch
  // now.
  const float last = lastDeltaX(id);
  if (last >= 1 && dx <= -1) laneReverse[target] = kTurnedLeft;
  if (last <= -1 && dx >= 1) laneReverse[target] = kTurnedRight;
}

void LaneInput::trackFlick(int lane, float x, float time) {
  // Positive means the finger went left: a start of 100 and an x of 75 give 25, past the distance
  // of 20. Shorter shifts leave the state as it was.
  const float shift = laneFlickStartX[lane] - x;
  const int state = shift > kFlickDistance ? kFlickLeft : shift < -kFlickDistance ? kFlickRight : 0;
  if (state == 0) return;
  // The flick happened when the finger first went past the distance.
  if (laneFlickState[lane] != state) laneFlickTime[lane] = time;
  laneFlickState[lane] = state;
}

void LaneInput::touchMoved(int id, engine::Vec2 location, float dx, float time) {
  if (!proMode_) markSwipes(id, location, dx, time);
  // The lanes held when the move began; a lane taken over in this move is not moved again.
  std::array<bool, kLanes> held{};
  for (int i = 0; i < kLanes; ++i) held[i] = laneHoldTouchId[i] == id;
  for (int i = 0; i < kLanes; ++i) {
    if (held[i]) moveHold(id, i, location, dx, time);
  }
  // Moves under one pixel are not stored, so jitter does not hide the direction a turn is measured
  // against.
  if (std::abs(dx) >= 1) lastDeltaX(id) = dx;
  for (int i = 0; i < kLanes; ++i) {
    if (laneFlickTouchId[i] == id) trackFlick(i, location.x, time);
  }
}

unsigned LaneInput::touchEnded(int id, engine::Vec2 location, float time) {
  unsigned released = 0;
  for (int i = 0; i < kLanes; ++i) {
    if (laneHoldTouchId[i] == id) {
      laneHoldTouchId[i] = -1;
      laneTouchState[i] = kReleased;
      laneReleaseTime[i] = time;
      // One bit for each lane: releasing lanes 0 and 2 returns 5.
      released |= 1u << i;
    }
    if (!proMode_ && laneSwipeTouchId[i] == id) laneSwipeTouchId[i] = -1;
    if (laneFlickTouchId[i] == id) {
      const int before = laneFlickState[i];
      const float madeAt = laneFlickTime[i];
      // The lift position decides afresh. Because trackFlick leaves the state alone on a short
      // shift, a flick dragged back to its start ends as neutral.
      laneFlickState[i] = kNeutral;
      trackFlick(i, location.x, time);
      // A flick already made keeps the time it was made at.
      if (laneFlickState[i] == before) laneFlickTime[i] = madeAt;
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
    // kPressed and kSlidIn last one frame and then become kHeld, while kReleased stays until the
    // lane is touched again.
    if (laneTouchState[i] == kPressed || laneTouchState[i] == kSlidIn) laneTouchState[i] = kHeld;
    // A flick stays visible while its finger is down. Once the finger has lifted, the checks see
    // it for one more frame before it is cleared here.
    if ((laneFlickState[i] == kFlickLeft || laneFlickState[i] == kFlickRight) && laneFlickTouchId[i] == -1) {
      laneFlickState[i] = kNeutral;
    }
    laneSlideOut[i] = 0;
    laneSlideSkip[i] = 0;
    laneMoveDir[i] = 0;
    laneReverse[i] = 0;
    laneJudgedThisFrame[i] = false;
    lanePressCount[i] = 0;
    laneReleaseTime[i] = kNoEvent;
    laneFlickTime[i] = kNoEvent;
    laneSwipeTime[i] = kNoEvent;
    laneSlideTime[i] = kNoEvent;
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
  // With the table full, touches share the spare slot, which is reset on each call, so they show
  // no turns.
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
  // When the slots are all taken, a further id is left unlocked.
  if (slot != lockedTouchIds_.end()) *slot = id;
}

void LaneInput::unlockId(int id) {
  if (proMode_) return;
  auto slot = std::find(lockedTouchIds_.begin(), lockedTouchIds_.end(), id);
  if (slot != lockedTouchIds_.end()) *slot = -1;
}
