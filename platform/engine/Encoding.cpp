#include "engine/Encoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace engine {
namespace {

constexpr char kLowerDigits[] = "0123456789abcdef";

struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};

}  // namespace

std::string toHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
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

std::optional<std::vector<uint8_t>> fromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes(text.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = hexDigitValue(text[2 * i]);
    const int low = hexDigitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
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
    if (escaped) out += escaped.get();
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    size_t size = std::min(kPiece, text.size() - at);
    // A piece never ends inside a "%XX" group.
    while (at + size < text.size() && size > 2 && (text[at + size - 1] == '%' || text[at + size - 2] == '%')) --size;
    int length = 0;
    const std::unique_ptr<char, CurlFree> plain(
        curl_easy_unescape(nullptr, text.data() + at, static_cast<int>(size), &length));
    if (plain) out.append(plain.get(), static_cast<size_t>(length));
    at += size;
  }
  return out;
}

}  // namespace engine
