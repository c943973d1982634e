#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sounds {

namespace {

constexpr int kRate = kSampleRate;
constexpr double kAmplitude = 0.3 * 32767;
constexpr double kFade = 0.01;
constexpr double kFullScale = 32767;
constexpr double kBedAmplitude = 0.06;
constexpr double kClickAmplitude = 0.7;
constexpr double kClickFrequency = 3000;
constexpr double kClickSeconds = 0.008;
constexpr double kClickDecaySeconds = 0.0012;
constexpr double kMelodyNoteSeconds = 0.25;
constexpr double kMelodySteps[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};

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
  // Written in place: minutes of song audio are millions of samples.
  const size_t start = out.size();
  out.resize(start + dataSize);
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto value = static_cast<uint16_t>(samples[i]);
    out[start + 2 * i] = static_cast<uint8_t>(value);
    out[start + 2 * i + 1] = static_cast<uint8_t>(value >> 8);
  }
  return out;
}

double envelope(size_t i, size_t count) {
  const size_t fade = static_cast<size_t>(kFade * kRate);
  return std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
}

void appendNote(std::vector<int16_t>& samples, double frequency, double seconds) {
  const size_t count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count; ++i) {
    samples.push_back(static_cast<int16_t>(kAmplitude * envelope(i, count) * std::sin(2 * M_PI * frequency * i / kRate)));
  }
}

// The melody, quietly, as mix levels of full scale.
std::vector<float> melodyBed(double baseFrequency, size_t count) {
  std::vector<float> mix(count);
  const size_t noteLength = static_cast<size_t>(kMelodyNoteSeconds * kRate);
  for (size_t i = 0; i < count; ++i) {
    const double frequency = baseFrequency * kMelodySteps[(i / noteLength) % 6];
    mix[i] = static_cast<float>(kBedAmplitude * envelope(i % noteLength, noteLength) *
                                std::sin(2 * M_PI * frequency * static_cast<double>(i % noteLength) / kRate));
  }
  return mix;
}

// A high tone at its loudest on the first sample, gone within a few ms.
void addClick(std::vector<float>& mix, size_t start) {
  const size_t count = static_cast<size_t>(kClickSeconds * kRate);
  for (size_t i = 0; i < count && start + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    mix[start + i] += static_cast<float>(kClickAmplitude * std::exp(-t / kClickDecaySeconds) *
                                         std::cos(2 * M_PI * kClickFrequency * t));
  }
}

}  // namespace

std::vector<uint8_t> tone(double frequency, double seconds) {
  std::vector<int16_t> samples;
  appendNote(samples, frequency, seconds);
  return wav(samples);
}

std::vector<uint8_t> melody(double baseFrequency, double seconds) {
  std::vector<int16_t> samples;
  for (int note = 0; note * kMelodyNoteSeconds < seconds; ++note) {
    appendNote(samples, baseFrequency * kMelodySteps[note % 6], kMelodyNoteSeconds);
  }
  return wav(samples);
}

std::vector<uint8_t> clickTrack(double baseFrequency, double seconds, const std::vector<double>& clickSeconds) {
  std::vector<float> mix = melodyBed(baseFrequency, static_cast<size_t>(std::ceil(seconds * kRate)));
  for (const double at : clickSeconds) {
    if (at >= 0) addClick(mix, static_cast<size_t>(std::lround(at * kRate)));
  }
  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](float level) {
    return static_cast<int16_t>(std::lround(std::clamp(static_cast<double>(level), -1.0, 1.0) * kFullScale));
  });
  return wav(samples);
}

}  // namespace sounds
