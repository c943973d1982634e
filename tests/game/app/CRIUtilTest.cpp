/*
 * Drives CRIUtil through whole playbacks on a headless output device, where playFor moves the
 * sound clock instead of real waiting. The fixture writes short WAV files and the JSON cue sheets
 * that name them, installs the headless audio and only then initialises CRIUtil. Tests load the
 * sheets, start cues and read time, state and level between steps of the clock. A negative time
 * means that a playback has ended or never existed.
 */
#include "core/CRIUtil.h"

#include <gtest/gtest.h>

#include "audio/Library.h"
#include "engine/AudioEngine.h"
#include "backend/headless/headless_audio.h"
#include "backend/headless/headless_audio_device.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace {

constexpr int rate = 44100;
// One block of the device, in frames; latency * 1000.0 / rate turns it into the milliseconds that
// the tests expect as delay.
constexpr int latency = engine::headless::ScriptedOutputDevice::defaultBlockFrames;

class CRIUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::headless::installAudio();
    writeFile(acf(), R"({"categories":[{"name":"BGM"},{"name":"SE"},{"name":"VOICE"}]})");
    writeFile(dir_.path() + "music/song.wav", makeWav(2.0, 440));
    writeFile(dir_.path() + "music/se.wav", makeWav(0.5, 880));
    // Made with 0 where the others have 440 and 880: the level test needs this file to be silent.
    writeFile(dir_.path() + "music/hush.wav", makeWav(0.5, 0));
    writeFile(song(), R"({"cues":[{"id":0,"name":"song_01","file":"song.wav","category":"BGM"},
                                  {"id":5,"name":"hush","file":"hush.wav","category":"VOICE"}]})");
    writeFile(effects(), R"({"cues":[{"id":0,"name":"se_perfect","file":"se.wav","category":"SE"}]})");
    CRIUtil::initilaize();
    device_ = engine::headless::currentOutputDevice();
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override {
    CRIUtil::finalize();
    // Finalizing also removes the output device, so device_ must not be used from here on.
    EXPECT_EQ(engine::headless::currentOutputDevice(), nullptr);
    audio::Library::setDeviceFactory(nullptr);
    engine::AudioEngine::install(nullptr);
  }

  std::string acf() const { return dir_.path() + "ZuvoVarivod.acf"; }
  std::string song() const { return dir_.path() + "music/song.acb"; }
  std::string effects() const { return dir_.path() + "music/effect.acb"; }
  void loadBoth() {
    // The effects go first: both sheets have a cue 0, and the lookup by id depends on this order.
    CRIUtil::loadAudio(acf(), effects());
    CRIUtil::loadAudio(acf(), song());
  }
  // Dividing by 1000.0 keeps fractions: 300 ms becomes 0.3 s, where whole numbers would give 0.
  void playFor(int ms) { engine::headless::advanceAudio(ms / 1000.0); }

  TempDir dir_;
  engine::headless::ScriptedOutputDevice* device_ = nullptr;
};

}  // namespace

// Calls are balanced: SetUp and the two here make three initialisations, the two finalize calls
// leave one, and the library stays up until TearDown ends it.
TEST_F(CRIUtilTest, only_the_first_initialisation_does_the_work) {
  auto* device = device_;
  CRIUtil::initilaize();
  CRIUtil::initilaize();
  EXPECT_EQ(audio::Library::getInstance().playerCount(), 2);
  EXPECT_EQ(device_, device);
  CRIUtil::finalize();
  CRIUtil::finalize();
  EXPECT_TRUE(audio::Library::getInstance().isInitialized());
}

TEST_F(CRIUtilTest, a_typical_song_runs_on_the_sound_clock_until_its_time_turns_negative) {
  loadBoth();
  CRIUtil::setVolumeByCategory("BGM", 0.8f);
  // The estimate is not ready until the output has run for a while; state 0 below says that it is.
  EXPECT_EQ(CRIUtil::latencyState(), -3);
  playFor(300);
  ASSERT_EQ(CRIUtil::latencyState(), 0);
  EXPECT_NEAR(CRIUtil::getLatencyEstimateMsec(), latency * 1000.0 / rate, 0.01);

  CRIUtil::setAudioTime(0);
  const int id = CRIUtil::playAudioByName("song_01", 255);
  CRIUtil::resumeAudio();
  EXPECT_EQ(CRIUtil::getAudioState(), 1);
  // Nothing has been played out since the start, so the clock still stands at the start time.
  EXPECT_EQ(CRIUtil::getAudioTime(id), 0);
  playFor(1000);
  EXPECT_EQ(CRIUtil::getAudioState(), 2);
  // The clock tells what has been heard, which lags one device block behind the 1000 ms handed
  // out.
  EXPECT_NEAR(CRIUtil::getAudioTime(id), 1000 - latency * 1000.0 / rate, 5);
  // Brings the total to 2100 ms, past the end of the 2000 ms song.
  playFor(1100);
  EXPECT_LT(CRIUtil::getAudioTime(id), 0);
  EXPECT_EQ(CRIUtil::getAudioState(), 3);
  CRIUtil::stopAll();
  EXPECT_EQ(CRIUtil::getAudioState(), 0);
  CRIUtil::unloadAudio();
  EXPECT_EQ(CRIUtil::getAudioLength("song_01"), CRIUtil::missingCueLength);
}

