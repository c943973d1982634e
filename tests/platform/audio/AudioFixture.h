// A library on the scripted device, with a project file and one cue sheet in a temp folder:
// "tone" (1 s of 440 Hz, BGM), "silence" (1 s, BGM), "loop" (0.5 s tone looping from 0.1 s),
// "effect" (0.2 s tone, SE) and "escape" (a file outside the sheet's folder).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/Library.h"
#include "audio/Player.h"
#include "backend/headless/headless_audio_device.h"
#include "support/Mp3File.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

// Tests move the sound by hand: nothing is consumed until device_ is advanced, so a playback's
// time follows from the frames a test asks for.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr int rate = 44100;
  // In frames, about 11.6 ms at this rate. SmoothPlaybackTime also takes it as the length of one
  // block.
  static constexpr int latency = 512;

  audio::Library& lib() { return audio::Library::getInstance(); }

  void SetUp() override {
    // The factory has to be in place before initialize(). It reads timing_ when it is called, so a
    // derived fixture must choose the timing in its constructor, which runs before SetUp.
    audio::Library::setDeviceFactory([this] {
      auto device = std::make_unique<engine::headless::ScriptedOutputDevice>(latency, latency, timing_);
      device_ = device.get();
      return device;
    });
    ASSERT_TRUE(lib().initialize());
    writeFile(acf(), R"({"categories":[{"name":"BGM","volume":1.0},{"name":"SE","volume":1.0}]})");
    writeFile(dir_.path() + "music/tone.wav", makeWav(1.0, 440));
    writeFile(dir_.path() + "music/silence.mp3", makeMp3(1.0, 0));
    writeFile(dir_.path() + "music/loop.wav", makeWav(0.5, 440));
    writeFile(dir_.path() + "music/effect.wav", makeWav(0.2, 880));
    writeFile(dir_.path() + "outside.wav", makeWav(0.2, 880));
    writeFile(acb(), R"({"cues":[
      {"id":0,"name":"tone","file":"tone.wav","category":"BGM"},
      {"id":1,"name":"silence","file":"silence.mp3","category":"BGM"},
      {"id":2,"name":"loop","file":"loop.wav","category":"BGM","loop":{"startMs":100}},
      {"id":3,"name":"effect","file":"effect.wav","category":"SE"},
      {"id":4,"name":"escape","file":"../outside.wav"}]})");
    ASSERT_TRUE(lib().registerAcf(acf()));
    ASSERT_NE(lib().loadAcb(acb()), audio::invalidAcb);
    player_ = lib().createPlayer();
  }

  void TearDown() override {
    // The player goes while the library is still up. The factory is cleared last because it
    // captures this fixture, which is about to be destroyed.
    player_.reset();
    lib().finalize();
    audio::Library::setDeviceFactory(nullptr);
  }

  std::string acf() const { return dir_.path() + "project.acf"; }
  std::string acb() const { return dir_.path() + "music/song.acb"; }

  audio::PlaybackId play(const std::string& cue, int64_t startMs = 0) {
    player_->setCueName(cue);
    // Set on each call, zero included, so that an offset given to an earlier cue is not carried
    // into this one.
    player_->setStartTime(startMs);
    return player_->start();
  }

  // For example, 441 frames are 10 ms.
  static double framesToMs(int64_t frames) { return frames * 1000.0 / rate; }

  TempDir dir_;
  engine::headless::ScriptedOutputDevice::Timing timing_ = engine::headless::ScriptedOutputDevice::Timing::played;
  // The library owns the device; this pointer is for driving it and is not to be used after
  // finalize().
  engine::headless::ScriptedOutputDevice* device_ = nullptr;
  std::unique_ptr<audio::Player> player_;
};
