// SongClock: the song time of a live. Read from the audio's playback time every 60th frame
// and advanced by the frame time in between (a long frame counts as 1/30 s). The playback
// time is already the position the player hears (the middleware takes the output latency
// off), so the clock adds no correction of its own: the latency counts once.
#pragma once

class SongClock {
 public:
  static constexpr int kSyncInterval = 60;
  static constexpr float kLongFrame = 0.05f;
  static constexpr float kLongFrameStep = 1.0f / 30;
  static constexpr float kJumpCheckFrom = 5.0f;

  enum class Sync { Running, Jumped, Ended };

  void setAlertThreshold(float seconds) { alertThreshold_ = seconds; }

  float time() const { return time_; }
  // Takes the playback time at once (a start or a resume) and reads it again next frame.
  void setFromAudio(int playbackMs);
  void resync() { syncFrame_ = 0; }

  bool needsAudio() const { return syncFrame_ <= 0; }
  // A sync frame: a negative playback time is the end of the song; after the first seconds a
  // read that differs from the running clock by the alert threshold or more is refused.
  Sync sync(int playbackMs);
  // Any other frame.
  void advance(float dt);
  // The frame time as the play step hands it to the skills.
  static float cappedFrameTime(float dt) { return dt > kLongFrame ? kLongFrameStep : dt; }

 private:
  static float seconds(int playbackMs) { return static_cast<float>(playbackMs) / 1000.0f; }

  float time_ = 0;
  float alertThreshold_ = 0.2f;
  int syncFrame_ = 0;
};
