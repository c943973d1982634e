/*
 * Joins byte runs of explicit length, since they hold zeros, around sizes written high byte first:
 * 1136 gives 00 00 04 70.
 */
#include "support/ImageFiles.h"

std::string pngHeader(uint32_t width, uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (const uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
  }
  return bytes + std::string("\x08\x06\0\0\0", 5);
}
