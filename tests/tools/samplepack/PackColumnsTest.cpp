// Every master table of the built pack, opened as the game opens it, holds the columns the
// game reads of it, with the right kind of value (the list beside the pack's source).
#include <filesystem>

#include "MasterColumns.h"
#include "PackFixture.h"

namespace {

// The path is built at compile time from the source tree, not the pack's build folder, so an edit
// to the list takes effect without building the pack again.
const std::string kColumnList = std::string(VL_SOURCE_DIR) + "/tools/samplepack/source/columns.txt";

// Puts a line break before each fault, so the text can follow a table's name directly in a failure
// message. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += "\n  " + fault;
  return text;
}

TEST(MasterColumnsList, reads_names_patterns_ranges_dates_and_quoted_names) {
  const MasterColumns list = MasterColumns::parse(
      "# a comment\n"
      "master_a.json  ID:int \"PURCHASE_ COUNT\":int rows>=2\n"
      "master_music#_#.json  BUTTON{1..3}:text\n"
      "  START:date NOTE:text?\n"
      "master_story_*.json  NAME:textnum\n");
  ASSERT_NE(list.find("master_a.json"), nullptr);
  EXPECT_EQ(list.find("master_a.json")->columns[1].name, "PURCHASE_ COUNT");
  EXPECT_EQ(list.find("master_a.json")->minRows, 2u);
  // Each # stands for a number of one or more digits, so 12 and 3 fit master_music#_#.json, while
  // master_music.json below has no numbers and finds nothing.
  const MasterColumns::Table* chart = list.find("master_music12_3.json");
  ASSERT_NE(chart, nullptr);
  // BUTTON{1..3} opens into three columns, START:date into five and NOTE adds one. The indented
  // line continues the table above it, so START_MINUTE is the last date part at index 7 and NOTE
  // follows at 8.
  ASSERT_EQ(chart->columns.size(), 3u + 5u + 1u);
  EXPECT_EQ(chart->columns[2].name, "BUTTON3");
  EXPECT_EQ(chart->columns[7].name, "START_MINUTE");
  EXPECT_TRUE(chart->columns[8].optional);
  EXPECT_EQ(list.find("master_music.json"), nullptr);
  EXPECT_NE(list.find("master_story_main_1_1.json"), nullptr);
  EXPECT_THROW(MasterColumns::parse("master_b.json  ID:integer\n"), std::runtime_error);
}

TEST(MasterColumnsList, finds_the_faults_of_a_table) {
  const MasterColumns list = MasterColumns::parse("t.json  ID:int SPAN:num NAME:text FILE:textnum MAY:int? rows>=2\n");
  const MasterColumns::Table& table = *list.find("t.json");
  // FILE holds a number here and text in the faulty rows, since textnum takes both. MAY is left
  // out because its question mark makes it optional.
  const FieldMap good{{"ID", 1.0f}, {"SPAN", 0.05f}, {"NAME", "a"}, {"FILE", 0.0f}};
  EXPECT_TRUE(MasterColumns::check(table, {good, good}).empty());
  const struct {
    const char* what;
    FieldMap row;
  } faults[] = {
      {"a fraction where a whole number belongs", {{"ID", 1.5f}, {"SPAN", 1.0f}, {"NAME", "a"}, {"FILE", "f"}}},
      {"text where a number belongs", {{"ID", 1.0f}, {"SPAN", "50"}, {"NAME", "a"}, {"FILE", "f"}}},
      {"a number where text belongs", {{"ID", 1.0f}, {"SPAN", 1.0f}, {"NAME", 3.0f}, {"FILE", "f"}}},
      {"a missing column", {{"ID", 1.0f}, {"SPAN", 1.0f}, {"FILE", "f"}}},
      {"an optional column of the wrong kind", {{"ID", 1.0f}, {"SPAN", 1.0f}, {"NAME", "a"}, {"FILE", "f"}, {"MAY", "x"}}},
  };
  // The good row beside the faulty one meets rows>=2, so the single fault counted can come only
  // from the row under test.
  for (const auto& fault : faults) EXPECT_EQ(MasterColumns::check(table, {good, fault.row}).size(), 1u) << fault.what;
  EXPECT_EQ(MasterColumns::check(table, {good}).size(), 1u) << "too few rows";
}

using PackColumnsTest = PackFixture;

TEST_F(PackColumnsTest, every_table_the_pack_ships_holds_the_columns_the_game_reads) {
  const MasterColumns list = MasterColumns::load(kColumnList);
  size_t tables = 0;
  const auto checkTable = [&](const std::string& name, const FieldMapList& rows) {
    // Counted before the lookup, so a table absent from the list still counts. The return below
    // leaves only this lambda, and the remaining tables are still checked.
    ++tables;
    const MasterColumns::Table* table = list.find(name);
    if (!table) {
      ADD_FAILURE() << name << " is not in " << kColumnList;
      return;
    }
    const std::vector<std::string> faults = MasterColumns::check(*table, rows);
    EXPECT_TRUE(faults.empty()) << name << joined(faults);
  };
  for (const auto& entry : std::filesystem::directory_iterator(kPack + "resource/json")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().filename().string();
    checkTable(name, master().getJson_v2(name));
  }
  // These two are read through getLocalJson with a "json/" prefix, but are looked up in the list
  // by their bare names.
  for (const char* plain : {"master_tutorial_title.json", "master_tutorial_settings.json"}) {
    checkTable(plain, master().getLocalJson(std::string("json/") + plain));
  }
  // An empty or half-written folder would pass the loop above with little or nothing checked; this
  // floor makes that fail.
  EXPECT_GT(tables, 150u);
}

}  // namespace
