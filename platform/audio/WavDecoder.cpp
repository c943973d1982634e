// Reads RIFF/WAVE chunk by chunk; every length is checked against what is left, because
// cue-sheet audio comes from downloaded archives.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/Pcm.h"

namespace audio {
namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
// The real tag of such a chunk sits further in, at byte 24, and readFormat puts it in this one's
// place before checking anything else.
constexpr uint16_t formatExtensible = 0xFFFE;
// Outside these a file is broken or hostile: a tiny rate would blow a short file up to
// gigabytes when resampled.
constexpr uint32_t minRate = 8000;
constexpr uint32_t maxRate = 192000;

struct WavFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

// Built byte by byte, so neither the host's byte order nor the alignment of p matters. The top
// byte is widened to unsigned first, because shifting an int by 24 could reach its sign bit. The
// caller must know that four bytes are there.
uint32_t le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}

uint16_t le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

std::optional<WavFormat> readFormat(std::string_view chunk) {
  if (chunk.size() < 16) return std::nullopt;
  WavFormat f{le16(chunk.data()), le16(chunk.data() + 2), le32(chunk.data() + 4), le16(chunk.data() + 14)};
  // Reading the inner tag touches bytes 24 and 25, hence 26. A shorter chunk keeps the extensible
  // tag and is refused below.
  if (f.tag == formatExtensible && chunk.size() >= 26) f.tag = le16(chunk.data() + 24);
  const bool pcm16 = f.tag == formatPcm && f.bits == 16;
  const bool float32 = f.tag == formatFloat && f.bits == 32;
  if (!(pcm16 || float32) || f.channels < 1 || f.channels > 2 || f.rate < minRate || f.rate > maxRate) {
    return std::nullopt;
  }
  return f;
}

// The index counts single samples, not frames: callers pass frame * channels + channel.
float sampleAt(const WavFormat& f, const char* data, size_t index) {
  if (f.bits == 16) return static_cast<int16_t>(le16(data + index * 2)) / 32768.0f;
  const uint32_t bits = le32(data + index * 4);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  // A NaN would pass through the clamp in toInt16 and reach lround, which has no defined result
  // for it.
  return std::isfinite(value) ? value : 0.0f;
}

int16_t toInt16(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

Pcm resample(const WavFormat& f, std::string_view data, int sampleRate) {
  const size_t frameBytes = f.channels * (f.bits / 8);
  const size_t inFrames = data.size() / frameBytes;
  const double step = static_cast<double>(f.rate) / sampleRate;
  // Zero frames are handled apart because inFrames - 1 is unsigned and would wrap around.
  const size_t outFrames = inFrames == 0 ? 0 : static_cast<size_t>(std::floor((inFrames - 1) / step)) + 1;
  Pcm pcm;
  pcm.samples.resize(outFrames * 2);
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = i * step;
    const size_t a = static_cast<size_t>(pos);
    const size_t b = std::min(a + 1, inFrames - 1);
    const float t = static_cast<float>(pos - a);
    for (int c = 0; c < 2; ++c) {
      // Mono has only channel 0, so both output sides read it.
      const int src = std::min<int>(c, f.channels - 1);
      const float va = sampleAt(f, data.data(), a * f.channels + src);
      const float vb = sampleAt(f, data.data(), b * f.channels + src);
      pcm.samples[i * 2 + c] = toInt16(va + (vb - va) * t);
    }
  }
  return pcm;
}

}  // namespace

std::optional<Pcm> decodeWav(std::string_view bytes, int sampleRate) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<WavFormat> format;
  size_t at = 12;
  // The pad byte after an odd-sized chunk may be the last byte of a cut file, or past it.
  while (at <= bytes.size() && bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const size_t size = le32(bytes.data() + at + 4);
    at += 8;
    // A chunk that claims more than is left is cut to what is there, so a truncated data chunk
    // still plays as far as it goes.
    const size_t available = std::min(size, bytes.size() - at);
    const std::string_view body = bytes.substr(at, available);
    if (id == "fmt ") format = readFormat(body);
    if (id == "data") {
      if (!format) return std::nullopt;
      return resample(*format, body, sampleRate);
    }
    if (available < size) break;
    // Chunks start on even offsets: a size of 5 moves on by 6.
    at += size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace audio
