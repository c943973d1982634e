// The engine's audio engine on SDL2_mixer: every sound is a chunk on a mixer channel, decoded
// by the audio library (WAV or MP3, as its name says). A stream plays on a channel of its own
// whose silent loop it overwrites as the mixer pulls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudioEngine : public engine::AudioEngine {
 public:
  static constexpr int channelCount = 32;

  SdlAudioEngine();
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  // False when SDL's audio could not be opened; every play then gives the invalid id.
  bool isOpen() const { return open_; }

  int play2d(const std::string& path, bool loop, float volume) override;
  int playStream(std::shared_ptr<engine::SoundStream> stream, float volume) override;
  int streamRate() const override;
  void setVolume(int audioId, float volume) override;
  void pause(int audioId) override;
  void resume(int audioId) override;
  void stop(int audioId) override;
  void stopAll() override;
  engine::AudioState getState(int audioId) const override;

 private:
  // A decoded sound and the mixer's chunk over its samples.
  struct Chunk {
    std::vector<int16_t> samples;
    Mix_Chunk* mix = nullptr;
  };

  Mix_Chunk* load(const std::string& path);
  void dropUnusedChunks();
  // The channel that plays the id now, or -1.
  int channelOf(int audioId) const;
  // Starts the chunk on a free channel and gives it an id; invalidAudioId when none is free.
  int start(Mix_Chunk* chunk, bool loop, float volume);

  bool open_ = false;
  int nextId_ = 0;
  std::map<int, int> channelById_;
  std::map<std::string, Chunk> chunks_;
  size_t chunkBytes_ = 0;
  std::vector<int16_t> silence_;
  Mix_Chunk* silentLoop_ = nullptr;
};

}  // namespace engine::sdl
