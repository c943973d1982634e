/*
 * Checks the hex and percent conversions in both directions, using tables and full sweeps of byte
 * values. The two decoders treat bad input differently: fromHex gives no result at all, while
 * percentDecode keeps a malformed group as it stands and goes on.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/Encoding.h"

using engine::fromHex;
using engine::percentDecode;
using engine::percentEncode;
using engine::toHex;

TEST(Encoding, hex_round_trips_every_byte_and_refuses_what_is_not_hex) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string hex = toHex(all);
  EXPECT_EQ(hex.substr(0, 6), "000102");
  EXPECT_EQ(hex.substr(hex.size() - 4), "feff");
  const auto back = fromHex(hex);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back->begin(), back->end()), all);

  EXPECT_EQ(fromHex("0aFf"), (std::vector<uint8_t>{0x0a, 0xff}));
  EXPECT_EQ(fromHex(""), std::vector<uint8_t>{});
  // In turn: an odd length, a bad second digit, a space, no digits at all, and a "0x" prefix,
  // whose even length leaves the x as the reason to refuse.
  for (const char* bad : {"abc", "0g", "0 ", "zz", "0x1f"}) {
    EXPECT_FALSE(fromHex(bad)) << bad;
  }
}

TEST(Encoding, long_hex_decodes_in_either_case_and_any_bad_digit_anywhere_refuses_it) {
  // Long enough for the wide blocks and a tail.
  std::vector<uint8_t> bytes;
  // As 37 is odd, the first 256 steps give every byte value once, in mixed order. The 7 extra
  // bytes bring the text to 526 digits.
  for (int i = 0; i < 256 + 7; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
  const std::string lower = toHex(bytes);
  std::string upper = lower;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(fromHex(lower), bytes);
  EXPECT_EQ(fromHex(upper), bytes);
  // Mostly the direct neighbours of the valid ranges, such as '/' before '0', ':' after '9' and
  // '@' before 'A', where a wrong comparison would show. The last two are negative where char is
  // signed.
  for (const char bad : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\x80', '\xff'}) {
    for (size_t at = 0; at < lower.size(); ++at) {
      std::string damaged = lower;
      damaged[at] = bad;
      EXPECT_FALSE(fromHex(damaged)) << "digit " << at << " as " << int(bad);
    }
  }
}

TEST(Encoding, percent_encoding_keeps_only_unreserved_bytes) {
  // The row with a zero byte gives its length, since a plain literal would end at that byte and
  // become empty.
  const struct {
    std::string plain;
    std::string encoded;
  } cases[] = {
      {"AZaz09._-~", "AZaz09._-~"},
      {"a b", "a%20b"},
      {"line\n", "line%0A"},
      {"é", "%C3%A9"},
      {"'\"\\%", "%27%22%5C%25"},
      {std::string("\0x", 2), "%00x"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percentEncode(c.plain), c.encoded) << c.encoded;
    EXPECT_EQ(percentDecode(c.encoded), c.plain) << c.encoded;
  }
}

TEST(Encoding, percent_decoding_keeps_groups_that_are_not_hex) {
  EXPECT_EQ(percentDecode("100%"), "100%");
  EXPECT_EQ(percentDecode("%4"), "%4");
  // The bad group is copied and decoding resumes right after it, so "%41" still becomes "A".
  EXPECT_EQ(percentDecode("%zz%41"), "%zzA");
  EXPECT_EQ(percentDecode("%e3%81%82"), "あ");
}
