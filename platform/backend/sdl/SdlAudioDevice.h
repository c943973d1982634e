// The audio library's output on an SDL audio device: SDL's callback thread pulls the mix.
#pragma once

#include <cstdint>

#include "audio/OutputDevice.h"

namespace engine::sdl {

class SdlAudioDevice : public audio::OutputDevice {
 public:
  static constexpr int bufferFrames = 512;

  ~SdlAudioDevice() override { close(); }

  bool open(int sampleRate, audio::OutputSource* source) override;
  void close() override;
  void setPaused(bool paused) override;
  int latencyFrames() const override { return latencyFrames_; }

 private:
  static void callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  audio::OutputSource* source_ = nullptr;
  int latencyFrames_ = 0;
};

}  // namespace engine::sdl
