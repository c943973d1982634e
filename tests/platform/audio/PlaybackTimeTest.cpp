/*
 * Checks that playbackTimeMs tells what is being heard, not what has been handed to the device.
 * The first group advances the scripted device by frame counts and expects the frames consumed
 * less the latency, through start offsets, pauses, stopped output, the end of a cue and loops. The
 * second group fixes the engine clock and pulls blocks at slightly irregular times, to check that
 * the time also moves between callbacks. Tolerances are in milliseconds, and cues are chosen long
 * enough not to end early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioFixture.h"
#include "engine/Clock.h"

using PlaybackTime = AudioFixture;

TEST_F(PlaybackTime, follows_consumed_frames_less_latency_and_is_monotonic) {
  const audio::PlaybackId id = play("tone");
  ASSERT_NE(id, audio::invalidPlaybackId);
  EXPECT_EQ(lib().playbackTimeMs(id), 0);
  int64_t consumed = 0;
  int64_t previous = 0;
  // Uneven pulls, as a real device makes them.
  for (const int frames : {100, 412, 1, 2047, 735, 4410, 3000, 9999}) {
    device_->advance(frames);
    consumed += frames;
    const int64_t time = lib().playbackTimeMs(id);
    const double heard = framesToMs(std::max<int64_t>(0, consumed - latency));
    EXPECT_NEAR(static_cast<double>(time), heard, 5.0) << "after " << consumed << " frames";
    EXPECT_GE(time, previous);
    previous = time;
  }
}

TEST_F(PlaybackTime, starts_at_the_start_time) {
  const audio::PlaybackId id = play("tone", 400);
  // Past the latency, a tenth of a second is heard, which puts the time at 400 + 100 ms.
  device_->advance(latency + rate / 10);
  EXPECT_NEAR(static_cast<double>(lib().playbackTimeMs(id)), 500.0, 5.0);
}

TEST_F(PlaybackTime, pause_holds_the_time_and_resume_continues) {
  const audio::PlaybackId id = play("tone");
  device_->advance(latency + rate / 5);
  lib().pausePlayback(id, true);
  const int64_t held = lib().playbackTimeMs(id);
  // Half a second goes by on the device while paused; none of it may show in the time after the
  // resume, which is only 100 ms further on.
  device_->advance(rate / 2);
  EXPECT_EQ(lib().playbackTimeMs(id), held);
  lib().pausePlayback(id, false);
  device_->advance(rate / 10);
  EXPECT_NEAR(static_cast<double>(lib().playbackTimeMs(id)), held + 100.0, 5.0);
}

TEST_F(PlaybackTime, stopped_output_holds_every_playback) {
  const audio::PlaybackId id = play("tone");
  device_->advance(latency + rate / 5);
  const int64_t held = lib().playbackTimeMs(id);
  lib().stopSound();
  device_->advance(rate / 2);
  EXPECT_EQ(lib().playbackTimeMs(id), held);
  lib().startSound();
  device_->advance(rate / 10);
  EXPECT_GT(lib().playbackTimeMs(id), held);
}

TEST_F(PlaybackTime, ends_once_the_last_frame_is_heard) {
  const audio::PlaybackId id = play("effect");
  // The cue is 8820 frames long, exactly this pull. Its last 512 frames are still to be heard, so
  // the playback ends only with the pull below.
  device_->advance(rate / 5);  // every frame handed over, the last still in the device
  EXPECT_GE(lib().playbackTimeMs(id), 0);
  EXPECT_EQ(player_->status(), audio::PlayerStatus::playing);
  device_->advance(latency);
  EXPECT_LT(lib().playbackTimeMs(id), 0);
  EXPECT_EQ(player_->status(), audio::PlayerStatus::playEnd);
}

TEST_F(PlaybackTime, a_looping_cue_keeps_counting_past_its_length) {
  const audio::PlaybackId id = play("loop");
  int64_t previous = 0;
  for (int i = 0; i < 20; ++i) {
    device_->advance(rate / 10);
    const int64_t time = lib().playbackTimeMs(id);
    ASSERT_GT(time, previous);
    previous = time;
  }
  // Twenty pulls make 2 s of a 0.5 s cue, so the time does not fold back at the loop point.
  EXPECT_GT(previous, 1500);
}

TEST_F(PlaybackTime, the_scripted_device_turns_frame_times_into_frames) {
  const audio::PlaybackId id = play("tone");
  // Each step is worth 735 frames, and 60 of them must give 44100 with no fraction lost on the
  // way.
  for (int i = 0; i < 60; ++i) device_->advanceSeconds(1.0 / 60);
  EXPECT_EQ(device_->framesConsumed(), rate);
  EXPECT_NEAR(static_cast<double>(lib().playbackTimeMs(id)), 1000.0 - framesToMs(latency), 5.0);
}

// A device whose callbacks come on the engine clock, a little early or late each time.
class SmoothPlaybackTime : public AudioFixture {
 protected:
  static constexpr double kStart = 1000;
  static constexpr double kBlockSeconds = static_cast<double>(latency) / rate;
  static constexpr double kStep = 0.0005;

  // Both settings have to precede the fixture's SetUp, which creates the device.
  SmoothPlaybackTime() {
    timing_ = engine::headless::ScriptedOutputDevice::Timing::engineClock;
    engine::Clock::fix(kStart);
  }
  // Runs after TearDown, so the clock stays fixed until the library is down, and is then freed for
  // other tests.
  ~SmoothPlaybackTime() override { engine::Clock::release(); }

  // Runs the clock to the callback's time in small steps, reading the time at each.
  template <typename Read>
  void runTo(double at, Read read) {
    // Stops short of the callback's time, which is then set exactly, so that rounding in the steps
    // does not add up. The time given must not lie before the clock's present one, or the clock
    // would be set back.
    while (engine::Clock::steady() + kStep < at) {
      engine::Clock::advance(kStep);
      read();
    }
    engine::Clock::fix(at);
    device_->pullBlock();
    read();
  }
};

TEST_F(SmoothPlaybackTime, moves_with_the_clock_between_callbacks_and_never_goes_back) {
  const audio::PlaybackId id = play("tone");
  // In seconds. The largest drop between neighbours, 0.0035 to -0.001, still leaves about 7 ms of
  // the 11.6 ms block, so callbacks keep their order.
  const double jitter[] = {0, 0.002, -0.0015, 0.004, 0.001, -0.002, 0.0035, -0.001};
  int64_t previous = 0;
  double worst = 0;
  for (int k = 0; k < 60; ++k) {
    runTo(kStart + k * kBlockSeconds + jitter[k % 8], [&] {
      const int64_t time = lib().playbackTimeMs(id);
      EXPECT_GE(time, previous);
      previous = time;
      // Measured from the first callback, which has no jitter and comes exactly at kStart.
      const double truth = (engine::Clock::steady() - kStart) * 1000;
      worst = std::max(worst, std::abs(static_cast<double>(time) - truth));
    });
  }
  // Off by the callback's own lateness and the whole milliseconds, never by a block.
  EXPECT_LE(worst, 4.0 + 1.0);
  // The last callback comes about 689 ms in; this rules out a time that passes the checks above by
  // hardly moving.
  EXPECT_GT(previous, 600);
}

TEST_F(SmoothPlaybackTime, a_paused_playback_stands_still_between_callbacks) {
  const audio::PlaybackId id = play("tone");
  runTo(kStart, [] {});
  runTo(kStart + kBlockSeconds, [] {});
  lib().pausePlayback(id, true);
  const int64_t held = lib().playbackTimeMs(id);
  // Half a block, about 5.8 ms, passes with no callback, so a time still carried on by the clock
  // would show here.
  engine::Clock::advance(kBlockSeconds / 2);
  EXPECT_EQ(lib().playbackTimeMs(id), held);
}
