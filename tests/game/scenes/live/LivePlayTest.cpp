/*
 * Plays small charts through LivePlay one frame at a time and checks the judgement counts, note
 * states, combo, life and sounds that come out. start() builds the chart, judge tables, lane input
 * and score and joins them in a new LivePlay. A test then feeds touches to the input and calls
 * frame() with the song time, which steps the play and afterwards ages the input. Touches
 * therefore have to be fed before the frame meant to judge them, and the clock runs forward within
 * one start().
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LiveFixtures.h"
#include "scenes/live/LivePlay.h"

using In = LaneInput;

namespace {

// Stands in for the note view and keeps what would be heard: the judgement passed with each tap
// sound, in order, and the number of swipe sounds. start() does not empty it, so it adds up over a
// whole test.
struct SoundLog : LiveNoteView {
  std::vector<int> taps;
  int swipes = 0;
  void tapSound(int judge) override { taps.push_back(judge); }
  void swipeSound() override { ++swipes; }
};

// One chart tick in seconds: tick 24 is 1.0 s and tick 30 is 1.25 s.
constexpr float kTick = 1.0f / 24;

class LivePlayTest : public testing::Test {
 protected:
  // Can be called again within a test for a fresh live. The play comes last because it is built
  // from all the others. Life starts at 10, so a single loss reads as 9.
  void start(const std::vector<livetest::CellRow>& rows, bool pro = false) {
    tables = livetest::tables(pro);
    chart = livetest::build(rows);
    input = std::make_unique<LaneInput>(pro, false, In::kDefaultSlideLaneTimer);
    score = std::make_unique<LiveScore>(tables, chart.noteCount, 100.0f, 10);
    play = std::make_unique<LivePlay>(chart, tables, *input, *score, livetest::timing().travelTime, sounds);
  }
  // Ageing comes after the step, so the step meets the touches as they were fed.
  void frame(float clock) {
    play->step(clock);
    input->age();
  }
  // Lanes are 142 wide with the centre at 71; lane(1, 30) is x = 142 + 71 + 30 = 243.
  engine::Vec2 lane(int index, float dx = 0) const { return {142.0f * index + 71 + dx, 100}; }
  int count(int judge) const { return score->counts[judge]; }

  JudgeTables tables;
  ChartObjects chart;
  std::unique_ptr<LaneInput> input;
  std::unique_ptr<LiveScore> score;
  std::unique_ptr<LivePlay> play;
  SoundLog sounds;
};

TEST_F(LivePlayTest, tap_press_is_judged_by_its_window_and_ignored_beyond_bad) {
  // Offsets from the note in seconds, against tap spans of 30, 60, 90 and 120 ms: 45 ms late is
  // past 30 but within 60, so GREAT. At 130 ms early no span holds the press, marked by -1.
  struct Case {
    float offset;
    int judge;
  } cases[] = {{0, kPerfect},  {-0.025f, kPerfect}, {0.045f, kGreat},
               {-0.08f, kGood}, {0.11f, kBad},       {-0.13f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    start({{24, {"1"}}});  // 1.0 s
    frame(0.5f);
    input->touchBegan(1, lane(0));
    // The touch carries no time of its own, so it is judged at this frame's clock, which is where
    // the offset goes in.
    frame(1.0f + c.offset);
    if (c.judge < 0) {
      // A press that is too early does not use the note up; it can still be played.
      EXPECT_EQ(chart.allNotes[0]->state, Panel::kMoving);
      EXPECT_EQ(score->counts[kPerfect] + score->counts[kBad], 0);
    } else {
      EXPECT_EQ(count(c.judge), 1);
      EXPECT_EQ(chart.allNotes[0]->state, Panel::kJudged);
    }
  }
}

TEST_F(LivePlayTest, unplayed_tap_is_missed_after_the_bad_window) {
  start({{24, {"1"}}});
  // 100 ms late is still inside the 120 ms BAD span; the next frame, 130 ms late, is past it.
  frame(1.1f);
  EXPECT_EQ(count(kMiss), 0);
  frame(1.13f);
  EXPECT_EQ(count(kMiss), 1);
  EXPECT_EQ(score->life, 9);
  EXPECT_TRUE(play->isFinished());
}

TEST_F(LivePlayTest, one_press_judges_only_the_earlier_of_two_close_notes_in_a_lane) {
  start({{24, {"1"}}, {25, {"1"}}});
  input->touchBegan(1, lane(0));
  // Halfway between the notes, about 21 ms from either, so both would accept the press on time
  // alone.
  frame(1.0f + kTick / 2);
  EXPECT_EQ(score->counts[kPerfect] + score->counts[kGreat], 1);
  EXPECT_LT(chart.allNotes[1]->state, Panel::kJudged);
}

TEST_F(LivePlayTest, inputs_are_judged_at_the_time_they_happened_not_at_the_frame) {
  // Frames of a tenth of a second (a hitch): each input carries its own song time.
  const struct {
    const char* what;
    std::vector<livetest::CellRow> chart;
    std::function<void(LaneInput&)> inputs;
  } cases[] = {
      {"a press", {{24, {"1"}}}, [this](LaneInput& in) { in.touchBegan(1, lane(0), 1.005f); }},
      {"a flick", {{24, {"", "12"}}},
       [this](LaneInput& in) {
         in.touchBegan(1, lane(1), 0.99f);
         in.touchMoved(1, lane(1, 30), 30, 1.0f);
       }},
      {"a release", {{12, {"2"}}, {24, {"2"}}, {25, {""}}},
       [this](LaneInput& in) {
         in.touchBegan(1, lane(0), 0.5f);
         in.touchEnded(1, lane(0), 1.0f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.chart);
    frame(0.45f);
    c.inputs(*input);
    // Judged at this frame, the inputs would be 90 ms late and no longer PERFECT; by their own
    // times they are at most 5 ms off.
    frame(1.09f);
    EXPECT_EQ(count(kGreat) + count(kGood) + count(kBad) + count(kMiss), 0);
    // At least one, since the release case scores both head and tail.
    EXPECT_GE(count(kPerfect), 1);
  }
}

TEST_F(LivePlayTest, a_press_and_its_release_in_one_frame_are_both_seen) {
  start({{24, {"1"}}, {48, {"2"}}, {60, {"2"}}, {61, {""}}});
  input->touchBegan(1, lane(0), 1.0f);
  input->touchEnded(1, lane(0), 1.02f);
  frame(1.03f);
  EXPECT_EQ(count(kPerfect), 1);
  // A quick tap on a long note: the head is judged, the early release makes the tail BAD.
  input->touchBegan(2, lane(0), 2.0f);
  input->touchEnded(2, lane(0), 2.02f);
  frame(2.03f);
  EXPECT_EQ(count(kPerfect), 2);
  // Runs past the tail at tick 60, which is 2.5 s.
  for (float t = 2.1f; t < 2.6f; t += 0.05f) frame(t);
  EXPECT_EQ(count(kBad), 1);
}

TEST_F(LivePlayTest, several_presses_of_a_lane_in_one_frame_each_judge_a_note) {
  start({{24, {"1"}}, {27, {"1"}}, {30, {"1"}}});  // 1.0 s, 1.125 s, 1.25 s
  frame(0.5f);
  input->touchBegan(1, lane(0), 1.0f);
  input->touchEnded(1, lane(0), 1.03f);
  input->touchBegan(2, lane(0), 1.125f);
  input->touchEnded(2, lane(0), 1.15f);
  input->touchBegan(3, lane(0), 1.25f);
  // The first note is 260 ms old by now, far outside BAD, so its press has to be matched by its
  // own time before the note is given up as missed.
  frame(1.26f);  // one long frame
  EXPECT_EQ(count(kPerfect), 3);
}

TEST_F(LivePlayTest, flick_note_wants_the_flick_of_its_direction) {
  // The second digit gives the direction: 13 wants a leftward flick, 12 a rightward one.
  start({{24, {"", "13"}}, {48, {"", "12"}}});
  input->touchBegan(1, lane(1));
  input->touchMoved(1, lane(1, 30), 30);  // rightward: not the left flick
  frame(1.0f);
  EXPECT_EQ(chart.allNotes[0]->state, Panel::kMoving);
  // The last argument is the distance moved, here from +30 to -30. The wrong flick before it has
  // spoiled neither the note nor the finger.
  input->touchMoved(1, lane(1, -30), -60);
  frame(1.01f);
  EXPECT_EQ(count(kPerfect), 1);
  input->touchEnded(1, lane(1, -30));
  frame(1.5f);
  input->touchBegan(2, lane(1));
  input->touchMoved(2, lane(1, 25), 25);
  frame(2.0f);
  EXPECT_EQ(count(kPerfect), 2);
  EXPECT_EQ(sounds.swipes, 2);
}

TEST_F(LivePlayTest, long_note_held_and_released_on_time_is_two_perfects) {
  // A run of 2 cells is one long note: head at 1.0 s, tail at the last 2 before the empty cell,
  // 2.0 s. The row between adds no note, so noteCount is 2.
  start({{24, {"2"}}, {36, {"2"}}, {48, {"2"}}, {49, {""}}});
  input->touchBegan(1, lane(0));
  frame(1.0f);
  for (float t = 1.1f; t < 2.0f; t += 0.1f) frame(t);
  input->touchEnded(1, lane(0));
  frame(2.0f);
  EXPECT_EQ(count(kPerfect), 2);
  EXPECT_EQ(score->maxCombo, 2);
  EXPECT_EQ(chart.noteCount, 2);
  EXPECT_TRUE(play->isFinished());
}

TEST_F(LivePlayTest, long_note_released_far_too_early_is_bad_when_its_tail_shows) {
  start({{24, {"2"}}, {96, {"2"}}, {97, {""}}});
  input->touchBegan(1, lane(0));
  frame(1.0f);
  frame(1.2f);
  input->touchEnded(1, lane(0));
  // The finger is up, but the tail is not due until 4.0 s and has not appeared, so nothing is
  // judged yet.
  frame(1.5f);
  EXPECT_EQ(count(kBad), 0);
  frame(3.0f);  // tail spawns at 4 - 1 s
  EXPECT_EQ(count(kBad), 1);
  EXPECT_EQ(count(kMiss), 0);
}

TEST_F(LivePlayTest, missed_long_head_ends_the_note_with_one_miss) {
  start({{24, {"2"}}, {48, {"2"}}, {49, {""}}});
  frame(1.2f);
  // Well past the tail at 2.0 s, which must not add a second miss.
  frame(3.0f);
  EXPECT_EQ(count(kMiss), 1);
  EXPECT_TRUE(play->isFinished());
}

TEST_F(LivePlayTest, simultaneous_tap_counts_every_lane_once_with_the_worst_judgement) {
  start({{24, {"3", "3", "3"}}});
  input->touchBegan(1, lane(0));
  frame(1.0f);
  input->touchBegan(2, lane(1));
  frame(1.05f);
  input->touchBegan(3, lane(2));
  frame(1.11f);
  // The lanes were pressed 0, 50 and 110 ms late: PERFECT, GREAT and BAD. The worst counts for all
  // three, yet costs one life, and the only sound is that of the first press.
  EXPECT_EQ(count(kBad), 3);
  EXPECT_EQ(score->currentCombo, 0);
  EXPECT_EQ(score->life, 9);
  ASSERT_EQ(sounds.taps.size(), 1u);
  EXPECT_EQ(sounds.taps[0], kPerfect);
}

TEST_F(LivePlayTest, all_lanes_missed_count_one_miss_each_with_the_bad_sound) {
  start({{24, {"3", "", "3"}}});
  frame(1.2f);
  EXPECT_EQ(count(kMiss), 2);
  // Two misses but one life: the row is charged once, however many lanes it has.
  EXPECT_EQ(score->life, 9);
  ASSERT_EQ(sounds.taps.size(), 1u);
  EXPECT_EQ(sounds.taps[0], kBad);
}

TEST_F(LivePlayTest, swipe_chain_followed_by_a_finger_in_normal_mode) {
  // A 4 opens and closes the chain and a 5 is a point passed on the way, at 1.0, 1.5 and 1.25 s.
  start({{24, {"4"}}, {30, {"", "5"}}, {36, {"", "", "4"}}});
  input->touchBegan(1, lane(0));
  frame(1.0f);
  EXPECT_EQ(count(kPerfect), 1);
  input->touchMoved(1, lane(1), 142);
  frame(1.25f);
  input->touchMoved(1, lane(2), 142);
  frame(1.5f);
  EXPECT_EQ(count(kPerfect), 2);  // the pass-through point scores nothing
  EXPECT_EQ(score->maxCombo, 2);
  EXPECT_EQ(chart.allNotes[1]->state, Panel::kJudged);
}

TEST_F(LivePlayTest, a_finger_that_tapped_cannot_open_a_swipe_until_lifted) {
  start({{24, {"1"}}, {30, {"", "4"}}, {36, {"", "", "4"}}});
  input->touchBegan(1, lane(0));
  frame(1.0f);
  input->touchMoved(1, lane(2, -60), 232);  // passes through the head's lane
  frame(1.25f);
  // The finger crosses lane 1 just as the head is due, but its tap has already claimed it.
  EXPECT_EQ(chart.allNotes[1]->state, Panel::kMoving);
}

TEST_F(LivePlayTest, pro_mode_swipe_is_taken_by_sliding_into_the_lanes) {
  start({{24, {"4"}}, {30, {"", "5"}}, {36, {"", "", "4"}}}, true);
  input->touchBegan(1, lane(0));
  frame(1.0f);
  input->touchMoved(1, lane(1), 142);
  frame(1.25f);
  input->touchMoved(1, lane(2), 142);
  frame(1.5f);
  EXPECT_EQ(count(kPerfect), 2);
  EXPECT_EQ(count(kMiss), 0);
}

TEST_F(LivePlayTest, missed_pass_through_point_costs_no_life_and_clears_its_chain) {
  start({{24, {"4"}}, {30, {"", "5"}}, {48, {"", "", "4"}}});
  input->touchBegan(1, lane(0));
  frame(1.0f);
  frame(1.2f);
  // 250 ms after the point, beyond the widest swipe span of 200 ms.
  frame(1.5f);  // the pass-through point passes unplayed
  EXPECT_EQ(count(kMiss), 1);
  EXPECT_EQ(score->life, 10);
}

TEST_F(LivePlayTest, a_tail_closed_by_a_tap_is_judged_so_the_combo_passes_the_note_count) {
  // No empty cell follows the 2 cells; the tap row ends the hold, whose tail stays at tick 36, 1.5
  // s. That tail is judged but not in noteCount, giving three judgements for two notes.
  start({{24, {"2"}}, {36, {"2"}}, {48, {"1"}}});
  EXPECT_EQ(chart.noteCount, 2);  // head and tap
  input->touchBegan(1, lane(0));
  frame(1.0f);
  input->touchEnded(1, lane(0));
  frame(1.5f);
  input->touchBegan(2, lane(0));
  frame(2.0f);
  EXPECT_EQ(count(kPerfect), 3);
  EXPECT_EQ(score->maxCombo, 3);
  EXPECT_FLOAT_EQ(score->comboRate, 1.1f);  // 150 % of the count rates as the last step
}

}  // namespace
