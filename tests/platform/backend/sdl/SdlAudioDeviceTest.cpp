// The audio library on a real SDL device, the dummy driver standing in for a sound card:
// it pulls at the pace of a real one, on its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/Library.h"
#include "audio/Player.h"
#include "backend/sdl/SdlAudioDevice.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace {

using namespace std::chrono_literals;

// Counts what the SDL device takes, at the moment it takes it.
class CountingDevice : public audio::OutputDevice, public audio::OutputSource {
 public:
  // Hands itself to the inner device as the source, so each pull arrives at render() below and is
  // passed on to the library's own source kept in source_.
  bool open(int sampleRate, audio::OutputSource* source) override {
    source_ = source;
    return inner_.open(sampleRate, this);
  }
  void close() override { inner_.close(); }
  void setPaused(bool paused) override { inner_.setPaused(paused); }
  int latencyFrames() const override { return inner_.latencyFrames(); }
  // Counts only after the source has filled the buffer, so taken covers frames already rendered.
  // This runs on the device's thread while tests read the count from theirs, hence the atomic.
  void render(float* out, int frames) override {
    source_->render(out, frames);
    taken += frames;
  }
  std::atomic<int64_t> taken = 0;

 private:
  engine::sdl::SdlAudioDevice inner_;
  audio::OutputSource* source_ = nullptr;
};

class SdlAudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Set before initialize(), which gets its device through this factory. device_ only borrows
    // the object, whose ownership leaves with the returned pointer.
    audio::Library::setDeviceFactory([this] {
      auto device = std::make_unique<CountingDevice>();
      device_ = device.get();
      return device;
    });
    ASSERT_TRUE(lib().initialize());
    writeFile(dir_.path() + "tone.wav", makeWav(5.0, 440));
    writeFile(dir_.path() + "silence.wav", makeWav(5.0, 0));
    writeFile(dir_.path() + "sheet.acb",
              R"({"cues":[{"id":0,"name":"tone","file":"tone.wav"},{"id":1,"name":"silence","file":"silence.wav"}]})");
    ASSERT_NE(lib().loadAcb(dir_.path() + "sheet.acb"), audio::invalidAcb);
    player_ = lib().createPlayer();
  }
  // The player goes before the library it came from is finalized. The factory is cleared last
  // because it captures this fixture and would dangle in the next test.
  void TearDown() override {
    player_.reset();
    lib().finalize();
    audio::Library::setDeviceFactory(nullptr);
  }
  audio::Library& lib() { return audio::Library::getInstance(); }
  // Waits, without a fixed sleep, until the device has taken that many more frames.
  bool waitForFrames(int64_t frames) {
    // The target is relative to the count at the call, so waits can follow one another. The loop
    // gives up after 400 naps of 5 ms, about two seconds, and the return value tells which way it
    // ended.
    const int64_t until = lib().framesOutput() + frames;
    for (int i = 0; i < 400 && lib().framesOutput() < until; ++i) std::this_thread::sleep_for(5ms);
    return lib().framesOutput() >= until;
  }

  TempDir dir_;
  CountingDevice* device_ = nullptr;
  std::unique_ptr<audio::Player> player_;
};

}  // namespace

TEST_F(SdlAudioDevice, playback_time_stays_within_5_ms_of_the_frames_taken) {
  // Output is held while the baseline is read and the cue started, so that the frames counted
  // belong to this playback.
  lib().stopSound();
  const int64_t before = device_->taken;
  player_->setCueName("tone");
  const audio::PlaybackId id = player_->start();
  lib().startSound();
  ASSERT_TRUE(waitForFrames(lib().sampleRate() / 4));
  lib().stopSound();
  const int64_t taken = device_->taken - before;
  // Frames still within the latency are taken but not yet heard. At 48000 Hz, 12000 taken with a
  // latency of 2048 leaves 9952 frames, or about 207 ms; below the latency the result is clamped
  // to 0.
  const double heard = std::max<int64_t>(0, taken - device_->latencyFrames()) * 1000.0 / lib().sampleRate();
  EXPECT_GT(taken, 0);
  EXPECT_NEAR(static_cast<double>(lib().playbackTimeMs(id)), heard, 5.0);
}

TEST_F(SdlAudioDevice, playback_time_advances_monotonically_and_pause_holds_it) {
  player_->setCueName("tone");
  const audio::PlaybackId id = player_->start();
  int64_t previous = 0;
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(5ms);
    const int64_t time = lib().playbackTimeMs(id);
    ASSERT_GE(time, previous);
    previous = time;
  }
  // A clock stuck at 0 would pass the loop above, so progress is checked separately.
  ASSERT_TRUE(waitForFrames(lib().sampleRate() / 10));
  EXPECT_GT(lib().playbackTimeMs(id), 0);
  lib().pausePlayback(id, true);
  const int64_t held = lib().playbackTimeMs(id);
  // framesOutput() has to keep rising while this one playback is paused, otherwise the wait itself
  // fails.
  ASSERT_TRUE(waitForFrames(lib().sampleRate() / 10));
  EXPECT_EQ(lib().playbackTimeMs(id), held);
}

TEST_F(SdlAudioDevice, level_meter_tells_a_tone_from_silence) {
  lib().attachLevelMeter();
  player_->setCueName("silence");
  player_->start();
  ASSERT_TRUE(waitForFrames(4096));
  const float quiet = lib().levelInfo().rmsDb[0];
  player_->stop();
  player_->setCueName("tone");
  player_->start();
  ASSERT_TRUE(waitForFrames(4096));
  const float loud = lib().levelInfo().rmsDb[0];
  EXPECT_EQ(quiet, audio::LevelInfo::floorDb);
  // A sine peaking at half of full scale has an RMS of 0.5 / √2 ≈ 0.354, which is about -9 dB.
  EXPECT_NEAR(loud, -9.0, 1.0);
}

TEST_F(SdlAudioDevice, latency_estimate_settles_on_the_device_buffer) {
  lib().startLatencyEstimator();
  // Bounded to about two seconds, so an estimator that never finishes fails the assertion below
  // instead of hanging.
  for (int i = 0; i < 200 && lib().latencyState() != audio::LatencyState::done; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(lib().latencyState(), audio::LatencyState::done);
  EXPECT_GT(lib().latencyEstimateMs(), 0.0f);
}
