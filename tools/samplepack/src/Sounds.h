// The stand-in for a voice where no speech synthesiser is installed: a plain tone.
#pragma once

#include "Audio.h"

namespace sounds {

// A sine tone with short fades, mono 44,100 Hz.
music::Audio tone(double frequency, double seconds);

}  // namespace sounds
