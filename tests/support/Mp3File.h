// Real MP3 files for audio tests, encoded with the pack's own encoder (LAME): a tone or
// silence, mono. Binaries that include this link vl_pack_music.
#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "Audio.h"

// frequency 0 gives silence; the tone may start after a silent lead.
inline std::string makeMp3(double seconds, double frequency, int sampleRate = 44100, double lead = 0,
                           double amplitude = 0.5) {
  music::Audio audio{{}, 1, sampleRate};
  const auto frames = static_cast<int>(seconds * sampleRate);
  const auto silent = static_cast<int>(lead * sampleRate);
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i - silent) / sampleRate;
    const double value = i < silent ? 0 : amplitude * std::sin(2 * std::numbers::pi * frequency * t);
    audio.samples.push_back(static_cast<int16_t>(std::lround(value * 32767)));
  }
  return music::mp3File(audio);
}
