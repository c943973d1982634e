// UTF-8 to code points and back. Broken sequences, overlong forms, surrogates and values past
// U+10FFFF become U+FFFD (one per refused byte), so outside text never stops a label from showing.
#pragma once

#include <string>

namespace engine {

std::u32string utf8ToUtf32(const std::string& text);
std::string utf32ToUtf8(const std::u32string& text);
// Whether the text is well-formed UTF-8 (nothing would be replaced).
bool isValidUtf8(const std::string& text);
// At most maxBytes of the text, cut before a character rather than inside one.
std::string truncateUtf8(const std::string& text, size_t maxBytes);

}  // namespace engine
