/*
 * Builds a WAV in memory as one string, a 44-byte header followed by interleaved 16-bit samples,
 * and writes strings to disk byte for byte.
 */
#include "support/WavFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

// Least significant byte first whatever the host's order, as RIFF requires: 36 goes out as 24 00
// 00 00 in hex.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string makeWav(double seconds, double frequency, int sampleRate, int channels, double amplitude) {
  const auto frames = static_cast<uint32_t>(seconds * sampleRate);
  const uint32_t dataBytes = frames * channels * 2;
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: 44 of header less 8 is 36.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint16_t>(channels));
  put32(out, sampleRate);
  put32(out, sampleRate * channels * 2);
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate);
    // Each channel repeats the same sample. Keep amplitude within 1, or the product no longer fits
    // 16 bits.
    for (int c = 0; c < channels; ++c) put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
  }
  return out;
}

void writeFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}
