#include <gtest/gtest.h>

#include "data/Variant.h"

TEST(Variant, text_forms_follow_the_fixed_notations) {
  struct Case {
    Variant value;
    std::string text;
  };
  const Case cases[] = {
      {Variant(42), "42"},           {Variant(-7), "-7"},
      {Variant(1.0f), "1.0000000"},  {Variant(0.0f), "0.0000000"},
      {Variant(0.5), "0.5000000000000000"},
      {Variant(true), "true"},       {Variant(false), "false"},
      {Variant("abc"), "abc"},       {Variant(), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.asString(), c.text);
  }
}

TEST(Variant, integer_reads_take_leading_digits_and_truncate_floats) {
  struct Case {
    Variant value;
    int expected;
  };
  const Case cases[] = {
      {Variant("123abc"), 123}, {Variant(""), 0},        {Variant("abc"), 0},
      {Variant("-12"), -12},    {Variant(2.9f), 2},      {Variant(-2.9f), -2},
      {Variant(true), 1},       {Variant("1.0000000"), 1}, {Variant(16777216.0f), 16777216},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.asInt(), c.expected) << c.value.asString();
  }
}

TEST(Variant, copies_share_until_written) {
  Variant original(FieldMap{{"A", Variant(1)}});
  Variant copy = original;
  copy.map()["A"] = Variant(2);
  EXPECT_EQ(original.asMap().at("A").asInt(), 1);
  EXPECT_EQ(copy.asMap().at("A").asInt(), 2);
  EXPECT_TRUE(Variant(5).asList().empty());
}
