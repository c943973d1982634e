// The master rows that simdjson gives against the rows of the nlohmann-json reader they
// replace, kept here as the reference: every table of the pack as built, read through the
// game's own loading path, and the shapes a table may take.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

#include "PackFixture.h"
#include "data/master/MasterCipher.h"
#include "data/master/MasterJson.h"
#include "support/Files.h"

// Rows print as their texts with each value's type, so that a difference reads at once.
void PrintTo(const Variant& value, std::ostream* out) {
  *out << static_cast<int>(value.getType()) << ":" << value.asString();
}

namespace {

Variant referenceValue(const nlohmann::json& value) {
  if (value.is_number_integer()) return static_cast<float>(value.get<int64_t>());
  if (value.is_number_unsigned()) return static_cast<float>(value.get<uint64_t>());
  if (value.is_number_float()) return static_cast<float>(value.get<double>());
  if (value.is_string()) return value.get<std::string>();
  return std::string();
}

std::optional<FieldMapList> referenceRows(std::string_view text, bool skipFirst) {
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_array()) return std::nullopt;
  FieldMapList rows;
  for (size_t i = skipFirst ? 1 : 0; i < document.size(); ++i) {
    FieldMap row;
    if (document[i].is_object()) {
      for (const auto& [name, value] : document[i].items()) row[name] = referenceValue(value);
    }
    rows.push_back(row);
  }
  return rows;
}

class MasterParsers : public PackFixture {};

TEST_F(MasterParsers, every_table_of_the_pack_gives_the_reference_rows) {
  const std::string pem = readAll(kPack + "resource/server-public-key.pem");
  size_t tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kPack + "resource/json")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::filesystem::path keyPath = entry.path();
    const auto plain = MasterCipher::open(readAll(entry.path()), readAll(keyPath.replace_extension(".c")), pem);
    ASSERT_TRUE(plain);
    const auto expected = referenceRows(plain->text(), true);
    ASSERT_TRUE(expected);
    EXPECT_EQ(masterjson::parseRows(*plain, true), expected);
    EXPECT_EQ(master().getJson_v2(name), *expected);
    ++tables;
  }
  EXPECT_GT(tables, 200u);
}

struct Shape {
  const char* name;
  const char* json;
};

