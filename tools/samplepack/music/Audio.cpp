/*
 * Turns samples in memory into the bytes of a WAV or MP3 file, and WAV bytes back into samples.
 * fileFor picks the encoder by the name's ending, and both encoders build the whole file in a
 * string that they return. readWavMono goes the other way, through the audio decoder. The
 * functions share no state: mp3File opens its own LAME encoder on each call and closes it on every
 * return.
 */
#include "Audio.h"

#include <lame/lame.h>

#include <memory>

#include "audio/Pcm.h"

namespace music {
namespace {

constexpr int kMp3Kbps = 128;
// LAME's quality scale, 0 best and slowest; 5 is its own default for fast encoding.
constexpr int kMp3Quality = 5;

// Least significant byte first, as RIFF wants it: 36 becomes the bytes 24 00 00 00 in hex.
void put32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value));
  out.push_back(static_cast<char>(value >> 8));
}

using Lame = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

}  // namespace

std::string wavFile(const Audio& audio) {
  std::string out;
  const auto dataSize = static_cast<uint32_t>(audio.samples.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own 8 bytes: the header is 44 bytes long, so 36 of them and the
  // samples follow this field.
  put32(out, 36 + dataSize);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<uint16_t>(audio.channels));
  put32(out, static_cast<uint32_t>(audio.rate));
  // Bytes a second, then bytes a frame: 44,100 Hz in stereo gives 176,400 and 4.
  put32(out, static_cast<uint32_t>(audio.rate * audio.channels * 2));
  put16(out, static_cast<uint16_t>(audio.channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, dataSize);
  // Written in place: minutes of song audio are millions of samples.
  const size_t start = out.size();
  out.resize(start + dataSize);
  for (size_t i = 0; i < audio.samples.size(); ++i) {
    const auto value = static_cast<uint16_t>(audio.samples[i]);
    out[start + 2 * i] = static_cast<char>(value);
    out[start + 2 * i + 1] = static_cast<char>(value >> 8);
  }
  return out;
}

std::optional<Audio> readWavMono(std::string_view bytes, int rate) {
  const auto pcm = audio::decodeWav(bytes, rate);
  if (!pcm) return std::nullopt;
  Audio mono{std::vector<int16_t>(static_cast<size_t>(pcm->frames())), 1, rate};
  // The decoded samples are read as left-right pairs, so index 2 * i is the left one of frame i.
  for (size_t i = 0; i < mono.samples.size(); ++i) mono.samples[i] = pcm->samples[2 * i];
  return mono;
}

// The channel count must be 1 or 2: it divides the sample count, and a count other than 1 is read
// as pairs.
std::string mp3File(const Audio& audio) {
  const Lame lame(lame_init(), &lame_close);
  if (!lame) return {};
  lame_set_num_channels(lame.get(), audio.channels);
  lame_set_in_samplerate(lame.get(), audio.rate);
  lame_set_out_samplerate(lame.get(), audio.rate);
  lame_set_mode(lame.get(), audio.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame.get(), kMp3Kbps);
  lame_set_quality(lame.get(), kMp3Quality);
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) return {};
  const int frames = static_cast<int>(audio.samples.size() / audio.channels);
  // LAME's own bound for its output: 1.25 times the samples and 7,200 bytes, and 7,200 more for the flush.
  std::string out(static_cast<size_t>(frames) * 5 / 4 + 2 * 7200, '\0');
  auto* buffer = reinterpret_cast<unsigned char*>(out.data());
  std::vector<int16_t> left(static_cast<size_t>(frames)), right;
  if (audio.channels == 1) {
    left = audio.samples;
  } else {
    right.resize(left.size());
    for (int i = 0; i < frames; ++i) {
      left[i] = audio.samples[2 * i];
      right[i] = audio.samples[2 * i + 1];
    }
  }
  const int written = lame_encode_buffer(lame.get(), left.data(), right.empty() ? nullptr : right.data(), frames, buffer,
                                         static_cast<int>(out.size()));
  if (written < 0) return {};
  // The flush appends the frames LAME still holds, so it writes behind the bytes already there and
  // gets just the room that is left.
  const int flushed = lame_encode_flush(lame.get(), buffer + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) return {};
  out.resize(static_cast<size_t>(written + flushed));
  // The first frame was kept free for the tag, which only now knows the length.
  unsigned char tag[2880];
  const size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
  if (tagSize == 0 || tagSize > out.size()) return {};
  std::copy(tag, tag + tagSize, out.begin());
  return out;
}

std::string fileFor(const std::string& name, const Audio& audio) {
  // The ending is compared with its case: "a.MP3" gets a WAV file.
  return name.ends_with(".mp3") ? mp3File(audio) : wavFile(audio);
}

}  // namespace music
