// LaneInput: the eight lanes' input state, written by the touch handlers between frames and
// read by the note checks of the next play frame, aged at the end of each play frame; and
// the table of locked touches. Pure: touches come in as ids, positions and moves.
#pragma once

#include <array>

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

  enum TouchState { kIdle = 0, kPressed = 1, kHeld = 2, kReleased = 3, kSlidIn = 8 };
  enum FlickState { kNoFlick = 0, kNeutral = 3, kFlickLeft = 4, kFlickRight = 5 };
  enum Slide { kSlideLeft = 10, kSlideRight = 11 };
  enum MoveDir { kMoveLeft = 4, kMoveRight = 5 };
  enum Reverse { kTurnedLeft = 12, kTurnedRight = 13 };

  LaneInput(bool proMode, bool wideScreen, int slideLaneTimer);

  const engine::Rect& laneRect(int lane) const { return laneRects_[lane]; }
  bool isInBtnRect(int lane, engine::Vec2 point) const { return laneRects_[lane].containsPoint(point); }
  int getBtnIndex(engine::Vec2 point) const;

  // Touch handlers; `held` tells the caller which lanes lost their hold (hold particles).
  void touchBegan(int id, engine::Vec2 location);
  void touchMoved(int id, engine::Vec2 location, float dx);
  // Returns a mask of the lanes this touch released.
  unsigned touchEnded(int id, engine::Vec2 location);
  // End of a play frame.
  void age();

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

 private:
  void markSwipes(int id, engine::Vec2 location, float dx);
  void moveHold(int id, int lane, engine::Vec2 location, float dx);
  void trackFlick(int lane, float x);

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
