// The live's skills on primed skill tables and a scripted random sequence: each kind's
// trigger and effect on the score, the life and the judgement, the condition steps, the
// durations, the cut-in sides and the voice's pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LiveFixtures.h"
#include "data/master/DataMaster.h"
#include "engine/Random.h"
#include "scenes/live/LiveSkills.h"

namespace {

// Steps are given in seconds, so a duration of 0.5 is about 30 steps and a condition time of 10
// about 600.
constexpr float kFrame = 1.0f / 60;
constexpr int kNotes = 100;
constexpr float kPerNote = 100;
constexpr int kMaxLife = 5;
// The party's vocal + perform + visual times the level factor, for the score-plus kind.
constexpr float kScorePlusBase = 300;

// Stands in for the view and writes down what the skills ask of it. By default a cut-in ends
// inside the call that starts it, so both sides are free again at once and tests about triggers
// and effects need not think of sides.
struct RecordingSkillView : LiveSkillView {
  std::vector<int> members;  // the kind of each member added
  std::vector<std::string> voices;
  std::vector<int> cutIns;  // slot indexes
  // Indicators and icons keep only the last state set, whereas the vectors of members, voices and
  // cut-ins grow with every call. A test can therefore count firings from the vectors but not from
  // these flags.
  bool indicators[kIndicators] = {};
  std::vector<bool> icons = std::vector<bool>(8, false);
  // When set, the end callbacks are stored rather than run, which keeps a side busy until the test
  // runs them itself.
  bool holdCutIns = false;
  std::vector<std::function<void()>> pendingEnds;

  void addMember(int, int, const CharaSkill& skill) override { members.push_back(skill.kind); }
  void showSkillIcon(int slot, bool shown) override { icons[static_cast<size_t>(slot)] = shown; }
  void showSkillIndicator(int indicator, bool shown) override { indicators[indicator] = shown; }
  void playSkillVoice(const std::string& cue) override { voices.push_back(cue); }
  void showSkillEffect(int slot, int, bool, bool, std::function<void()> shownEnded,
                       std::function<void()> busyEnded) override {
    cutIns.push_back(slot);
    if (!holdCutIns) {
      shownEnded();
      busyEnded();
      return;
    }
    // The order matches the immediate path, shown first and then busy, so two held cut-ins leave
    // four entries.
    pendingEnds.push_back(std::move(shownEnded));
    pendingEnds.push_back(std::move(busyEnded));
  }
};

class LiveSkillsTest : public testing::Test {
 protected:
  // The tables live in a singleton, so rows primed by one test would otherwise be found by the
  // next. A test that relies on a missing skill file needs this clean start.
  void SetUp() override { DataMaster::getInstance()->clearCache(); }
  void TearDown() override {
    DataMaster::getInstance()->clearCache();
    // A scripted sequence is global as well; values left unused would feed the draws of a later
    // test.
    engine::Random::reset();
  }

  // Skill file `kind` with one row (ID 1, LEVEL 1) of these columns.
  static void primeSkill(int kind, const std::string& columns) {
    DataMaster::getInstance()->primeTable("master_skill" + std::to_string(kind) + ".json",
                                          R"([{}, {"ID":1,"LEVEL":1,)" + columns + "}]");
  }
  // Only the kind and the last field, the girl number, vary. The number shows up in the name of
  // the voice cue, as the voice test checks.
  static LiveSkillCard card(int kind, int girlNo = 1) { return {1, kind, 1, 1, 10, 1, 2, girlNo}; }
  LiveSkills skillsOf(const std::vector<LiveSkillCard>& cards, bool cutInsDisabled = false) {
    return LiveSkills(cards, kScorePlusBase, cutInsDisabled, view);
  }

