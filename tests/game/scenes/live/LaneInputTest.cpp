/*
 * Sends touches to LaneInput by id and position and reads back its per-lane states. The
 * constructor takes the pro flag, the wide-layout flag and the number of frames a swipe mark
 * lasts. Calling age() stands for the end of a frame: it turns presses into holds, clears flicks
 * and slide marks and counts swipe marks down, so the order of touches and age() calls decides
 * what each check sees.
 */
#include <gtest/gtest.h>

#include "scenes/live/LaneInput.h"

using engine::Vec2;
using In = LaneInput;

namespace {
// Lanes are 142 wide, so their centres lie at 71, 213, 355 and so on; dx moves the point away from
// the centre.
Vec2 inLane(int lane, float dx = 0) { return {142.0f * lane + 71 + dx, 100}; }
}  // namespace

TEST(LaneInput, lane_rectangles_own_their_edges_and_the_first_lane_wins) {
  const LaneInput normal(false, false, 6);
  EXPECT_EQ(normal.getBtnIndex({0, 0}), 0);
  // x = 142 is the right edge of lane 0 and the left edge of lane 1; the lower lane gets it.
  EXPECT_EQ(normal.getBtnIndex({142, 300}), 0);
  EXPECT_EQ(normal.getBtnIndex({143, 300}), 1);
  EXPECT_EQ(normal.getBtnIndex({500, 301}), -1);
  EXPECT_EQ(normal.getBtnIndex({1137, 10}), -1);
  const LaneInput wide(false, true, 6);
  EXPECT_EQ(wide.getBtnIndex({124, 10}), -1);
  EXPECT_EQ(wide.getBtnIndex({125, 10}), 0);
}

TEST(LaneInput, press_holds_and_release_of_a_lane) {
  LaneInput input(false, false, 6);
  input.touchBegan(7, inLane(2));
  EXPECT_EQ(input.laneTouchState[2], In::kPressed);
  EXPECT_EQ(input.laneHoldTouchId[2], 7);
  input.age();
  EXPECT_EQ(input.laneTouchState[2], In::kHeld);
  // The result is a bit mask of the released lanes, with bit 2 for lane 2.
  EXPECT_EQ(input.touchEnded(7, inLane(2)), 1u << 2);
  EXPECT_EQ(input.laneTouchState[2], In::kReleased);
  input.age();
  // Unlike kPressed, the released state is not changed by age().
  EXPECT_EQ(input.laneTouchState[2], In::kReleased);
}

TEST(LaneInput, flick_needs_more_than_twenty_pixels_down_or_lifted) {
  struct Case {
    float dx;
    int state;
  } cases[] = {{-20, In::kNoFlick}, {-21, In::kFlickLeft}, {20, In::kNoFlick}, {21, In::kFlickRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    LaneInput input(false, false, 6);
    input.touchBegan(1, inLane(3));
    input.touchMoved(1, inLane(3, c.dx), c.dx);
    EXPECT_EQ(input.laneFlickState[3], c.state);
    input.touchEnded(1, inLane(3, c.dx));
    // Lifting the finger resets a touch that did not flick, but keeps a flick so that it can still
    // be read in this frame; age() then clears it.
    EXPECT_EQ(input.laneFlickState[3], c.state == In::kNoFlick ? In::kNeutral : c.state);
    input.age();
    EXPECT_EQ(input.laneFlickState[3], In::kNeutral);
  }
}

TEST(LaneInput, sliding_to_the_next_lane_releases_one_and_enters_the_other) {
  LaneInput input(true, false, 6);
  input.touchBegan(1, inLane(2));
  input.age();
  input.touchMoved(1, inLane(3), 142);
  // The lane left behind is released without any touchEnded, and the touch id goes over to the new
  // lane.
  EXPECT_EQ(input.laneTouchState[2], In::kReleased);
  EXPECT_EQ(input.laneTouchState[3], In::kSlidIn);
  EXPECT_EQ(input.laneHoldTouchId[3], 1);
  EXPECT_EQ(input.laneSlideOut[2], In::kSlideRight);
  EXPECT_EQ(input.laneSlideSkip[2], 0);
  input.age();
  EXPECT_EQ(input.laneTouchState[3], In::kHeld);
  EXPECT_EQ(input.laneSlideOut[2], 0);
}

TEST(LaneInput, sliding_over_lanes_marks_the_skip) {
  LaneInput input(true, false, 6);
  input.touchBegan(1, inLane(2));
  input.touchMoved(1, inLane(5), 426);
  // The mark is put on lane 2, where the touch came from, because lanes 3 and 4 were jumped.
  EXPECT_EQ(input.laneSlideSkip[2], In::kSlideRight);
  EXPECT_EQ(input.laneTouchState[5], In::kSlidIn);
}

TEST(LaneInput, swipe_marks_need_more_than_seven_pixels_and_last_the_timer) {
  LaneInput input(false, false, 6);
  input.touchBegan(1, inLane(1));
  input.touchMoved(1, inLane(1, 7), 7);
  EXPECT_EQ(input.laneSwipeRightFrames[1], 0);
  // x = 437 still lies in lane 3. The lane passed over between two moves is marked like the ones
  // touched, so a fast swipe leaves no gap.
  input.touchMoved(1, inLane(3, -60), 200);
  for (int lane : {1, 2, 3}) EXPECT_EQ(input.laneSwipeRightFrames[lane], 6) << lane;
  EXPECT_EQ(input.laneSwipeRightFrames[0], 0);
  EXPECT_EQ(input.laneSwipeTouchId[2], 1);
  for (int frame = 0; frame < 6; ++frame) input.age();
  EXPECT_EQ(input.laneSwipeRightFrames[1], 0);
}

TEST(LaneInput, a_turn_of_direction_marks_the_reverse) {
  LaneInput input(true, false, 6);
  input.touchBegan(1, inLane(4));
  input.touchMoved(1, inLane(4, 5), 5);
  // The finger is still right of where it began; the change of sign in the movement, +5 then -3,
  // is what makes the turn.
  input.touchMoved(1, inLane(4, 2), -3);
  EXPECT_EQ(input.laneReverse[4], In::kTurnedLeft);
}

TEST(LaneInput, locks_hold_fifteen_touches_and_free_on_release) {
  LaneInput input(false, false, 6);
  // Sixteen ids are offered for fifteen places, so the last one, 15, is not locked.
  for (int id = 0; id < 16; ++id) input.setLockId(id);
  EXPECT_TRUE(input.isLockedId(14));
  EXPECT_FALSE(input.isLockedId(15));
  // The touch ends outside the lanes, yet its lock must go, or the place would stay taken.
  input.touchEnded(3, {2000, 2000});
  EXPECT_FALSE(input.isLockedId(3));
  LaneInput pro(true, false, 6);
  pro.setLockId(2);
  // In pro mode setLockId has no effect.
  EXPECT_FALSE(pro.isLockedId(2));
}
