// Hex text and percent-encoding of bytes: the one place each is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Two lower-case hex digits per byte.
std::string toHex(std::string_view bytes);
std::string toHex(const std::vector<uint8_t>& bytes);
// Two digits per byte, either case; nullopt on an odd length or any other character.
std::optional<std::vector<uint8_t>> fromHex(std::string_view text);
// The same into out, which takes hex.size() / 2 bytes (a last odd digit is not read);
// false when any digit is not hex, with out then partly written.
bool decodeHex(std::string_view hex, uint8_t* out);
// 0 to 15; -1 for a character that is not a hex digit.
int hexDigitValue(char c);

// Every byte but A-Z, a-z, 0-9 and "-._~" becomes "%" and two upper-case hex digits.
std::string percentEncode(std::string_view text);
// Each "%" followed by two hex digits becomes that byte; everything else is kept as it is.
std::string percentDecode(std::string_view text);

}  // namespace engine