  // Has to be declared before the score, which is built from it: members are initialised in the
  // order of their declaration.
  JudgeTables tables = livetest::tables();
  LiveScore score{tables, kNotes, kPerNote, kMaxLife};
  RecordingSkillView view;
};

// Each kind with a combo-3 trigger and a 50 % chance: a draw of 149 (49) fires it, 150 (50)
// does not; then one judgement shows what the skill did.
TEST_F(LiveSkillsTest, each_kind_fires_on_its_chance_and_changes_the_score_life_or_judgement) {
  // The play function applies at most one judgement after the step; then either fired or idle
  // checks the result. An indicator of -1 means that none is checked for that kind.
  struct Case {
    int kind;
    const char* columns;
    int startLife;
    std::function<void(LiveScore&)> play;
    std::function<void(const LiveScore&)> fired;
    std::function<void(const LiveScore&)> idle;
    int indicator;
  };
  // With 100 a note, a perfect gives 100 * 1.2 = 120 under kind 1 and 100 * 1.5 = 150 under kind
  // 2. Kind 3 lets a good carry the combo from 3 to 4 instead of dropping it to 0. Kind 4 heals 1
  // to 4, but 4 only to the limit of 5. Kind 7 adds 10 % of 300, so 30. Kinds 4 and 7 act within
  // the step itself, hence their empty play functions.
  const Case cases[] = {
      {1, R"("PERFECT_UP":20,"GREAT_UP":10,"GOOD_UP":0,"DURATION":5)", kMaxLife,
       [](LiveScore& s) { s.setJudge(kPerfect); }, [](const LiveScore& s) { EXPECT_FLOAT_EQ(s.score, 120); },
       [](const LiveScore& s) { EXPECT_FLOAT_EQ(s.score, 100); }, 0},
      {2, R"("COMBO_UP":50,"DURATION":5)", kMaxLife, [](LiveScore& s) { s.setJudge(kPerfect); },
       [](const LiveScore& s) { EXPECT_FLOAT_EQ(s.score, 150); },
       [](const LiveScore& s) { EXPECT_FLOAT_EQ(s.score, 100); }, 2},
      {3, R"("DURATION":5)", kMaxLife, [](LiveScore& s) { s.setJudge(kGood); },
       [](const LiveScore& s) { EXPECT_EQ(s.currentCombo, 4); }, [](const LiveScore& s) { EXPECT_EQ(s.currentCombo, 0); },
       2},
      {4, R"("VALUE":3)", 1, [](LiveScore&) {}, [](const LiveScore& s) { EXPECT_EQ(s.life, 4); },
       [](const LiveScore& s) { EXPECT_EQ(s.life, 1); }, 1},
      {4, R"("VALUE":3)", kMaxLife - 1, [](LiveScore&) {}, [](const LiveScore& s) { EXPECT_EQ(s.life, kMaxLife); },
       [](const LiveScore& s) { EXPECT_EQ(s.life, kMaxLife - 1); }, 1},
      {5, R"("GREAT":1,"GOOD":0,"BAD":0,"MISS":0,"DURATION":5)", kMaxLife, [](LiveScore& s) { s.setJudge(kGreat); },
       [](const LiveScore& s) { EXPECT_EQ(s.counts[kPerfect], 1); },
       [](const LiveScore& s) { EXPECT_EQ(s.counts[kGreat], 1); }, -1},
      {6, R"("BAD_SAFE":0,"MISS_SAFE":1,"DURATION":5)", kMaxLife, [](LiveScore& s) { s.setJudge(kMiss); },
       [](const LiveScore& s) { EXPECT_EQ(s.life, kMaxLife); },
       [](const LiveScore& s) { EXPECT_EQ(s.life, kMaxLife - 1); }, 3},
      {7, R"("VALUE":10)", kMaxLife, [](LiveScore&) {}, [](const LiveScore& s) { EXPECT_FLOAT_EQ(s.score, 30); },
       [](const LiveScore& s) { EXPECT_FLOAT_EQ(s.score, 0); }, 4},
  };
  for (const Case& c : cases) {
    // Both draws lie above 100, so the outcome shows that the remainder decides and not the raw
    // number, which would be over 50 either way.
    for (const uint32_t draw : {149u, 150u}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " draw " << draw);
      primeSkill(c.kind, std::string(R"("PERCENTAGE":50,"CONDITION_COMBO":3,)") + c.columns);
      // Score and view are made anew for each draw, because the effects and records of a firing
      // would spill into the next round.
      LiveScore s{tables, kNotes, kPerNote, kMaxLife};
      s.life = c.startLife;
      // The combo already stands at the trigger, so a single step is enough to reach the draw.
      s.currentCombo = 3;
      RecordingSkillView v;
      LiveSkills skills({card(c.kind)}, kScorePlusBase, false, v);
      // The first value settles the chance; the 0 is there for a further draw. The script has to
      // be in place before the step that consumes it.
      engine::Random::script({draw, 0});
      skills.step(kFrame, s, 10);
      // The judgement must come after the step, since that is what puts the skill's changes into
      // the score's modifiers.
      c.play(s);
      const bool fires = draw == 149u;
      if (fires) {
        c.fired(s);
      } else {
        c.idle(s);
      }
      EXPECT_EQ(v.cutIns.size(), fires ? 1u : 0u);
      EXPECT_EQ(v.voices.size(), fires ? 1u : 0u);
      // Also keeps -1 from being used as an array index.
      if (c.indicator >= 0) {
        EXPECT_EQ(v.indicators[c.indicator], fires);
      }
      EXPECT_EQ(v.icons[0], fires);
    }
  }
}

