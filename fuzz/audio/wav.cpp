// Feeds arbitrary bytes to the WAV decoder, at a rate that makes it resample.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/Pcm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  audio::decodeWav(std::string_view(reinterpret_cast<const char*>(data), size), 44100);
  return 0;
}
