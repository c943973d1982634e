#include "audio/SoundFile.h"

#include "engine/Log.h"
#include "engine/SoundTrack.h"

namespace audio {
namespace {

constexpr size_t kId3HeaderBytes = 10;
constexpr uint8_t kId3FooterFlag = 0x10;

// An MPEG audio layer III frame header: the sync bits, a known version, layer III, a bit
// rate and a sample rate that are not the reserved values.
bool isMp3Frame(std::string_view bytes, size_t at) {
  if (bytes.size() < at + 4) return false;
  const auto b = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
  const int version = (b(1) >> 3) & 3;
  const int layer = (b(1) >> 1) & 3;
  const int bitrate = b(2) >> 4;
  const int rate = (b(2) >> 2) & 3;
  return b(0) == 0xFF && (b(1) & 0xE0) == 0xE0 && version != 1 && layer == 1 && bitrate != 0 && bitrate != 15 && rate != 3;
}

// Where the audio starts after an ID3v2 tag (whose size is written 7 bits a byte).
size_t afterId3(std::string_view bytes) {
  if (bytes.size() < kId3HeaderBytes || bytes.substr(0, 3) != "ID3") return 0;
  size_t size = 0;
  for (size_t i = 6; i < kId3HeaderBytes; ++i) size = (size << 7) | (static_cast<uint8_t>(bytes[i]) & 0x7F);
  const bool footer = static_cast<uint8_t>(bytes[5]) & kId3FooterFlag;
  return kId3HeaderBytes + size + (footer ? kId3HeaderBytes : 0);
}

SoundFormat formatOfName(const std::string& name) {
  if (name.ends_with(".wav")) return SoundFormat::wav;
  if (name.ends_with(".mp3")) return SoundFormat::mp3;
  return SoundFormat::unknown;
}

const char* nameOf(SoundFormat format) { return format == SoundFormat::wav ? "WAV" : "MP3"; }

}  // namespace

SoundFormat formatOf(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return SoundFormat::wav;
  const size_t start = afterId3(bytes);
  // A tag with nothing after it (a cut file) still makes the file an MP3, one that holds no sound.
  if ((start > 0 && start >= bytes.size()) || isMp3Frame(bytes, start)) return SoundFormat::mp3;
  return SoundFormat::unknown;
}

std::optional<Pcm> decodeMp3(std::string_view bytes, int sampleRate) {
  std::string error;
  auto samples = engine::decodeSoundTrack(bytes, "mp3", sampleRate, error);
  if (!samples) return std::nullopt;
  return Pcm{std::move(*samples)};
}

std::optional<Pcm> decodeSoundFile(const std::string& name, std::string_view bytes, int sampleRate) {
  const SoundFormat named = formatOfName(name);
  const SoundFormat held = formatOf(bytes);
  if (named != SoundFormat::unknown && named != held) {
    engine::log("audio: %s is not %s data", name.c_str(), nameOf(named));
    return std::nullopt;
  }
  if (held == SoundFormat::unknown) {
    engine::log("audio: %s is neither WAV nor MP3 data", name.c_str());
    return std::nullopt;
  }
  auto pcm = held == SoundFormat::wav ? decodeWav(bytes, sampleRate) : decodeMp3(bytes, sampleRate);
  if (!pcm) engine::log("audio: cannot decode %s", name.c_str());
  return pcm;
}

}  // namespace audio