TEST_F(LiveSkillsTest, a_combo_skill_has_one_chance_per_step_and_starts_again_after_a_break) {
  // At 100 percent the chance cannot fail, so only the condition decides the result.
  primeSkill(2, R"("PERCENTAGE":100,"CONDITION_COMBO":30,"COMBO_UP":5,"DURATION":1)");
  CharaSkill skill;
  skill.init(2, 1, 1, 1, 1);
  ASSERT_EQ(skill.conditionKind, CharaSkill::kCombo);
  struct Step {
    int combo;
    bool fires;
  };
  // Traced with a step of 30: 29 is short, 30 fires, staying at 30 gives no second chance, 45 is
  // between steps and 60 is the next one. The 0 stands for a broken combo and clears the memory of
  // steps passed, so 30 fires again.
  const Step steps[] = {{29, false}, {30, true}, {30, false}, {45, false}, {60, true}, {0, false}, {30, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.combo);
    EXPECT_EQ(skill.checkSkillCondition(kFrame, step.combo, 0, 0), step.fires);
  }
}

TEST_F(LiveSkillsTest, perfect_and_note_count_skills_fire_at_each_multiple) {
  // The column present in the row selects the kind of condition, which then selects the argument
  // that is watched: the third for perfects, the fourth for notes.
  primeSkill(7, R"("PERCENTAGE":100,"CONDITION_PERFECT":10,"VALUE":1)");
  primeSkill(4, R"("PERCENTAGE":100,"CONDITION_NODE_COUNT":25,"VALUE":1)");
  CharaSkill perfects;
  perfects.init(7, 1, 1, 1, 1);
  CharaSkill notes;
  notes.init(4, 1, 1, 1, 1);
  EXPECT_EQ(perfects.conditionKind, CharaSkill::kPerfectCount);
  EXPECT_EQ(notes.conditionKind, CharaSkill::kNoteCount);
  int perfectFires = 0;
  int noteFires = 0;
  // The count starts at 0 to show that zero is no multiple here: perfects fire at 10, 20 and so on
  // to 100, ten times and not eleven, and notes at 25, 50, 75 and 100.
  for (int n = 0; n <= 100; ++n) {
    perfectFires += perfects.checkSkillCondition(kFrame, 0, n, 0) ? 1 : 0;
    noteFires += notes.checkSkillCondition(kFrame, 0, 0, n) ? 1 : 0;
  }
  EXPECT_EQ(perfectFires, 10);
  EXPECT_EQ(noteFires, 4);
}

