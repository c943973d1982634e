// The voices that play and their mixing into the output. Not thread-safe: the library
// serialises every call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/CueSheet.h"

namespace audio {

using PlaybackId = uint32_t;
inline constexpr PlaybackId invalidPlaybackId = 0xFFFFFFFFu;
// Callers keep 0 for "no playback yet", as the middleware's ids never are 0.
inline constexpr PlaybackId kFirstPlaybackId = 1;

struct VoiceStart {
  int player = 0;
  int64_t startMs = 0;
  float volume = 1.0f;
};

class Mixer {
 public:
  explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}

  PlaybackId start(const Cue& cue, const VoiceStart& how);
  void stop(PlaybackId id);
  void stopPlayer(int player);
  // False when no such playback plays.
  bool setPaused(PlaybackId id, bool paused);
  bool isPaused(PlaybackId id) const;
  void setPlayerPaused(int player, bool paused);

  // Position of what is heard now, from the frames the device took for this playback, plus
  // sinceRenderFrames when the playback moved on in the device's last pull (the time the
  // sound has been playing since then). nullopt once the playback has ended or was never
  // started.
  std::optional<int64_t> timeMs(PlaybackId id, int latencyFrames, int64_t sinceRenderFrames = 0) const;
  // Whether the player has a playback left, and whether one of them has reached the device.
  bool playerHasVoices(int player) const;
  bool playerIsHeard(int player) const;

  void setCategories(const std::vector<CategoryDefault>& categories);
  void clearCategories() { categoryVolumes_.clear(); }
  bool setCategoryVolume(const std::string& name, float volume);

  void render(float* out, int frames, int latencyFrames);

 private:
  struct Voice {
    PlaybackId id;
    int player;
    std::shared_ptr<const Pcm> pcm;
    std::string category;
    bool loops;
    int64_t loopStart;
    int64_t loopEnd;
    int64_t position;  // next frame of pcm to mix
    int64_t consumed;  // frames the device has taken for this voice, silence after the end included
    int64_t tailFrames;  // frames from the start to the end of the sound; only without loop
    int64_t startMs;
    float volume;
    bool paused;
    bool advanced = false;  // mixed in the last render
  };

  Voice* find(PlaybackId id);
  const Voice* find(PlaybackId id) const;
  float categoryVolume(const std::string& name) const;
  void mixVoice(Voice& voice, float* out, int frames) const;

  int sampleRate_;
  PlaybackId nextId_ = kFirstPlaybackId;
  std::vector<Voice> voices_;
  std::map<std::string, float> categoryVolumes_;
};

}  // namespace audio
