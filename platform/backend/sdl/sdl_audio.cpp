#include "audio/Library.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlAudioDevice.h"
#include "backend/sdl/SdlAudioEngine.h"

namespace engine::sdl {

void installAudio() {
  audio::Library::setDeviceFactory([] { return std::make_unique<SdlAudioDevice>(); });
  auto mixer = std::make_unique<SdlAudioEngine>();
  // Without a mixer the silent engine answers, so callers never check.
  AudioEngine::install(mixer->isOpen() ? std::move(mixer) : nullptr);
}

}  // namespace engine::sdl