TEST_F(LiveSkillsTest, a_ten_second_time_skill_fires_every_ten_seconds_of_play_frames) {
  primeSkill(1, R"("PERCENTAGE":100,"CONDITION_TIME":10,"PERFECT_UP":5,"GREAT_UP":5,"GOOD_UP":5,"DURATION":1)");
  CharaSkill skill;
  skill.init(1, 1, 1, 1, 1);
  std::vector<int> fireFrames;
  // Thirty seconds are 1800 frames; the 10 spare ones leave room for the third firing to come
  // slightly late.
  for (int frame = 1; frame <= 60 * 30 + 10; ++frame) {
    if (skill.checkSkillCondition(kFrame, 0, 0, 0)) fireFrames.push_back(frame);
  }
  ASSERT_EQ(fireFrames.size(), 3u);
  // Firings are due at frames 600, 1200 and 1800. Adding up 1/60 as a float drifts a little, so
  // each may be 2 frames off.
  for (size_t i = 0; i < fireFrames.size(); ++i) EXPECT_NEAR(fireFrames[i], 600 * static_cast<int>(i + 1), 2);
}

TEST_F(LiveSkillsTest, a_missing_or_conditionless_skill_never_fires_nor_draws_and_shows_the_first_icon) {
  primeSkill(3, R"("PERCENTAGE":100,"DURATION":5)");
  LiveSkills skills = skillsOf({card(3), card(6)});  // no condition; no skill file 6
  // Both cards arrive as kind 0 although they asked for 3 and 6: a skill that cannot be used is
  // still added to the view, so each member keeps its place.
  EXPECT_EQ(view.members, (std::vector<int>{0, 0}));
  engine::Random::script({7});
  score.currentCombo = 50;
  for (int i = 0; i < 60; ++i) skills.step(kFrame, score, i);
  // The scripted 7 is still the next number after 60 steps, which proves that none of them drew.
  // An absence of cut-ins alone would not show that.
  EXPECT_EQ(engine::Random::next(), 7u);
  EXPECT_TRUE(view.cutIns.empty());
}

TEST_F(LiveSkillsTest, skills_last_their_duration_or_180_frames_and_firing_again_restarts_it) {
  primeSkill(1, R"("PERCENTAGE":100,"CONDITION_TIME":1,"PERFECT_UP":10,"GREAT_UP":0,"GOOD_UP":0,"DURATION":0.5)");
  primeSkill(7, R"("PERCENTAGE":100,"CONDITION_TIME":1,"VALUE":1)");
  CharaSkill timed;
  timed.init(1, 1, 1, 1, 1);
  CharaSkill oneShot;
  oneShot.init(7, 1, 1, 1, 1);
  // Switching the skills on by hand skips condition and draw; initSkill then sets up the time they
  // run.
  timed.isEnabled = oneShot.isEnabled = true;
  timed.initSkill();
  oneShot.initSkill();
  int timedFrames = 0;
  int oneShotFrames = 0;
  // 400 frames outlast both skills, so the sums would also show one that came back on after its
  // end.
  for (int frame = 0; frame < 400; ++frame) {
    timed.useSkill(kFrame);
    oneShot.useSkill(kFrame);
    timedFrames += timed.isSkillEnable() ? 1 : 0;
    oneShotFrames += oneShot.isSkillEnable() ? 1 : 0;
  }
  EXPECT_NEAR(timedFrames, 30, 1);
  // The state is read after useSkill, so the 180th use, which ends the skill, is no longer
  // counted.
  EXPECT_EQ(oneShotFrames, 179);
  timed.isEnabled = true;
  // With 0.1 second left, starting again gives 0.5 and not 0.6: the time is set back to the full
  // duration, not added to what remains.
  timed.remainingTime = 0.1f;
  timed.initSkill();
  EXPECT_FLOAT_EQ(timed.remainingTime, 0.5f);
}

