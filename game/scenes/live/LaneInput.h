// LaneInput: the eight lanes' input state, written by the touch handlers between frames and
// read by the note checks of the next play frame, aged at the end of each play frame; and
// the table of locked touches. Pure: touches come in as ids, positions and moves, each with
// the song time at which it happened.
//
// Every press of a frame is kept with its time until the frame's checks have seen it, so a
// press and its release in one frame are both seen and several presses of a lane each judge
// a note. A release, a flick, a swipe mark and a slide keep the time of their event for the
// frame after it; a state that lingers longer is judged on the frame's clock.
#pragma once

#include <array>
#include <limits>
#include <optional>

#include "engine/Types.h"
#include "scenes/live/LiveChart.h"

class LaneInput {
 public:
  static constexpr int kLanes = LiveChart::kLanes;
  static constexpr int kLockSlots = 15;
  static constexpr float kLaneWidth = 142;
  static constexpr float kLaneHeight = 300;
  static constexpr float kWideScreenShift = 125;
  static constexpr float kFlickDistance = 20;
  static constexpr float kSwipeMove = 7;
  static constexpr float kLaneMove = 20;
  static constexpr int kDefaultSlideLaneTimer = 6;
  // Presses of one lane that one frame keeps; more are dropped.
  static constexpr int kPressSlots = 8;
  // The time of an input the frame's clock stands for.
  static constexpr float kNoEvent = -std::numeric_limits<float>::infinity();

  enum TouchState { kIdle = 0, kPressed = 1, kHeld = 2, kReleased = 3, kSlidIn = 8 };
  enum FlickState { kNoFlick = 0, kNeutral = 3, kFlickLeft = 4, kFlickRight = 5 };
  enum Slide { kSlideLeft = 10, kSlideRight = 11 };
  enum MoveDir { kMoveLeft = 4, kMoveRight = 5 };
  enum Reverse { kTurnedLeft = 12, kTurnedRight = 13 };

  LaneInput(bool proMode, bool wideScreen, int slideLaneTimer);

  const engine::Rect& laneRect(int lane) const { return laneRects_[lane]; }
  bool isInBtnRect(int lane, engine::Vec2 point) const { return laneRects_[lane].containsPoint(point); }
  int getBtnIndex(engine::Vec2 point) const;

  struct Press {
    float time = kNoEvent;
    int touchId = -1;
  };

  // Touch handlers, each with the song time of its event.
  void touchBegan(int id, engine::Vec2 location, float time = kNoEvent);
  void touchMoved(int id, engine::Vec2 location, float dx, float time = kNoEvent);
  // Returns a mask of the lanes this touch released.
  unsigned touchEnded(int id, engine::Vec2 location, float time = kNoEvent);
  // End of a play frame.
  void age();

  // The earliest press of the lane this frame within `window` seconds of `perfect`, taken so
  // that no other note is judged by it; none when there is none.
  std::optional<Press> takePress(int lane, float perfect, float window, float clock);
  // The earliest press of the lane this frame, left for others.
  const Press* firstPress(int lane) const { return lanePressCount[lane] > 0 ? &lanePresses[lane][0] : nullptr; }
  // An event's time, or the frame's clock when the state is older than this frame.
  static float timeOf(float eventTime, float clock) { return eventTime == kNoEvent ? clock : eventTime; }

  bool isLockedId(int id) const;
  void setLockId(int id);
  void unlockId(int id);

  bool proMode() const { return proMode_; }

  std::array<int, kLanes> laneTouchState{};
  std::array<int, kLanes> laneHoldTouchId{};
  std::array<int, kLanes> laneFlickTouchId{};
  std::array<float, kLanes> laneFlickStartX{};
  std::array<int, kLanes> laneFlickState{};
  std::array<int, kLanes> laneSwipeRightFrames{};
  std::array<int, kLanes> laneSwipeLeftFrames{};
  std::array<int, kLanes> laneSwipeTouchId{};
  std::array<int, kLanes> laneSlideOut{};
  std::array<int, kLanes> laneSlideSkip{};
  std::array<int, kLanes> laneMoveDir{};
  std::array<int, kLanes> laneReverse{};
  std::array<bool, kLanes> laneJudgedThisFrame{};
  std::array<std::array<Press, kPressSlots>, kLanes> lanePresses{};
  std::array<int, kLanes> lanePressCount{};
  std::array<float, kLanes> laneReleaseTime{};
  std::array<float, kLanes> laneFlickTime{};
  std::array<float, kLanes> laneSwipeTime{};
  std::array<float, kLanes> laneSlideTime{};

 private:
  void markSwipes(int id, engine::Vec2 location, float dx, float time);
  void moveHold(int id, int lane, engine::Vec2 location, float dx, float time);
  void trackFlick(int lane, float x, float time);
  void addPress(int lane, int id, float time);

  bool proMode_;
  int slideLaneTimer_;
  std::array<engine::Rect, kLanes> laneRects_;
  std::array<int, kLockSlots> lockedTouchIds_;
  // Last horizontal move of each touch down, in a fixed table: the touch path allocates nothing.
  struct TouchDelta {
    int id = -1;
    float dx = 0;
  };
  static constexpr int kTrackedTouches = 16;
  float& lastDeltaX(int id);
  void forgetTouch(int id);
  std::array<TouchDelta, kTrackedTouches> touchLastDeltaX_{};
  TouchDelta spareDelta_;
};
