/*
 * Checks conversion between UTF-8 and UTF-32 on valid text at each length and on malformed input,
 * which is replaced and never dropped.
 */
#include <gtest/gtest.h>

#include "engine/Utf8.h"

using engine::utf32ToUtf8;
using engine::utf8ToUtf32;

TEST(Utf8, decodes_every_valid_length_and_refuses_each_bad_byte) {
  // The replacement character appears once for each refused byte, not once for each sequence: the
  // cut-short E3 81 gives two. Valid bytes around a bad one survive, as in a, R, b.
  constexpr char32_t R = 0xFFFD;
  const struct {
    const char* name;
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"ascii", "aZ", U"aZ"},
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"three bytes", "\xE3\x81\x82", U"\u3042"},
      {"four bytes", "\xF0\x9F\x8E\xB5", U"\U0001F3B5"},
      {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"overlong NUL", "\xC0\x80", {R, R}},
      {"overlong slash", "\xE0\x80\xAF", {R, R, R}},
      {"overlong in four", "\xF0\x80\x80\x80", {R, R, R, R}},
      {"high surrogate", "\xED\xA0\x80", {R, R, R}},
      {"low surrogate", "\xED\xBF\xBF", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"lone continuation", "a\x80" "b", {'a', R, 'b'}},
      {"cut short", "\xE3\x81", {R, R}},
      {"bad lead", "\xFF", {R}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToUtf32(c.bytes), c.expected) << c.name;
  }
}

TEST(Utf8, encoding_writes_no_surrogate_or_value_past_the_last_code_point) {
  EXPECT_EQ(utf32ToUtf8(U"a\u3042\U0001F3B5"), "a\xE3\x81\x82\xF0\x9F\x8E\xB5");
  // A surrogate and a value just past U+10FFFF each become EF BF BD, the UTF-8 form of U+FFFD.
  EXPECT_EQ(utf32ToUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
