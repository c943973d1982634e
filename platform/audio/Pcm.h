// Decoded sound: interleaved 16-bit stereo at the mixer's rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace audio {

struct Pcm {
  std::vector<int16_t> samples;
  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// RIFF/WAVE with 16-bit integer or 32-bit float samples, mono or stereo, any rate;
// resampled linearly to sampleRate. nullopt for anything else or a truncated file.
std::optional<Pcm> decodeWav(std::string_view bytes, int sampleRate);

}  // namespace audio
