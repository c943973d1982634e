// Whole lives of the sample pack's first song, as the game plays them after the download:
// the pack's own tables (charts, lanes, judgement windows, combo, missions, rewards) through
// DataMaster and its own song audio on the sound card, every note played at its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "scenes/live/GameLiveScene.h"
#include "support/LiveHarness.h"
#include "support/TempDir.h"

namespace {

constexpr int kSong = 1;
constexpr int kFrameLimit = 60 * 120;

}  // namespace

class PackLive : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!live.usePack()) GTEST_SKIP() << "the pack is not built";
    DataUser* user = DataUser::getInstance();
    user->selectedMusicId = kSong;
    user->selectedDifficulty = GetParam();
    user->userStamina = 50;
    user->updateUserStatus();
  }

  void playAndCheck();

  WritableDirFixture dir;
  LiveHarness live{dir.path()};
};

namespace {

TEST_P(PackLive, song_one_played_on_the_beat_is_all_perfect_with_a_full_combo_and_a_score) {
  playAndCheck();
}

TEST_P(PackLive, pro_mode_judges_the_same_play_all_perfect_in_its_narrower_windows) {
  DataUser::getInstance()->livePlayMode = 1;
  playAndCheck();
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, PackLive, testing::Range(1, 6));

}  // namespace

void PackLive::playAndCheck() {
  live.start();
  live.playPerfectly();
  for (int i = 0; i < kFrameLimit && !live.session().isChartReady; ++i) live.frame();
  const int combo = perfectPlayCombo(live.session().chart());
  live.runUntilScene(kFrameLimit);
  ASSERT_EQ(live.host.scene, 30) << "the live did not reach the result";
  const LiveScore& score = live.session().score();
  EXPECT_GT(combo, 0);
  EXPECT_EQ(score.counts[kPerfect], combo);
  EXPECT_EQ(score.counts[kGreat] + score.counts[kGood] + score.counts[kBad] + score.counts[kMiss], 0);
  EXPECT_EQ(score.maxCombo, combo);
  const FieldMap song = DataMaster::getInstance()->getMusic(kSong);
  EXPECT_EQ(fieldOf(song, "FULL_COMBO_" + std::to_string(GetParam())).asInt(), combo);
  EXPECT_GT(score.score, 0);
  const FieldMap& result = DataUser::getInstance()->liveResult;
  EXPECT_TRUE(fieldOf(result, "isFullCombo").asBool());
  EXPECT_EQ(fieldOf(result, "score").asInt(), static_cast<int>(score.score));
  // Judged at the moment of each touch: no frame's worth of error.
  for (const float error : live.judgedErrors()) EXPECT_LE(std::fabs(error), 0.002f);
}

namespace {

TEST(PackLiveTiming, at_thirty_frames_a_second_with_hitches_and_uneven_sound_callbacks_every_note_is_perfect) {
  WritableDirFixture dir;
  LiveHarness live(dir.path(), AudioTiming{0.001, 7});
  if (!live.usePack()) GTEST_SKIP() << "the pack is not built";
  DataUser* user = DataUser::getInstance();
  user->selectedMusicId = kSong;
  user->selectedDifficulty = 4;
  live.start();
  live.playPerfectly();
  for (int i = 1; i < kFrameLimit && live.host.scene < 0; ++i) live.frame(i % 60 == 0 ? 0.1f : 1.0f / 30);
  ASSERT_EQ(live.host.scene, 30);
  const LiveScore& score = live.session().score();
  EXPECT_GT(score.counts[kPerfect], 0);
  EXPECT_EQ(score.counts[kGreat] + score.counts[kGood] + score.counts[kBad] + score.counts[kMiss], 0);
  for (const float error : live.judgedErrors()) EXPECT_LE(std::fabs(error), 0.003f);
}

// A party of eight pack cards brings the pack's seven skill kinds; played through, the
// skills fire with cut-ins and voices and the score the result map holds is the live's own.
TEST(PackLiveSkills, a_party_of_pack_cards_fires_its_skills_through_a_whole_live) {
  WritableDirFixture dir;
  LiveHarness live(dir.path());
  if (!live.usePack()) GTEST_SKIP() << "the pack is not built";
  DataUser* user = DataUser::getInstance();
  user->selectedMusicId = kSong;
  user->selectedDifficulty = 4;
  user->userStamina = 50;
  user->updateUserStatus();
  live.partyOfCards({1, 2, 3, 4, 5, 6, 7, 8});
  const FieldMap partyRow = user->userParty_get(1);
  engine::Random::seed(17);
  live.start(GameLiveScene::initPartyData(partyRow), GameLiveScene::skillCardsOf(partyRow));
  live.playPerfectly();
  live.runUntilScene(kFrameLimit);
  ASSERT_EQ(live.host.scene, 30);
  std::vector<int> kinds;
  for (const auto& skill : live.session().skills().partySkills()) kinds.push_back(skill->kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
  EXPECT_FALSE(live.host.skills.cutIns.empty());
  EXPECT_FALSE(live.host.skills.voices.empty());
  EXPECT_EQ(fieldOf(user->liveResult, "score").asInt(), static_cast<int>(live.session().score().score));
  engine::Random::reset();
}

}  // namespace
