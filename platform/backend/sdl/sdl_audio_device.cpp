#include <SDL.h>

#include "backend/sdl/SdlAudioDevice.h"
#include "backend/sdl/SdlAudioInit.h"
#include "engine/Log.h"

namespace engine::sdl {

bool SdlAudioDevice::open(int sampleRate, audio::OutputSource* source) {
  close();
  if (!initAudioSubsystem()) return false;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = bufferFrames;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // SDL converts to whatever the hardware wants, so the mixer always sees its own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    engine::log("sdl: cannot open the audio device: %s", SDL_GetError());
    return false;
  }
  source_ = source;
  // A block handed over now is heard after the block already queued in front of it.
  latencyFrames_ = got.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  source_ = nullptr;
}

void SdlAudioDevice::setPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  device->source_->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine::sdl
