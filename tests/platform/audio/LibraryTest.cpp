/*
 * Checks the audio library's rules apart from playback time: player states, cue lookup, refused
 * manifests, level metering, category volumes, the latency estimate and coming up only once. Most
 * tests start a cue through the fixture, advance the scripted device so that it pulls frames, then
 * read the library's state. Levels are compared in decibels against the fixture's tones, which
 * makes a volume change a plain subtraction. The last test works without the fixture, because it
 * brings the library up and down itself.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/LibraryContext.h"

using Library = AudioFixture;

TEST_F(Library, player_status_goes_prep_playing_and_back_to_stop) {
  EXPECT_EQ(player_->status(), audio::PlayerStatus::stop);
  play("tone");
  EXPECT_EQ(player_->status(), audio::PlayerStatus::prep);
  // A single frame pulled is enough to leave prep, while stop() below takes effect without the
  // device moving.
  device_->advance(1);
  EXPECT_EQ(player_->status(), audio::PlayerStatus::playing);
  player_->stop();
  EXPECT_EQ(player_->status(), audio::PlayerStatus::stop);
}

TEST_F(Library, a_cue_no_sheet_holds_starts_nothing) {
  EXPECT_EQ(play("nowhere"), audio::invalidPlaybackId);
  EXPECT_EQ(player_->status(), audio::PlayerStatus::error);
  EXPECT_EQ(lib().playbackTimeMs(audio::invalidPlaybackId), -1);
  EXPECT_FALSE(lib().cueLengthMs("nowhere"));
}

TEST_F(Library, cues_are_found_by_name_and_id_in_every_loaded_sheet) {
  writeFile(dir_.path() + "voice/hello.wav", makeWav(0.25, 440));
  writeFile(dir_.path() + "voice/voice.acb", R"({"cues":[{"id":7,"name":"hello","file":"hello.wav"}]})");
  ASSERT_NE(lib().loadAcb(dir_.path() + "voice/voice.acb"), audio::invalidAcb);
  EXPECT_EQ(lib().cueLengthMs("tone"), 1000);
  EXPECT_EQ(lib().cueLengthMs("hello"), 250);
  // MP3 holds sound in frames of 1152 samples, so one second at 44100 Hz needs 39 of them, about
  // 1019 ms; a length of 1000 leaves the padding out.
  EXPECT_EQ(lib().cueLengthMs("silence"), 1000) << "an MP3 cue is as long as what was encoded";
  player_->setCueId(7);
  EXPECT_NE(player_->start(), audio::invalidPlaybackId);
  // The sheets go while the playback just started is still waiting for the device.
  lib().releaseAllAcbs();
  EXPECT_FALSE(lib().cueLengthMs("tone"));
}

TEST_F(Library, a_sound_outside_its_sheet_folder_is_not_read) {
  // The cue stays (its id and name are valid), with no sound to play.
  EXPECT_EQ(lib().cueLengthMs("escape"), 0);
}

TEST_F(Library, a_broken_manifest_loads_nothing) {
  // In order: no text, an array at the top, cues that are not a list, an id that is not a number,
  // and a cue without a name.
  for (const char* text : {"", "[]", "{\"cues\": 3}", "{\"cues\":[{\"id\":\"x\",\"name\":\"a\",\"file\":\"a\"}]}",
                           "{\"cues\":[{\"id\":1,\"file\":\"tone.wav\"}]}"}) {
    writeFile(dir_.path() + "music/bad.acb", text);
    EXPECT_EQ(lib().loadAcb(dir_.path() + "music/bad.acb"), audio::invalidAcb) << text;
  }
  EXPECT_EQ(lib().loadAcb(dir_.path() + "music/missing.acb"), audio::invalidAcb);
}

TEST_F(Library, level_meter_tells_a_tone_from_silence) {
  lib().attachLevelMeter();
  play("silence");
  // 2048 frames are about 46 ms, some 20 periods of the 440 Hz tone, enough for a steady RMS.
  device_->advance(2048);
  const audio::LevelInfo quiet = lib().levelInfo();
  player_->stop();
  play("tone");
  device_->advance(2048);
  const audio::LevelInfo loud = lib().levelInfo();
  EXPECT_EQ(quiet.rmsDb[0], audio::LevelInfo::floorDb);
  // A sine of amplitude 0.5 has an RMS of 0.354: -9 dB.
  EXPECT_NEAR(loud.rmsDb[0], -9.0, 0.5);
  EXPECT_NEAR(loud.rmsDb[1], -9.0, 0.5);
  // The peak is the amplitude itself: 20 log10(0.5) is -6 dB.
  EXPECT_NEAR(loud.peakDb[0], -6.0, 0.5);
  for (int c = 2; c < audio::LevelInfo::channels; ++c) EXPECT_EQ(loud.rmsDb[c], audio::LevelInfo::floorDb);
}

TEST_F(Library, category_volume_scales_the_output_of_its_cues_only) {
  lib().attachLevelMeter();
  ASSERT_TRUE(lib().setCategoryVolume("BGM", 0.1f));
  EXPECT_FALSE(lib().setCategoryVolume("NOPE", 0.5f));
  play("tone");
  device_->advance(2048);
  // A volume of 0.1 is -20 dB, which takes the tone from -9 to -29. The effect below belongs to SE
  // and stays at -9.
  EXPECT_NEAR(lib().levelInfo().rmsDb[0], -29.0, 0.5);
  player_->stop();
  play("effect");
  device_->advance(2048);
  EXPECT_NEAR(lib().levelInfo().rmsDb[0], -9.0, 0.5);
}

TEST_F(Library, registering_the_same_project_again_keeps_the_volumes) {
  lib().setCategoryVolume("BGM", 0.1f);
  // The project file gives BGM a volume of 1.0, so had it been applied again the tone would read
  // -9 dB.
  lib().registerAcf(acf());
  lib().attachLevelMeter();
  play("tone");
  device_->advance(2048);
  EXPECT_NEAR(lib().levelInfo().rmsDb[0], -29.0, 0.5);
}

TEST_F(Library, latency_estimate_is_ready_after_the_device_has_played_a_while) {
  EXPECT_EQ(lib().latencyState(), audio::LatencyState::stopped);
  lib().startLatencyEstimator();
  EXPECT_EQ(lib().latencyState(), audio::LatencyState::measuring);
  // 100 ms of output is too little for the estimate; with the next 200 ms it is done, and gives
  // the device's 512 frames as 11.6 ms.
  device_->advance(rate / 10);
  EXPECT_EQ(lib().latencyState(), audio::LatencyState::measuring);
  device_->advance(rate / 5);
  EXPECT_EQ(lib().latencyState(), audio::LatencyState::done);
  EXPECT_NEAR(lib().latencyEstimateMs(), latency * 1000.0 / rate, 0.01);
}

TEST_F(Library, a_second_initialize_is_refused_and_changes_nothing) {
  const audio::PlaybackId id = play("tone");
  EXPECT_FALSE(lib().initialize());
  // The first 512 frames cover the latency and the 441 after them are 10 ms of sound, so the
  // playback begun before the refused call is still running.
  device_->advance(latency + 441);
  EXPECT_NEAR(static_cast<double>(lib().playbackTimeMs(id)), 10.0, 1.0);
}

TEST(LibraryContext, brings_the_library_up_for_its_lifetime_and_only_once) {
  audio::Library::setDeviceFactory([] { return std::make_unique<engine::headless::ScriptedOutputDevice>(); });
  {
    audio::LibraryContext first;
    EXPECT_TRUE(first.isActive());
    {
      audio::LibraryContext second;
      // The inactive context ends here, and must leave the library up for the one that started it.
      EXPECT_FALSE(second.isActive());
    }
    EXPECT_TRUE(audio::Library::getInstance().isInitialized());
  }
  EXPECT_FALSE(audio::Library::getInstance().isInitialized());
  audio::Library::setDeviceFactory(nullptr);
  // With no factory there is no device to open, so the context stays inactive and the latency
  // state turns to error.
  audio::LibraryContext withoutDevice;
  EXPECT_FALSE(withoutDevice.isActive());
  EXPECT_EQ(audio::Library::getInstance().latencyState(), audio::LatencyState::error);
}
