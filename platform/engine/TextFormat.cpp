/*
 * Formats in two passes, the first only measuring; an empty result or a formatting error gives an
 * empty string.
 */
#include "engine/TextFormat.h"

#include <cstdio>

namespace engine {

std::string formatTextV(const char* pattern, va_list args) {
  // Measuring uses up a va_list, so it works on a copy and leaves args for the second pass.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, pattern, measure);
  va_end(measure);
  if (length <= 0) {
    return {};
  }
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, pattern, args);
  return text;
}

std::string formatText(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  std::string text = formatTextV(pattern, args);
  va_end(args);
  return text;
}

}  // namespace engine
