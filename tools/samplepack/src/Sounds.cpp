/*
 * Computes a sine tone sample by sample, scaling each one by an envelope so that the tone starts
 * and ends near silence and doesn't click.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

constexpr int kRate = 44100;
constexpr double kAmplitude = 0.3 * 32767;
constexpr double kFade = 0.01;

double envelope(size_t i, size_t count) {
  const auto fade = static_cast<size_t>(kFade * kRate);
  // The fade is 441 samples long: sample 0 gets 0, sample 220 about 0.5, and a tone under 882
  // samples never reaches full level.
  return std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
}

}  // namespace

music::Audio tone(double frequency, double seconds) {
  music::Audio audio;
  audio.rate = kRate;
  const auto count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count; ++i) {
    audio.samples.push_back(static_cast<int16_t>(kAmplitude * envelope(i, count) * std::sin(2 * M_PI * frequency * i / kRate)));
  }
  return audio;
}

}  // namespace sounds
