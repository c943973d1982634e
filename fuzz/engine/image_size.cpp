// Feeds arbitrary bytes as a picture header and as UTF-8 text (file names and labels).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ImageSize.h"
#include "engine/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)engine::readImageSize(std::vector<uint8_t>(data, data + size));
  const std::u32string text = engine::utf8ToUtf32(std::string(reinterpret_cast<const char*>(data), size));
  (void)engine::utf32ToUtf8(text);
  return 0;
}
