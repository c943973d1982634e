/*
 * Follows the audio position on sync frames and adds up capped frame times in between.
 */
#include "scenes/live/SongClock.h"

#include <cmath>

void SongClock::setFromAudio(int playbackMs) {
  time_ = seconds(playbackMs);
  syncFrame_ = 0;
}

SongClock::Sync SongClock::sync(int playbackMs) {
  if (playbackMs < 0) return Sync::Ended;
  const float next = seconds(playbackMs);
  // A refused read changes nothing, so time_ and needsAudio stay as they were.
  if (next > kJumpCheckFrom && std::fabs(next - time_) >= alertThreshold_) return Sync::Jumped;
  time_ = next;
  syncFrame_ = 1;
  return Sync::Running;
}

void SongClock::advance(float dt) {
  time_ += cappedFrameTime(dt);
  if (++syncFrame_ >= kSyncInterval) syncFrame_ = 0;
}