TEST_F(LiveSkillsTest, two_active_combo_skills_add_their_values_and_score_skills_sum_by_judgement) {
  primeSkill(2, R"("PERCENTAGE":100,"CONDITION_COMBO":3,"COMBO_UP":20,"DURATION":5)");
  primeSkill(1, R"("PERCENTAGE":100,"CONDITION_COMBO":3,"PERFECT_UP":10,"GREAT_UP":5,"GOOD_UP":2,"DURATION":5)");
  LiveSkills skills = skillsOf({card(2), card(2), card(1), card(1)});
  score.currentCombo = 3;
  skills.step(kFrame, score, 3);
  // Units differ between the two fields: the combo bonus is a fraction, so 20 + 20 percent is 0.4,
  // while the judgement values stay in percent, 10 + 10 giving 20.
  EXPECT_FLOAT_EQ(score.mods.comboBonus, 0.4f);
  EXPECT_FLOAT_EQ(score.mods.judgeUpPercent[kPerfect], 20);
  EXPECT_FLOAT_EQ(score.mods.judgeUpPercent[kGreat], 10);
  EXPECT_FLOAT_EQ(score.mods.judgeUpPercent[kGood], 4);
  // The block is refilled every frame: the skills stay active, the sums do not grow.
  skills.step(kFrame, score, 3);
  EXPECT_FLOAT_EQ(score.mods.comboBonus, 0.4f);
}

TEST_F(LiveSkillsTest, cut_ins_take_a_free_side_slots_six_to_eight_only_the_right_and_a_third_is_dropped) {
  LiveSkills skills = skillsOf({});
  // The calls build on one another, since each accepted cut-in takes a side and nothing frees it
  // here. Index 6 takes the right, 7 is turned away although the left is free, 0 takes the left,
  // and 1 finds both taken.
  EXPECT_TRUE(fieldOf(skills.checkLiveSkillEffect(6, 1, 1, 1), "isLeft").asBool() == false);
  EXPECT_TRUE(skills.rightCutInBusy);
  EXPECT_FALSE(skills.leftCutInBusy);
  EXPECT_TRUE(skills.checkLiveSkillEffect(7, 1, 1, 1).empty());
  EXPECT_TRUE(fieldOf(skills.checkLiveSkillEffect(0, 1, 1, 1), "isLeft").asBool());
  EXPECT_TRUE(skills.checkLiveSkillEffect(1, 1, 1, 1).empty());
  // A new object starts with both sides free, so the empty answers come from the disabled setting
  // alone.
  LiveSkills disabled = skillsOf({}, true);
  EXPECT_TRUE(disabled.checkLiveSkillEffect(0, 1, 1, 1).empty());
  EXPECT_TRUE(disabled.checkLiveSkillEffect(5, 1, 1, 1).empty());
}

TEST_F(LiveSkillsTest, a_side_is_free_again_once_its_cut_in_has_left_and_voices_keep_120_frames_apart) {
  primeSkill(4, R"("PERCENTAGE":100,"CONDITION_TIME":1,"VALUE":1)");
  view.holdCutIns = true;
  LiveSkills skills = skillsOf({card(4, 3)});
  // One second is 60 frames; the extra one allows for float rounding in the summed time, so each
  // block of 61 contains one firing.
  for (int frame = 0; frame < 61; ++frame) skills.step(kFrame, score, 0);
  ASSERT_EQ(view.cutIns.size(), 1u);
  EXPECT_TRUE(skills.leftCutInBusy);
  for (int frame = 0; frame < 61; ++frame) skills.step(kFrame, score, 0);
  // The left side is still busy: the second firing takes the right.
  EXPECT_EQ(view.cutIns.size(), 2u);
  EXPECT_TRUE(skills.rightCutInBusy);
  // The second firing comes about 60 frames after the first voice, within the pause of 120, so it
  // shows its cut-in but stays silent.
  EXPECT_EQ(view.voices.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the cue, which may vary, open.
  EXPECT_EQ(view.voices[0].rfind("liveskill_girl3_", 0), 0u);
  // Runs shown and busy for the left and then for the right, after which all four flags must be
  // clear.
  for (auto& end : view.pendingEnds) end();
  EXPECT_FALSE(skills.leftCutInBusy || skills.rightCutInBusy || skills.leftCutInShown || skills.rightCutInShown);
  // The first voice was at about frame 60: the next comes with the firing at about 180.
  for (int frame = 0; frame < 70; ++frame) skills.step(kFrame, score, 0);
  EXPECT_EQ(view.voices.size(), 2u);
}

}  // namespace
