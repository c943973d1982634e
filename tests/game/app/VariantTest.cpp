/*
 * Checks Variant, FieldMap and FieldName through their public calls alone: how values turn into
 * text and numbers, how copies share contents until one is written, and how rows keep their order.
 * Each test builds its own values, so the tests share no state and can run in any order. Several
 * tests end the life of a source, or write to one of two sharers, before reading the other; that
 * order of steps is what makes them meaningful.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/Variant.h"

TEST(Variant, text_forms_follow_the_fixed_notations) {
  struct Case {
    Variant value;
    std::string text;
  };
  // A float prints seven decimals and a double sixteen, so the type a number was built with shows
  // in its text. A default-made value reads as empty text.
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
  // Text is read up to the first character that cannot belong to an integer, so "1.0000000" stops
  // at the point and gives 1; with no leading digits the result is 0. Floats are cut towards zero:
  // -2.9 gives -2, not -3.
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
  // map() hands out a writable map, so the copy must part from the shared one here; asMap() only
  // reads and leaves the sharing alone.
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
  // try_emplace leaves a present key untouched, so C stays 3 in the text checked below.
  EXPECT_FALSE(row.try_emplace("C", 7).second);
  std::string keys;
  for (const auto& [key, value] : row) keys += key + "=" + value.asString() + " ";
  EXPECT_EQ(keys, "A=5 AA=4 B=2 C=3 D=6 ");
  EXPECT_EQ(row.erase("AA"), 1u);
  EXPECT_EQ(row.erase("AA"), 0u);
  // The row now holds A=5, B=2, C=3 and D=6, so the fields above 4 are A and D.
  EXPECT_EQ(erase_if(row, [](const auto& field) { return field.second.asInt() > 4; }), 2u);
  EXPECT_EQ(row, (FieldMap{{"C", Variant(3)}, {"B", Variant(2)}}));
  EXPECT_FALSE(row.contains("A"));
  // fieldOf answers an absent key with a null value, while at() throws; the two are not
  // interchangeable.
  EXPECT_TRUE(fieldOf(row, "A").isNull());
  EXPECT_THROW(row.at("A"), std::out_of_range);
}

// Texts short enough to be held in place and longer ones held in a shared block read back
// the same, compare by their bytes, and outlive the value they were copied from.
TEST(Variant, texts_on_both_sides_of_the_in_place_size_read_back_and_outlive_their_original) {
  for (const size_t length : {0u, 1u, 13u, 14u, 15u, 16u, 300u}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    SCOPED_TRACE(length);
    auto original = std::make_unique<Variant>(text);
    Variant copy = *original;
    Variant assigned(7);
    assigned = *original;
    // The source is destroyed before its copies are read, so a copy that merely pointed into it
    // would fail here.
    original.reset();
    EXPECT_EQ(copy.getType(), Variant::Type::String);
    EXPECT_EQ(copy.asString(), text);
    EXPECT_EQ(copy, Variant(text));
    EXPECT_EQ(assigned, copy);
    EXPECT_FALSE(copy == Variant(text + "z"));
    const Variant moved = std::move(copy);
    EXPECT_EQ(moved.asString(), text);
  }
  EXPECT_EQ(Variant(std::string("  42 and then a long tail of words")).asInt(), 42);
  EXPECT_DOUBLE_EQ(Variant(std::string("3.2500000000000000")).asDouble(), 3.25);
  // The length is given because the text holds a zero byte; a read that stopped there would return
  // just "a".
  EXPECT_EQ(Variant(std::string_view("a\0b", 3)).asString(), std::string("a\0b", 3));
}

// A value assigned from a part of itself keeps that part, whichever way it is assigned.
TEST(Variant, assignment_from_a_value_it_holds_keeps_that_value) {
  const std::string text(40, 'k');
  Variant copied(FieldMap{{"A", Variant(text)}});
  // The right side lives inside the map that this assignment releases, so the new content must be
  // secured before the old is let go.
  copied = copied.asMap().at("A");
  EXPECT_EQ(copied.asString(), text);
  Variant moved(VariantList{Variant(text), Variant(2)});
  moved = std::move(moved.list()[0]);
  EXPECT_EQ(moved.asString(), text);
  Variant& same = moved;
  moved = std::move(same);
  EXPECT_EQ(moved.asString(), text);
  // A value held in place takes over what it is given, a block included, and leaves it empty.
  Variant number(7);
  Variant& alias = number;
  number = std::move(alias);
  EXPECT_EQ(number.asInt(), 7);
  Variant given(text);
  number = std::move(given);
  EXPECT_EQ(number.asString(), text);
  EXPECT_TRUE(given.isNull());
}

TEST(Variant, lists_are_shared_until_written_and_a_written_copy_keeps_its_long_texts) {
  const std::string text(40, 'w');
  const Variant original(VariantList{Variant(text)});
  Variant copy = original;
  copy.list().push_back(Variant(2));
  copy.list()[0] = Variant("short");
  ASSERT_EQ(original.asList().size(), 1u);
  EXPECT_EQ(original.asList()[0].asString(), text);
  EXPECT_EQ(copy.asList().size(), 2u);
  EXPECT_EQ(copy.asList()[0].asString(), "short");
}

// Rows are handed to several threads at once; their copies count the sharers of one block.
TEST(Variant, a_long_text_copied_on_several_threads_at_once_stays_whole) {
  const std::string text(64, 's');
  const Variant shared(text);
  {
    // The inner scope ends by destroying the jthreads, which joins them, so the checks below run
    // after the last copy is gone.
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
      threads.emplace_back([&shared] {
        for (int i = 0; i < 20000; ++i) {
          // Every turn adds a sharer and drops it again, 80000 times over four threads. A count
          // that lost an update could free the block while shared still uses it.
          Variant copy = shared;
          const Variant moved = std::move(copy);
        }
      });
    }
  }
  EXPECT_EQ(shared.asString(), text);
  const Variant last = shared;
  EXPECT_EQ(last, shared);
}

TEST(FieldName, a_name_is_held_once_and_reads_as_its_text) {
  const FieldName name("CARD_ID");
  const FieldName built(std::string("CARD_") + "ID");
  // Equal addresses, not just equal texts, show that both names refer to one stored string.
  EXPECT_EQ(&name.str(), &built.str());
  EXPECT_EQ(name, "CARD_ID");
  EXPECT_EQ(name + "_2", "CARD_ID_2");
  EXPECT_EQ(std::string("MAX_") + name, "MAX_CARD_ID");
  EXPECT_LT(name, "CARD_IE");
  EXPECT_GT(name, std::string("CARD"));
  EXPECT_TRUE(FieldName().empty());
  EXPECT_EQ(std::string(name.c_str(), name.size()), "CARD_ID");
}