const Shape kShapes[] = {
    {"empty_table", "[]"},
    {"header_only", R"([{"ID":"ID"}])"},
    {"unsorted_keys", R"([{},{"Z":1,"A":"a","M":2.5},{"Z":2,"A":"b","M":3.5},{"Z":3,"A":"c","M":4.5}])"},
    {"shape_changes_between_rows",
     R"([{},{"A":1,"B":"x"},{"A":2,"B":"y"},{"B":"z","A":3},{"A":4},{"A":5,"B":"w","C":6},{"A":7,"B":"v"}])"},
    {"rows_leaving_the_shape_midway",
     R"([{},{"A":"a text longer than fourteen bytes","B":2},{"A":3,"C":"c"},{"A":4,"C":"d"},{"A":5,"A":6},)"
     R"({"A":"x","C":"y","D":1},{"A":7,"C":8},{"A":9}])"},
    {"repeated_key_keeps_the_last", R"([{},{"A":1,"A":2},{"A":3,"A":4},{},{"A":5}])"},
    {"empty_objects_after_a_repeated_key", R"([{},{"A":1,"B":2,"A":3},{},{}])"},
    {"elements_that_are_not_objects", R"([{},{"A":1},7,{"A":2},"text",null,[1,2],{"A":3},{"A":4}])"},
    {"value_kinds",
     R"([{},{"I":-3,"Z":0,"NZ":-0,"F":1.5,"E":1e3,"NE":-2.5E-3,"MIN":-9223372036854775808,"MAX":9223372036854775807,
        "BIG":16777217,"T":true,"N":null,"L":[1,{"X":1}],"O":{"Y":2},"TX":"12abc","ESC":"\u3042\n\"q\"",
        "LONG_KEY_OVER_FIFTEEN":"a text longer than fifteen bytes","EMPTY":""}])"},
    {"white_space_around", " \n [ {} , { \"A\" : 1 } ] \n "},
    {"byte_order_mark", "\xEF\xBB\xBF[{},{\"A\":1}]"},
    {"not_an_array", R"({"A":1})"},
    {"empty_text", ""},
    {"truncated", R"([{},{"A":1})"},
    {"trailing_text", R"([{},{"A":1}] x)"},
    {"trailing_comma", R"([{},{"A":1,}])"},
    {"bad_utf8", "[{},{\"A\":\"\xff\"}]"},
    {"lone_surrogate", R"([{},{"A":"\ud800"}])"},
    {"number_out_of_range", R"([{},{"A":1e400}])"},
    {"control_character_in_text", "[{},{\"A\":\"a\x01\"}]"},
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class MasterShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(MasterShapes, rows_equal_the_reference_with_and_without_the_header) {
  for (const bool skipFirst : {true, false}) {
    EXPECT_EQ(masterjson::parseRows(GetParam().json, skipFirst), referenceRows(GetParam().json, skipFirst))
        << "skipFirst " << skipFirst;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MasterShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the two read apart. Integers past the signed 64-bit range: the old reader read them
// as signed and so turned 2^64 - 1 into -1; simdjson keeps their value. Integers past 64
// bits: the old reader made them floats; simdjson refuses the table, which then reads empty
// like any other bad table.
TEST(MasterShapes, large_integers_keep_their_value_and_past_sixty_four_bits_refuse_the_table) {
  const auto rows = masterjson::parseRows(R"([{},{"U":18446744073709551615,"S":9223372036854775808}])", true);
  ASSERT_TRUE(rows);
  EXPECT_FLOAT_EQ(rows->at(0).at("U").asFloat(), 18446744073709551615.0f);
  EXPECT_FLOAT_EQ(rows->at(0).at("S").asFloat(), 9223372036854775808.0f);
  EXPECT_FLOAT_EQ(referenceRows(R"([{},{"U":18446744073709551615}])", true)->at(0).at("U").asFloat(), -1.0f);

  EXPECT_TRUE(referenceRows(R"([{},{"A":18446744073709551616}])", true));
  EXPECT_FALSE(masterjson::parseRows(R"([{},{"A":18446744073709551616}])", true));
}

}  // namespace

// Copies of a table's rows hold their own texts and the table's names: they read the same
// after the store has freed every row it held.
TEST_F(MasterParsers, rows_copied_out_of_the_pack_outlive_the_cache_and_share_their_names) {
  const FieldMapList copied = master().getJson_v2("master_chara.json");
  ASSERT_GT(copied.size(), 1u);
  master().clearCache();
  master().clearCache();
  EXPECT_EQ(copied, master().getJson_v2("master_chara.json"));
  EXPECT_EQ(&copied[0].begin()->first.str(), &copied[1].begin()->first.str());
  EXPECT_EQ(&copied[0].begin()->first.str(), &master().getJson_v2("master_chara.json")[1].begin()->first.str());
}

// A table long enough to be built in parts on several threads: every row lands where it
// stands, the header dropped or kept, the shapes changing across the parts' edges.
TEST(MasterShapes, a_table_built_in_parts_gives_the_reference_rows) {
  std::string json = "[{\"ID\":\"ID\"}";
  for (int id = 1; id <= 70000; ++id) {
    json += id % 7 == 0 ? ",{\"NAME\":\"a name longer than fourteen bytes " + std::to_string(id) + "\",\"ID\":" +
                              std::to_string(id) + "}"
                        : ",{\"ID\":" + std::to_string(id) + ",\"V\":" + std::to_string(id % 13) + "}";
    if (id % 9999 == 0) json += ",7";
  }
  json += "]";
  for (const bool skipFirst : {true, false}) {
    const auto rows = masterjson::parseRows(json, skipFirst);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, referenceRows(json, skipFirst)) << "skipFirst " << skipFirst;
  }
}
