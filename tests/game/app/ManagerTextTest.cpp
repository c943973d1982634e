/*
 * Feeds Manager's text, colour and value-map helpers literal inputs and compares the results with
 * literal answers, mostly in loops over tables of cases. A failing row prints its input and the
 * loop goes on to the next one. The map dump is read through the engine's global log sink, which
 * has to be put back afterwards, and the node test needs the running scene that its fixture
 * supplies.
 */
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "support/EngineFixture.h"

TEST(NumberText, comma_every_three_digits) {
  const std::pair<int64_t, const char*> cases[] = {{0, "0"},           {5, "5"},
                                                   {999, "999"},       {1000, "1,000"},
                                                   {1001, "1,001"},    {1234567, "1,234,567"},
                                                   {100000, "100,000"}, {2147483647, "2,147,483,647"}};
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(Manager::getCommaFormat(value), expected) << value;
  }
}

TEST(DurationText, each_style_splits_hours_minutes_and_seconds) {
  struct Case {
    double seconds;
    int style;
    const char* expected;
  };
  // 3700 seconds is 1 h 1 min 40 s. Style 0 drops the hours and pads minutes and seconds, so a
  // full hour reads "00:00". Style 2 counts whole days, style 3 leaves the hours out when they are
  // zero, and style 4 gives the seconds within the minute. Style 9 reads like style 0.
  const Case cases[] = {
      {3700, 0, "01:40"},    {3700, 1, "1時間1分"}, {90, 1, "1分"},       {3600, 1, "1時間0分"}, {3600, 0, "00:00"},
      {60, 0, "01:00"},      {59.9, 0, "00:59"},    {172800, 2, "2"},     {172799, 2, "1"},      {3700, 3, "1:1"},
      {3599, 3, "59"},       {125, 4, "5秒"},       {7322, 9, "02:02"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Manager::getShortTimeFormat(c.seconds, c.style), c.expected) << c.seconds << " style " << c.style;
  }
  // Just the largest unit is shown, rounded down: 200000 seconds is 2.3 days and gives "2日".
  const std::pair<double, const char*> single[] = {
      {86400, "1日"}, {86399, "23時間"}, {3600, "1時間"}, {3599, "59分"}, {0, "0分"}, {200000, "2日"}};
  for (const auto& [seconds, expected] : single) {
    EXPECT_EQ(Manager::getShortTimeFormat2(seconds), expected) << seconds;
  }
}

TEST(DifficultyText, names_with_easy_for_anything_else) {
  const std::pair<int, const char*> cases[] = {{1, "EASY"},   {2, "NORMAL"}, {3, "HARD"}, {4, "EXPERT"},
                                               {5, "MOTHER"}, {0, "EASY"},   {6, "EASY"}, {-1, "EASY"}};
  for (const auto& [difficulty, expected] : cases) {
    EXPECT_EQ(Manager::getDifficultyString(difficulty), expected) << difficulty;
  }
}

TEST(StringHelpers, trim_split_replace_and_count) {
  EXPECT_EQ(Manager::trim(" \tabc \n"), "abc");
  EXPECT_EQ(Manager::trim("\v\r\n \t"), "");
  EXPECT_EQ(Manager::trim("a b"), "a b");

  using Pieces = std::vector<std::string>;
  EXPECT_EQ(Manager::split("a..b", "."), (Pieces{"a", "", "b"}));
  EXPECT_EQ(Manager::split("abc", "."), (Pieces{"abc"}));
  EXPECT_EQ(Manager::split("a,b,", ","), (Pieces{"a", "b", ""}));
  EXPECT_EQ(Manager::split("", ","), (Pieces{""}));
  EXPECT_EQ(Manager::split("x<>y<>z", "<>"), (Pieces{"x", "y", "z"}));

  // The search must go on behind the inserted text. Looking again at its own output would never
  // finish here, since each "a" brings in another.
  EXPECT_EQ(Manager::strReplace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Manager::strReplace("a%sb%s", "%s", "%s%s"), "a%s%sb%s%s");
  EXPECT_EQ(Manager::strReplace("zq://page", "zq://", "http://"), "http://page");
  EXPECT_EQ(Manager::strReplace("none", "x", "y"), "none");

  // Characters are counted, not bytes. In malformed text each stray byte counts as one, and so
  // does the two-byte start of a three-byte character.
  const std::pair<std::string, int> counts[] = {
      {"", 0}, {"abc", 3}, {"日本語", 3}, {"aé日🎵", 4}, {"\xff\x80z", 3}, {"\xe6\x97", 1}};
  for (const auto& [text, count] : counts) {
    EXPECT_EQ(Manager::StringCount(text), count) << text;
  }
}

TEST(ColourHelpers, fixed_colours_and_hex_text) {
  EXPECT_EQ(Manager::getColor(0), (engine::Color3B{230, 21, 122}));
  EXPECT_EQ(Manager::getColor(9), (engine::Color3B{69, 69, 69}));
  EXPECT_EQ(Manager::getColor(10), engine::Color3B::BLACK);
  EXPECT_EQ(Manager::getColor(-1), engine::Color3B::BLACK);

  EXPECT_EQ(Manager::hexToUInt("ff"), 255u);
  // Characters that are not hex digits are skipped, leaving 1A2b.
  EXPECT_EQ(Manager::hexToUInt("#1A-2b"), 0x1a2bu);
  EXPECT_EQ(Manager::hexToUInt(""), 0u);
  EXPECT_EQ(Manager::hexToColor("363636", 255), (engine::Color4B{0x36, 0x36, 0x36, 255}));
  EXPECT_EQ(Manager::hexToColor("d80000", 128), (engine::Color4B{0xd8, 0, 0, 128}));
  // Colour text fills from red onwards, and absent channels become 0.
  EXPECT_EQ(Manager::hexToColor("ea", 255), (engine::Color4B{0xea, 0, 0, 255}));
}

TEST(ValueMaps, merge_replaces_equal_keys_and_keeps_types) {
  FieldMap target{{"a", 1}, {"b", "text"}};
  const FieldMap source{{"b", 2.5f}, {"c", Variant()}, {"d", VariantList{1, "x"}}};
  Manager::mergeValueMap(target, source);
  EXPECT_EQ(target.at("a"), Variant(1));
  EXPECT_EQ(target.at("b").getType(), Variant::Type::Float);
  EXPECT_EQ(target.at("c"), Variant(0));
  EXPECT_EQ(target.at("d").asList().size(), 2u);
}

TEST(ValueMaps, dump_writes_one_line_of_every_entry) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local lines, so it is put back before the assertion, whose
  // early return would otherwise leave a dangling reference in global state.
  const auto previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  Manager::dumpValueMap({{"ID", 3}, {"NAME", "あ"}});
  engine::setLogSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[ID] : [3]  [NAME] : [あ]  ");
}

class NodeState : public EngineFixture {};

TEST_F(NodeState, clearing_stops_actions_and_restores_the_look) {
  engine::Scene* scene = runScene();
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  node->setOpacity(10);
  node->setScale(3.0f);
  node->setVisible(false);
  // No frame runs before the clearing, so this one-second move is still active and its removal
  // must come from clearNodeState.
  node->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
  Manager::clearNodeState(node);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(node->getScale(), 1.0f);
  EXPECT_TRUE(node->isVisible());
  Manager::clearNodeState(nullptr);
}
