/*
 * Turns bytes into hex text or percent-encoded text and back. Hex decoding has one core,
 * decodeHex, which fromHex wraps with a length check and a buffer of its own. Where SSE2 is
 * available it takes 32 digits at a time and leaves the rest to a table-driven loop.
 * Percent-encoding is done by libcurl, fed in bounded pieces whose results are joined.
 */
#include "engine/Encoding.h"

#include <curl/curl.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace engine {
namespace {

constexpr char kLowerDigits[] = "0123456789abcdef";
// Real nibbles are at most 0x0f, so this bit stays clear for them and can be gathered with OR over
// a whole run.
constexpr uint8_t kNotHex = 0x80;

constexpr std::array<uint8_t, 256> kNibbles = [] {
  std::array<uint8_t, 256> nibbles{};
  nibbles.fill(kNotHex);
  for (int c = 0; c < 10; ++c) nibbles['0' + c] = static_cast<uint8_t>(c);
  for (int c = 0; c < 6; ++c) nibbles['a' + c] = nibbles['A' + c] = static_cast<uint8_t>(10 + c);
  return nibbles;
}();

bool decodeHexOneByOne(const uint8_t* digits, size_t bytes, uint8_t* out) {
  uint8_t seen = 0;
  for (size_t i = 0; i < bytes; ++i) {
    const uint8_t high = kNibbles[digits[2 * i]];
    const uint8_t low = kNibbles[digits[2 * i + 1]];
    // The marks are collected here and tested once after the loop, so a bad digit does not stop
    // the writing to out.
    seen |= high | low;
    out[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return (seen & kNotHex) == 0;
}

#if defined(__SSE2__)
// Sixteen digits as their nibble values; false when any of them is not hex.
bool nibblesOf(__m128i digits, __m128i& nibbles) {
  const __m128i digit = _mm_sub_epi8(digits, _mm_set1_epi8('0'));
  // Setting bit 0x20 folds 'A' onto 'a'. The subtractions wrap, so a byte below the range becomes
  // a large unsigned value and fails the bound: '/' minus '0' is 0xff, which is above 9.
  const __m128i letter = _mm_sub_epi8(_mm_or_si128(digits, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  // Unsigned "at most": a byte equals its minimum with the bound.
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
  const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
  nibbles = _mm_or_si128(_mm_and_si128(isDigit, digit),
                         _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
  return _mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)) == 0xffff;
}

// Eight bytes from sixteen nibbles, one in the low half of each 16-bit lane.
__m128i bytesOf(__m128i nibbles) {
  // The first digit of a pair is the low byte of its lane: "3f" arrives as 0x0f03 and gives 0x30 |
  // 0x0f = 0x3f.
  const __m128i high = _mm_slli_epi16(_mm_and_si128(nibbles, _mm_set1_epi16(0x00ff)), 4);
  return _mm_or_si128(high, _mm_srli_epi16(nibbles, 8));
}
#endif

struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};

}  // namespace

std::string toHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xff would otherwise shift to a negative index.
    const auto byte = static_cast<unsigned char>(c);
    hex.push_back(kLowerDigits[byte >> 4]);
    hex.push_back(kLowerDigits[byte & 0x0f]);
  }
  return hex;
}

std::string toHex(const std::vector<uint8_t>& bytes) {
  return toHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool decodeHex(std::string_view hex, uint8_t* out) {
  const auto* digits = reinterpret_cast<const uint8_t*>(hex.data());
  size_t bytes = hex.size() / 2;
#if defined(__SSE2__)
  constexpr size_t kBlock = 16;
  // For example, 70 digits are 35 bytes: two blocks here, then 3 bytes for the one-by-one loop.
  for (; bytes >= kBlock; bytes -= kBlock, digits += 2 * kBlock, out += kBlock) {
    __m128i first;
    __m128i second;
    if (!nibblesOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits)), first) ||
        !nibblesOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + kBlock)), second)) {
      return false;
    }
    // Each lane holds at most 0xff, so the saturating pack changes no value.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(bytesOf(first), bytesOf(second)));
  }
#endif
  return decodeHexOneByOne(digits, bytes, out);
}

std::optional<std::vector<uint8_t>> fromHex(std::string_view text) {
  // decodeHex would pass over a last odd digit, so the length is checked first. Empty text is
  // valid and gives an empty vector.
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes(text.size() / 2);
  if (!decodeHex(text, bytes.data())) return std::nullopt;
  return bytes;
}

// libcurl's codec takes an int length, so a longer text goes through in pieces.
constexpr size_t kPiece = INT_MAX / 4;

std::string percentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size(); at += kPiece) {
    const std::string_view piece = text.substr(at, kPiece);
    const std::unique_ptr<char, CurlFree> escaped(
        curl_easy_escape(nullptr, piece.data(), static_cast<int>(piece.size())));
    // The result can be appended as a C string, because a zero byte in the text has become "%00".
    if (escaped) out += escaped.get();
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    // The shrinking below stops at two characters, so each pass still moves forward.
    size_t size = std::min(kPiece, text.size() - at);
    // A piece never ends inside a "%XX" group.
    while (at + size < text.size() && size > 2 && (text[at + size - 1] == '%' || text[at + size - 2] == '%')) --size;
    // The decoded length is needed because "%00" puts a zero byte inside the result.
    int length = 0;
    const std::unique_ptr<char, CurlFree> plain(
        curl_easy_unescape(nullptr, text.data() + at, static_cast<int>(size), &length));
    if (plain) out.append(plain.get(), static_cast<size_t>(length));
    at += size;
  }
  return out;
}

}  // namespace engine
