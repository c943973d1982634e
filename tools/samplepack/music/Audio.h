// Audio: interleaved 16-bit samples with their channel count and rate, and the files the pack
// writes them as: WAV for the cue sheets, MP3 (LAME's library) for the ".mp3" names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace music {

struct Audio {
  std::vector<int16_t> samples;
  int channels = 1;
  int rate = 44100;
  double seconds() const { return channels * rate == 0 ? 0 : static_cast<double>(samples.size()) / (channels * rate); }
};

// A RIFF/WAVE file of 16-bit PCM.
std::string wavFile(const Audio& audio);
// A WAV file read as the engine reads it, resampled to the rate, its first channel only.
std::optional<Audio> readWavMono(std::string_view bytes, int rate);
// An MP3 file at the audio's rate, with the LAME tag that tells decoders the encoder's delay
// and padding, so the decoded sound starts and ends where the samples do. Empty on failure.
std::string mp3File(const Audio& audio);
// The file for a name: MP3 for ".mp3", WAV for anything else.
std::string fileFor(const std::string& name, const Audio& audio);

}  // namespace music
