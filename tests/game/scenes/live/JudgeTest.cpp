/*
 * Checks how a time distance becomes a judgement and how LiveScore turns judgements into combo,
 * counts, score and life. The shared score object has 10 notes, 100 points for a perfect and 5
 * life. Its tables come from the fixtures, where the combo rate rises to 1.1 at 50 percent, so the
 * expected sums rest on those values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LiveFixtures.h"
#include "scenes/live/LiveScore.h"

namespace {
// Gives the next representable float, the smallest possible step past a window's edge. Stepping
// towards 1.0 goes upwards because the windows are shorter than a second.
float above(float x) { return std::nextafter(x, 1.0f); }
}  // namespace

TEST(JudgeWindows, each_edge_belongs_to_the_better_judgement_in_both_modes) {
  for (const bool pro : {false, true}) {
    const JudgeTables t = livetest::tables(pro);
    for (int j = 0; j < 4; ++j) {
      SCOPED_TRACE(testing::Message() << "pro " << pro << " window " << j);
      EXPECT_EQ(judgeOf(t.tap[j], t.tap), j);
      // Just past an edge the next worse judgement applies, and past the last window there is
      // none, which is -1.
      EXPECT_EQ(judgeOf(above(t.tap[j]), t.tap), j == 3 ? -1 : j + 1);
    }
    EXPECT_EQ(judgeOf(0, t.tap), kPerfect);
  }
  EXPECT_FLOAT_EQ(livetest::tables(true).tap[0], 0.020f);
  EXPECT_FLOAT_EQ(livetest::tables(false).swipe[3], 0.200f);
}

class LiveScoreTest : public testing::Test {
 protected:
  // Must be declared before score, because members are initialised in order of declaration and
  // score is built from it.
  JudgeTables tables = livetest::tables();
  LiveScore score{tables, 10, 100.0f, 5};
};

TEST_F(LiveScoreTest, judgements_move_combo_counts_and_score) {
  EXPECT_EQ(score.setJudge(kPerfect), kPerfect);
  EXPECT_EQ(score.setJudge(kGreat), kGreat);
  EXPECT_EQ(score.currentCombo, 2);
  EXPECT_FLOAT_EQ(score.score, 100 + 80);
  EXPECT_EQ(score.setJudge(kGood), kGood);
  // A good breaks the combo, but maxCombo keeps the 2 reached before.
  EXPECT_EQ(score.currentCombo, 0);
  EXPECT_EQ(score.maxCombo, 2);
  EXPECT_EQ(score.counts[kPerfect] + score.counts[kGreat] + score.counts[kGood], 3);
}

TEST_F(LiveScoreTest, combo_rate_steps_up_at_its_percentage) {
  for (int i = 0; i < 4; ++i) score.setJudge(kPerfect);
  EXPECT_FLOAT_EQ(score.comboRate, 1.0f);
  // Five of the ten notes make 50 percent. The rate is raised before this note is scored, so it
  // already earns 110.
  score.setJudge(kPerfect);  // 50 %
  EXPECT_FLOAT_EQ(score.comboRate, 1.1f);
  EXPECT_FLOAT_EQ(score.score, 4 * 100 + 110);
}

TEST_F(LiveScoreTest, skill_modifiers_turn_judgements_and_keep_the_combo) {
  score.mods.keepComboOnGood = true;
  score.setJudge(kPerfect);
  EXPECT_EQ(score.setJudge(kGood), kGood);
  EXPECT_EQ(score.currentCombo, 2);
  score.mods.greatToPerfect = true;
  EXPECT_EQ(score.setJudge(kGreat), kPerfect);
  // The count goes to the judgement after the modifier, so the great leaves no trace under kGreat.
  EXPECT_EQ(score.counts[kGreat], 0);
  score.mods.noDamageOnMiss = true;
  score.setJudge(kMiss);
  EXPECT_EQ(score.life, 5);
}

TEST_F(LiveScoreTest, a_miss_takes_its_damage_once_and_life_at_zero_fails) {
  score.setJudge(kMiss);
  EXPECT_EQ(score.life, 4);
  score.setJudge(kBad);
  EXPECT_EQ(score.life, 3);
  EXPECT_FALSE(score.failed);
  // The third argument is the damage, 1 by default. Taking 5 from a life of 3 stops at 0 and does
  // not go negative.
  score.setJudge(kMiss, 1, 5);
  EXPECT_EQ(score.life, 0);
  EXPECT_TRUE(score.failed);
  score.refillLife();
  EXPECT_EQ(score.life, 5);
  EXPECT_FALSE(score.failed);
}

TEST_F(LiveScoreTest, simultaneous_worst_judgement_counts_every_lane_and_scores_once) {
  score.setJudge(kPerfect);
  // The second argument is the number of lanes: it multiplies the count, but damage, combo break
  // and score apply once, here 0.2 * 100 = 20.
  EXPECT_EQ(score.setJudge(kBad, 3), kBad);
  EXPECT_EQ(score.counts[kBad], 3);
  EXPECT_EQ(score.currentCombo, 0);
  EXPECT_EQ(score.life, 4);
  EXPECT_FLOAT_EQ(score.score, 100 + 20);
}

TEST_F(LiveScoreTest, count_one_bad_counts_once_without_combo) {
  // The last argument makes the judgement count once even though the number of lanes is 0.
  score.setJudge(kBad, 0, 1, true);
  EXPECT_EQ(score.counts[kBad], 1);
}

TEST(LiveScore, chart_without_notes_rates_the_combo_without_dividing_by_zero) {
  const JudgeTables tables = livetest::tables();
  // With zero notes the combo percentage has no valid divisor. The checks rule out both infinity
  // and NaN.
  LiveScore score(tables, 0, 0.0f, 3);
  score.setJudge(kPerfect);
  EXPECT_TRUE(std::isfinite(score.comboRate));
  EXPECT_TRUE(std::isfinite(score.score));
}

TEST(LiveScore, empty_combo_table_rates_one_plus_the_skill_bonus) {
  JudgeTables tables = livetest::tables();
  // Has to happen before the score is built from the tables.
  tables.combo.clear();
  LiveScore score(tables, 4, 10.0f, 3);
  score.mods.comboBonus = 0.25f;
  score.setJudge(kPerfect);
  EXPECT_FLOAT_EQ(score.comboRate, 1.25f);
}
