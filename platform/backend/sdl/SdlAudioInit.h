// Starts SDL's audio subsystem, on the dummy driver when the machine has no sound device
// (CI, containers), so that playback still runs and is clocked by consumed frames.
#pragma once

namespace engine::sdl {

bool initAudioSubsystem();

}  // namespace engine::sdl
