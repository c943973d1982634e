#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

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

// Rows read as ordered maps whatever order their fields come in.
TEST(FieldMap, keeps_its_fields_in_key_order_one_per_key) {
  FieldMap row{{"B", Variant(2)}, {"A", Variant(1)}, {"B", Variant(9)}};
  EXPECT_EQ(fieldOf(row, "B").asInt(), 2) << "a repeated key keeps its first value";
  row["C"] = 3;
  row.insert_or_assign(row.begin(), "AA", Variant(4));   // a wrong hint still lands in order
  row.insert_or_assign(row.end(), "A", Variant(5));      // a key already there is assigned
  row.emplace_hint(row.end(), "D", Variant(6));
  EXPECT_FALSE(row.try_emplace("C", 7).second);
  std::string keys;
  for (const auto& [key, value] : row) keys += key + "=" + value.asString() + " ";
  EXPECT_EQ(keys, "A=5 AA=4 B=2 C=3 D=6 ");
  EXPECT_EQ(row.erase("AA"), 1u);
  EXPECT_EQ(row.erase("AA"), 0u);
  EXPECT_EQ(erase_if(row, [](const auto& field) { return field.second.asInt() > 4; }), 2u);
  EXPECT_EQ(row, (FieldMap{{"C", Variant(3)}, {"B", Variant(2)}}));
  EXPECT_FALSE(row.contains("A"));
  EXPECT_TRUE(fieldOf(row, "A").isNull());
  EXPECT_THROW(row.at("A"), std::out_of_range);
}
