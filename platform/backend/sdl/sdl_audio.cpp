#include <SDL.h>

#include <cstring>

#include "audio/Library.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlAudioDevice.h"
#include "backend/sdl/SdlAudioEngine.h"
#include "backend/sdl/SdlAudioInit.h"
#include "engine/Log.h"

namespace engine::sdl {
namespace {

// The dummy driver opens one output device at most, and nothing is heard on it: the
// audio library's device, whose consumed frames clock the songs, gets it.
bool hasOneSilentDevice() {
  const char* driver = initAudioSubsystem() ? SDL_GetCurrentAudioDriver() : nullptr;
  return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

void installAudio() {
  audio::Library::setDeviceFactory([] { return std::make_unique<SdlAudioDevice>(); });
  if (hasOneSilentDevice()) {
    engine::log("sdl: no sound device; music and effects are silent");
    AudioEngine::install(nullptr);
    return;
  }
  auto mixer = std::make_unique<SdlAudioEngine>();
  // Without a mixer the silent engine answers, so callers never check.
  AudioEngine::install(mixer->isOpen() ? std::move(mixer) : nullptr);
}

}  // namespace engine::sdl
