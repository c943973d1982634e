/*
 * Converts between UTF-8 and code points, replacing in both directions whatever is not a Unicode
 * scalar value. Decoding takes the length from the lead byte, gathers the payload bits and judges
 * the result at the end. Validation is built on a round trip through both conversions, so it
 * accepts exactly what the decoder accepts.
 */
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
// The smallest value each sequence length may carry; anything below is an overlong form.
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // Continuation bytes and leads from 0xF8 up cannot start a character.
  return 0;
}

bool isScalarValue(char32_t c) { return c <= kLastCodePoint && (c < kFirstSurrogate || c > kLastSurrogate); }

}  // namespace

std::u32string utf8ToUtf32(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = sequenceLength(lead);
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask drops the length bits of the lead. For E2 82 AC it is 0x0F, and c goes 0x2, 0x82,
    // 0x20AC.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next >> 6) == 0x2;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are refused like broken bytes.
    valid = valid && c >= kSmallestOfLength[length] && isScalarValue(c);
    out.push_back(valid ? c : kReplacement);
    // After a refusal only the lead is skipped, so a good character behind it survives: C3 41
    // gives U+FFFD and then A.
    i += valid ? length : 1;
  }
  return out;
}

std::string utf32ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (!isScalarValue(c)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string truncateUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte cut off; while it is a continuation byte, the cut lies inside a
  // character. C3 A9 with maxBytes 1 steps back to 0 and gives an empty string.
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// A refused byte comes back as the three bytes of U+FFFD and so differs from the input, while a
// U+FFFD properly encoded in the text returns unchanged.
bool isValidUtf8(const std::string& text) { return utf32ToUtf8(utf8ToUtf32(text)) == text; }

}  // namespace engine
