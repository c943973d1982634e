/*
 * Parses the bytes as PNG and then as JPEG, each parser checking its own signature, and gives
 * nullopt for another format, a header cut short or a zero side.
 */
#include "engine/ImageSize.h"

#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t bigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

std::optional<Size> pngSize(const std::vector<uint8_t>& b) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover every read below, since the height field takes bytes 20 to 23.
  if (b.size() < 24 || std::memcmp(b.data(), kSignature, sizeof kSignature) != 0 ||
      std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  const uint32_t width = bigEndian32(b.data() + 16);
  const uint32_t height = bigEndian32(b.data() + 20);
  if (width == 0 || height == 0) return std::nullopt;
  return Size(static_cast<float>(width), static_cast<float>(height));
}

bool isStartOfFrame(uint8_t marker) {
  // C4, C8 and CC lie in the same range but do not start a frame, so their segments carry no size.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<Size> jpegSize(const std::vector<uint8_t>& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  size_t i = 2;
  while (i + 9 < b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const uint8_t marker = b[i + 1];
    if (isStartOfFrame(marker)) {
      const uint16_t height = bigEndian16(b.data() + i + 5);
      const uint16_t width = bigEndian16(b.data() + i + 7);
      if (width == 0 || height == 0) return std::nullopt;
      return Size(width, height);
    }
    // The length counts its own two bytes but not the two of the marker: from i = 2, a segment of
    // length 16 leads to i = 20.
    i += 2 + bigEndian16(b.data() + i + 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Size> readImageSize(const std::vector<uint8_t>& bytes) {
  if (auto size = pngSize(bytes)) return size;
  return jpegSize(bytes);
}

}  // namespace engine
