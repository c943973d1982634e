// Sound on SDL: the audio library plays into an SDL audio device and the engine's audio
// engine is SDL2_mixer, both on the dummy driver when the machine has no sound device.
#pragma once

namespace engine::sdl {

void installAudio();

}  // namespace engine::sdl
