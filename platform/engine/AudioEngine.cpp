#include "engine/AudioEngine.h"

namespace engine {
namespace {

class SilentAudioEngine : public AudioEngine {
 public:
  int play2d(const std::string&, bool, float) override { return invalidAudioId; }
  void setVolume(int, float) override {}
  void pause(int) override {}
  void resume(int) override {}
  void stop(int) override {}
  void stopAll() override {}
  AudioState getState(int) const override { return AudioState::error; }
};

std::unique_ptr<AudioEngine>& current() {
  static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudioEngine>();
  return engine;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() { return *current(); }

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
  // The outgoing engine is stopped while it still exists. Assignment then destroys it, so
  // references from getInstance don't outlive an install; null brings the silent engine back.
  current()->stopAll();
  current() = engine ? std::move(engine) : std::make_unique<SilentAudioEngine>();
}

}  // namespace engine
