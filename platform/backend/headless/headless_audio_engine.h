// An audio engine that plays nothing and remembers everything: which file (or stream) each id
// plays, with what loop flag and volume, and whether it is playing, paused or stopped. A file
// that does not exist gets the invalid id, as with a real engine. Streams are never read, so
// their clocks stand still.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

namespace engine::headless {

class RecordingAudioEngine : public engine::AudioEngine {
 public:
  struct Sound {
    int id = invalidAudioId;
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    engine::AudioState state = engine::AudioState::playing;
    // What playStream was given; null for a file.
    std::shared_ptr<engine::SoundStream> stream;
  };

  int play2d(const std::string& path, bool loop, float volume) override;
  int playStream(std::shared_ptr<engine::SoundStream> stream, float volume) override;
  void setVolume(int audioId, float volume) override;
  void pause(int audioId) override;
  void resume(int audioId) override;
  void stop(int audioId) override;
  void stopAll() override;
  engine::AudioState getState(int audioId) const override;

  // Every play in order, stopped ones included.
  const std::vector<Sound>& plays() const { return plays_; }
  const Sound* find(int audioId) const;

 private:
  Sound* findLive(int audioId);
  std::vector<Sound> plays_;
  int nextId_ = 0;
};

}  // namespace engine::headless
