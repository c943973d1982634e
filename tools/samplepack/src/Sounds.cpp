#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sounds {

namespace {

constexpr int kRate = 44100;
constexpr double kAmplitude = 0.3 * 32767;
constexpr double kFade = 0.01;

void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (const char* c = tag; *c; ++c) out.push_back(static_cast<uint8_t>(*c));
}

void put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

std::vector<uint8_t> wav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  putTag(out, "RIFF");
  put32(out, 36 + dataSize);
  putTag(out, "WAVEfmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataSize);
  for (const int16_t sample : samples) put16(out, static_cast<uint16_t>(sample));
  return out;
}

void appendNote(std::vector<int16_t>& samples, double frequency, double seconds) {
  const size_t count = static_cast<size_t>(seconds * kRate);
  const size_t fade = static_cast<size_t>(kFade * kRate);
  for (size_t i = 0; i < count; ++i) {
    const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
    samples.push_back(static_cast<int16_t>(kAmplitude * envelope * std::sin(2 * M_PI * frequency * i / kRate)));
  }
}

}  // namespace

std::vector<uint8_t> tone(double frequency, double seconds) {
  std::vector<int16_t> samples;
  appendNote(samples, frequency, seconds);
  return wav(samples);
}

std::vector<uint8_t> melody(double baseFrequency, double seconds) {
  static constexpr double kSteps[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};
  constexpr double kNote = 0.25;
  std::vector<int16_t> samples;
  for (int note = 0; note * kNote < seconds; ++note) appendNote(samples, baseFrequency * kSteps[note % 6], kNote);
  return wav(samples);
}

}  // namespace sounds
