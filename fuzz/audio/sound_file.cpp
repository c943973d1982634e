// Feeds arbitrary bytes to the sound-file reader under both names it knows: the format check,
// the WAV decoder and FFmpeg's MP3 decoding from memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  audio::decodeSoundFile("fuzz.mp3", bytes, 44100);
  audio::decodeSoundFile("fuzz.wav", bytes, 44100);
  return 0;
}
