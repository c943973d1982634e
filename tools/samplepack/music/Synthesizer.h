// Synthesizer: renders a score with FluidSynth and a General MIDI sound font from Debian.
// Every note starts on the 64-sample block nearest its tick (within 0.73 ms at 44,100 Hz),
// so the audio keeps the score's timing to the millisecond.
#pragma once

#include <optional>
#include <string>

#include "Audio.h"
#include "Score.h"

namespace music {

// The sound font the pack renders with: the first of Debian's General MIDI fonts that is
// installed; empty when there is none.
std::string soundFontPath();

// seconds of the score from tick 0, at the rate, mono or stereo, its loudest sample at
// peak (of full scale). nullopt when FluidSynth or the sound font cannot be loaded.
std::optional<Audio> render(const Score& score, double seconds, int channels, const std::string& soundFont,
                            double peak = 0.8, int rate = 44100);

}  // namespace music
