/*
 * Brings up SDL audio, falling back to the dummy driver when start-up fails or no device is
 * listed.
 */
#include <SDL.h>

#include <cstdlib>

#include "backend/sdl/SdlAudioInit.h"
#include "engine/Log.h"

namespace engine::sdl {

bool initAudioSubsystem() {
  if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
  // A count of -1 means SDL cannot list devices, so only 0 is refused.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SDL_GetNumAudioDevices(0) != 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  engine::log("sdl: no sound device (%s); using the dummy audio driver", SDL_GetError());
  // Must precede the second init, which reads it to pick the driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  engine::log("sdl: audio unavailable: %s", SDL_GetError());
  return false;
}

}  // namespace engine::sdl