TEST_F(CRIUtilTest, a_restarted_song_resumes_its_clock_at_the_start_time) {
  loadBoth();
  CRIUtil::setAudioTime(1500);
  const int id = CRIUtil::playAudioByName("song_01", 255);
  // The start time applies to the next playback only: the one already running keeps its 1500.
  CRIUtil::setAudioTime(0);
  EXPECT_EQ(CRIUtil::getAudioTime(id), 1500);
  const int next = CRIUtil::playAudioByName("song_01", 255);
  EXPECT_EQ(CRIUtil::getAudioTime(next), 0);
}

TEST_F(CRIUtilTest, stop_all_stops_the_song_and_leaves_the_effect) {
  loadBoth();
  const int song = CRIUtil::playAudioByName("song_01", 255);
  const int effect = CRIUtil::playAudioByNameSe("se_perfect", 1);
  // Only 50 of the effect's 500 ms, so if it had ended below, stopAll would be the cause and not
  // its length.
  playFor(50);
  CRIUtil::stopAll();
  EXPECT_LT(CRIUtil::getAudioTime(song), 0);
  EXPECT_GE(CRIUtil::getAudioTime(effect), 0);
}

TEST_F(CRIUtilTest, pause_and_resume_by_playback_id_continue_where_it_paused) {
  loadBoth();
  const int id = CRIUtil::playAudioByName("song_01", 255);
  playFor(400);
  CRIUtil::pauseAudioByCueId(id);
  const int paused = CRIUtil::getAudioTime(id);
  playFor(500);
  // 500 ms pass on the device while this playback stands still; after resuming, only the next 200
  // ms count.
  EXPECT_EQ(CRIUtil::getAudioTime(id), paused);
  CRIUtil::resumeAudioByCueId(id);
  playFor(200);
  EXPECT_NEAR(CRIUtil::getAudioTime(id), paused + 200, 5);
}

// Unlike stopAll, pauseAudio holds the effect as well as the song, and both keep their place.
TEST_F(CRIUtilTest, pause_audio_stops_the_output_until_resume_audio) {
  loadBoth();
  const int song = CRIUtil::playAudioByName("song_01", 255);
  const int effect = CRIUtil::playAudioByNameSe("se_perfect", 1);
  playFor(100);
  CRIUtil::pauseAudio();
  const int songAt = CRIUtil::getAudioTime(song);
  const int effectAt = CRIUtil::getAudioTime(effect);
  playFor(300);
  EXPECT_EQ(CRIUtil::getAudioTime(song), songAt);
  EXPECT_EQ(CRIUtil::getAudioTime(effect), effectAt);
  CRIUtil::resumeAudio();
  playFor(100);
  EXPECT_GT(CRIUtil::getAudioTime(song), songAt);
}

TEST_F(CRIUtilTest, cues_are_found_by_id_and_length_across_sheets) {
  loadBoth();
  EXPECT_EQ(CRIUtil::getAudioLength("se_perfect"), 500);
  EXPECT_EQ(CRIUtil::getAudioLength("song_01"), 2000);
  EXPECT_EQ(CRIUtil::getAudioLength("se_missing"), -999999);
  // Cue 0 is in both sheets: the one loaded first wins.
  const int id = CRIUtil::playAudio(0);
  // Longer than the 500 ms effect but shorter than the 2000 ms song, so a negative time proves
  // that cue 0 came from the effects.
  playFor(600);
  EXPECT_LT(CRIUtil::getAudioTime(id), 0);
  // Cue 5 is only in the sheet loaded second, so the search must go on past the first.
  EXPECT_GE(CRIUtil::getAudioTime(CRIUtil::playAudio(5)), 0);
}

TEST_F(CRIUtilTest, failed_loads_and_missing_cues_play_nothing) {
  CRIUtil::loadAudio(acf(), dir_.path() + "missing.acb");
  // A name of 304 characters, longer than common file systems allow, must fail as quietly as a
  // missing file.
  CRIUtil::loadAudio(acf(), std::string(300, 'a') + ".acb");
  EXPECT_EQ(CRIUtil::playAudioByName("song_01", 255), -1);
  EXPECT_EQ(CRIUtil::getAudioState(), -1);
  // The id of a failed start may be passed on: it reads as a playback that has ended.
  EXPECT_LT(CRIUtil::getAudioTime(-1), 0);
  CRIUtil::unloadAudio();
}

TEST_F(CRIUtilTest, audio_level_is_minus_768_in_silence_and_rises_with_a_tone) {
  loadBoth();
  CRIUtil::playAudio(5);
  playFor(100);
  // Eight channels at the floor of -96 dB add up to -768.
  EXPECT_EQ(CRIUtil::getAudioLevel(), -768);
  CRIUtil::stopAll();
  CRIUtil::playAudioByName("song_01", 0);
  playFor(100);
  // Two channels at -9 dB, six unused at the floor.
  EXPECT_NEAR(CRIUtil::getAudioLevel(), 2 * -9 + 6 * -96, 1);
}
