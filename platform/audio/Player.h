// A player: the settings of its next start (cue, start time, volume, priority) and the
// playbacks it has started.
#pragma once

#include <cstdint>
#include <string>

#include "audio/Library.h"

namespace audio {

class Player {
 public:
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void setCueName(const std::string& name);
  void setCueId(int id);
  void setStartTime(int64_t ms);
  void setVolume(float volume);
  void setVoicePriority(int priority) { priority_ = priority; }
  int voicePriority() const { return priority_; }

  // invalidPlaybackId when no loaded sheet has the cue.
  PlaybackId start();
  void stop();
  // Pauses or un-pauses every playback of this player.
  void pause(bool paused);
  PlayerStatus status() const;

 private:
  friend class Library;
  Player(Library& library, int id) : library_(library), id_(id) {}

  Library& library_;
  int id_;
  int priority_ = 0;
};

}  // namespace audio
