// The engine's audio engine on SDL2_mixer: every sound is a decoded chunk on a mixer channel.
#pragma once

#include <cstddef>
#include <map>
#include <string>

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
  void setVolume(int audioId, float volume) override;
  void pause(int audioId) override;
  void resume(int audioId) override;
  void stop(int audioId) override;
  void stopAll() override;
  engine::AudioState getState(int audioId) const override;

 private:
  Mix_Chunk* load(const std::string& path);
  void dropUnusedChunks();
  // The channel that plays the id now, or -1.
  int channelOf(int audioId) const;

  bool open_ = false;
  int nextId_ = 0;
  std::map<int, int> channelById_;
  std::map<std::string, Mix_Chunk*> chunks_;
  size_t chunkBytes_ = 0;
};

}  // namespace engine::sdl
