/*
 * Checks how story rows become typed lines and how a line's text is counted, laid out and placed
 * in its balloon. The script tests feed raw JSON to StoryScript::fromJson and read back the lines
 * it kept. The text tests call the storytext functions directly with plain values, so they need no
 * scene. Letter counts choose the balloon's style, and the cast and speaker choose its place.
 */
#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "engine/Log.h"
#include "widgets/story/StoryScript.h"
#include "widgets/story/StoryText.h"

TEST(StoryScript, empty_slots_line_kinds_and_music_stops_read_as_master_data_writes_them) {
  const StoryScript script = StoryScript::fromJson(
      R"([{}, {"CHARA_1":"girl1","CHARA_2":0,"CHARA_3":"0.0000000","TALK_ID":1,"STILL":-1,"BGM":0},
              {"CHARA_1":"","CHARA_2":"girl2","STILL":"movie1","BGM":"bgm_story"},
              {"DETAIL":"x","STILL":"movie2","BGM":"0"}])");
  ASSERT_EQ(script.size(), 3u);
  // The number 0 and the string "0.0000000" both read as an empty slot, just like "".
  EXPECT_EQ(script[0].chara, (std::array<std::string, 3>{"girl1", "", ""}));
  EXPECT_EQ(script[0].occupiedSlots(), 1);
  EXPECT_EQ(script[0].kind, StoryLine::Kind::NameInput);
  EXPECT_TRUE(script[0].stopsMusic());
  EXPECT_EQ(script[1].kind, StoryLine::Kind::Movie);
  EXPECT_FALSE(script[1].stopsMusic());
  EXPECT_TRUE(script[1].isEmptySlot(0));
  EXPECT_EQ(script[2].kind, StoryLine::Kind::Ordinary);
  EXPECT_TRUE(script[2].stopsMusic());
}

TEST(StoryScript, rows_that_are_no_lines_are_left_out_and_logged) {
  std::vector<std::string> logs;
  engine::setLogSink([&logs](const std::string& line) { logs.push_back(line); });
  const StoryScript script = StoryScript::fromJson(R"([{}, {"DETAIL":"a"}, {}, 7, {"ID":3}, {"DETAIL":"b"}])");
  // The sink writes to the local vector by reference, so it is removed before an assertion can
  // leave the test.
  engine::setLogSink(nullptr);
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[1].detail, "b");
  // Six rows give two lines. The {} in the middle, the 7 and the row with only an ID are skipped;
  // the leading {} is not counted.
  EXPECT_EQ(script.skippedRows(), 3);
  EXPECT_EQ(logs.size(), 3u);
  EXPECT_TRUE(StoryScript::fromJson("not json").empty());
}

TEST(StoryText, letters_breaks_and_the_players_name) {
  EXPECT_EQ(storytext::letterCount("うん$$そう"), 4);
  // The placeholder counts as written: six characters for $name$ and two for the rest. A $$ break
  // counts as none.
  EXPECT_EQ(storytext::letterCount("$name$さん"), 8);
  EXPECT_EQ(storytext::shownText("うん$$$name$さん", "ミオ"), "うん\nミオさん");
  EXPECT_EQ(storytext::shownText("", "ミオ"), "");
}

TEST(StoryText, the_balloon_is_sized_by_letters_and_set_by_the_cast) {
  struct Size {
    int letters;
    std::string word;
    int fontSize, perLine;
    engine::TextHAlignment alignment;
  };
  // The sizes change between 8 and 9 letters and between 25 and 26, so both sides of each limit
  // are listed.
  for (const Size& c : {Size{0, "small", 30, 10, engine::TextHAlignment::CENTER},
                        Size{8, "small", 30, 10, engine::TextHAlignment::CENTER},
                        Size{9, "midium", 26, 10, engine::TextHAlignment::LEFT},
                        Size{25, "midium", 26, 10, engine::TextHAlignment::LEFT},
                        Size{26, "big", 26, 15, engine::TextHAlignment::LEFT}}) {
    const storytext::BalloonStyle style = storytext::balloonStyle(c.letters);
    EXPECT_EQ(style.word, c.word) << c.letters;
    EXPECT_EQ(style.fontSize, c.fontSize) << c.letters;
    EXPECT_EQ(style.lettersPerLine, c.perLine) << c.letters;
    EXPECT_EQ(style.alignment, c.alignment) << c.letters;
  }
  struct Place {
    int occupied, talkId;
    float x;
    std::string side;
  };
  // On a width of 1136 the middle is 568. A cast of two puts speakers 1 and 2 at 218 either side
  // of it; other casts put speakers 2 and 3 at 348 either side. The remaining cases stay in the
  // middle with side "left".
  for (const Place& c : {Place{2, 1, 350, "left"}, Place{2, 2, 786, "right"}, Place{2, 3, 568, "left"},
                         Place{1, 2, 220, "left"}, Place{3, 3, 916, "right"}, Place{0, 2, 220, "left"},
                         Place{3, 1, 568, "left"}, Place{1, 0, 568, "left"}}) {
    const storytext::BalloonPlace place = storytext::balloonPlace(c.occupied, c.talkId, 1136);
    EXPECT_FLOAT_EQ(place.x, c.x) << c.occupied << " " << c.talkId;
    EXPECT_EQ(place.side, c.side) << c.occupied << " " << c.talkId;
  }
}
