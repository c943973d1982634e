/*
 * Drives a song clock by hand, with audio positions in milliseconds and frame lengths in seconds,
 * to show when it asks for the audio, how far one frame may move it and which positions it takes.
 */
#include <gtest/gtest.h>

#include "scenes/live/SongClock.h"

TEST(SongClock, reads_the_audio_every_sixtieth_frame_and_interpolates_between) {
  SongClock clock;
  ASSERT_TRUE(clock.needsAudio());
  EXPECT_EQ(clock.sync(1000), SongClock::Sync::Running);
  int reads = 1;
  // After the first read, 119 frames hold one more sixtieth frame and stop just short of the next:
  // two reads.
  for (int frame = 0; frame < 119; ++frame) {
    if (clock.needsAudio()) {
      clock.sync(static_cast<int>(clock.time() * 1000));
      ++reads;
    } else {
      clock.advance(1.0f / 60);
    }
  }
  EXPECT_EQ(reads, 2);
}

TEST(SongClock, a_long_frame_counts_as_a_thirtieth) {
  SongClock clock;
  clock.sync(1000);
  clock.advance(0.2f);
  EXPECT_FLOAT_EQ(clock.time(), 1.0f + 1.0f / 30);
  clock.advance(0.05f);
  EXPECT_FLOAT_EQ(clock.time(), 1.0f + 1.0f / 30 + 0.05f);
}

TEST(SongClock, a_jump_after_five_seconds_is_refused_and_before_it_accepted) {
  SongClock clock;
  clock.setAlertThreshold(0.2f);
  EXPECT_EQ(clock.sync(1000), SongClock::Sync::Running);
  EXPECT_EQ(clock.sync(4000), SongClock::Sync::Running);
  EXPECT_EQ(clock.sync(6000), SongClock::Sync::Jumped);
  // The refused 6 s leaves the clock at 4 s, so 4.1 s is only 0.1 s away and passes.
  EXPECT_FLOAT_EQ(clock.time(), 4.0f);
  EXPECT_EQ(clock.sync(4100), SongClock::Sync::Running);
}

TEST(SongClock, negative_playback_time_ends_the_song) {
  SongClock clock;
  clock.sync(90000);
  EXPECT_EQ(clock.sync(-1), SongClock::Sync::Ended);
}
