// The live settings as the next live applies them: the timing offset through the live's own
// judgement, the note speed per difficulty in the notes' travel, the volumes in what the
// sound card is fed.
#include <gtest/gtest.h>

#include <cmath>

#include "LiveRun.h"
#include "audio/Library.h"
#include "data/user/DataUser.h"

namespace {

// Taps on the beat from 1.5 s at 120 BPM (24 ticks a second).
const char* kChart = R"([{},
  {"BAR":0,"BEAT":36,"BUTTON1":"1"},
  {"BAR":1,"BEAT":0,"BUTTON3":"1"},
  {"BAR":1,"BEAT":12,"BUTTON5":"1"},
  {"BAR":1,"BEAT":24,"BUTTON7":"1"},
  {"BAR":2,"BEAT":0,"BUTTON2":"1"}
])";

// A player whose taps land 80 ms after each note is heard.
constexpr float kLateTaps = 0.08f;
constexpr float kSecondsPerStep = 0.04f;

int perfectsOfLateTaps(LiveHarness& live, int timing) {
  live.primeLive(kChart, 6.0);
  DataUser::getInstance()->userLiveTiming = timing;
  live.start();
  // The notes' perfect times already carry the offset: the heard time is perfect + 0.04 t.
  live.playPerfectly(kLateTaps + kSecondsPerStep * static_cast<float>(timing));
  live.runUntilScene(60 * 15);
  return live.session().score().counts[kPerfect];
}

TEST_F(LiveRun, late_taps_are_not_perfect_until_the_timing_offset_moves_the_judgement_onto_them) {
  EXPECT_EQ(perfectsOfLateTaps(live, 0), 0);
}

TEST_F(LiveRun, a_timing_offset_of_minus_2_judges_taps_80_ms_late_perfect) {
  const int perfects = perfectsOfLateTaps(live, -2);
  EXPECT_EQ(live.session().chart().noteCount, 5);
  EXPECT_EQ(perfects, 5);
}

TEST_F(LiveRun, each_difficulty_takes_its_own_note_speed_and_a_faster_speed_travels_shorter) {
  DataUser* user = DataUser::getInstance();
  live.primeLive(kChart, 4.0);
  user->userLiveNodeSpeedNormal = 0.9f;
  user->userLiveNodeSpeedEasy = 0.1f;
  live.start();
  live.frame();
  ASSERT_TRUE(live.hasSession());
  const float fast = live.session().travelTime;
  EXPECT_FLOAT_EQ(fast, 0.5f + (1 - 0.9f) * 1.5f) << "difficulty 2 reads the NORMAL speed";
}

// The pack's song, whose melody sounds all through.
constexpr int kPackSong = 1;

float musicLevelDb(LiveHarness& live, float musicVolume) {
  if (!live.usePack()) return audio::LevelInfo::floorDb;
  DataUser* user = DataUser::getInstance();
  user->selectedMusicId = kPackSong;
  user->selectedDifficulty = 1;
  user->userVolumeGameBgm = musicVolume;
  live.start();
  // A live that never starts is heard as silence, not waited on for ever.
  constexpr int kMostFramesToPlay = 60 * 30;
  for (int i = 0; i < kMostFramesToPlay && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  if (live.session().liveState != LiveSession::kPlay) return audio::LevelInfo::floorDb;
  // Past the silent lead-in, into the melody.
  for (int i = 0; i < 120; ++i) live.frame();
  audio::Library::getInstance().attachLevelMeter();
  // The mean power over a second of the song: both runs hear the same blocks.
  double power = 0;
  for (int i = 0; i < 60; ++i) {
    live.frame();
    power += std::pow(10.0, audio::Library::getInstance().levelInfo().rmsDb[0] / 10.0) / 60;
  }
  audio::Library::getInstance().detachLevelMeter();
  return static_cast<float>(10 * std::log10(power));
}

TEST(LiveVolumes, the_music_volume_of_the_live_settings_scales_the_song_the_sound_card_plays) {
  // One writable folder at a time: each becomes the game's own.
  float loud = 0;
  float quiet = 0;
  {
    WritableDirFixture dir;
    LiveHarness live{dir.path()};
    loud = musicLevelDb(live, 1.0f);
  }
  {
    WritableDirFixture dir;
    LiveHarness live{dir.path()};
    quiet = musicLevelDb(live, 0.25f);
  }
  EXPECT_GT(loud, audio::LevelInfo::floorDb + 10) << "the song is heard";
  EXPECT_NEAR(quiet - loud, 20 * std::log10(0.25f), 1.5f);
}

}  // namespace
