// The engine's audio engine: plays sound files (music, effects, voices) by id. The backend
// installs the implementation; until then a silent one answers, so nothing has to check.
#pragma once

#include <memory>
#include <string>

namespace engine {

class SoundStream;

enum class AudioState { error = -1, initializing = 0, playing = 1, paused = 2 };

class AudioEngine {
 public:
  static constexpr int invalidAudioId = -1;
  static constexpr int kDefaultStreamRate = 44100;

  static AudioEngine& getInstance();
  // Replaces the implementation; the previous one stops and is dropped.
  static void install(std::unique_ptr<AudioEngine> engine);

  virtual ~AudioEngine() = default;

  // Ids count up from 0. invalidAudioId when the file cannot be played.
  virtual int play2d(const std::string& path, bool loop, float volume) = 0;
  // Plays a stream once (a movie's sound), read at streamRate(); the id works with the calls
  // below. invalidAudioId when the engine plays no streams.
  virtual int playStream(std::shared_ptr<SoundStream> stream, float volume) {
    (void)stream, (void)volume;
    return invalidAudioId;
  }
  // The rate streams are read at: the engine's own output rate.
  virtual int streamRate() const { return kDefaultStreamRate; }
  virtual void setVolume(int audioId, float volume) = 0;
  virtual void pause(int audioId) = 0;
  virtual void resume(int audioId) = 0;
  virtual void stop(int audioId) = 0;
  virtual void stopAll() = 0;
  // error for an id that is not playing or paused (ended, stopped or never valid).
  virtual AudioState getState(int audioId) const = 0;
};

}  // namespace engine
