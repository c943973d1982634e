/*
 * Checks parseHostOptions with one command line that uses many options at once and with a table of
 * lines it must refuse, where the result is empty.
 */
#include <gtest/gtest.h>

#include "HostOptions.h"

TEST(HostOptions, every_option_parses_and_malformed_lines_are_refused) {
  std::string error;
  const char* full[] = {"vivlune", "--headless", "--frames", "120", "--screenshot", "out.png",
                        "--frame-size", "2436x1125", "--server", "http://127.0.0.1:8080",
                        "--tap", "90:10,20", "--tap", "30:568,0", "--type", "30:ひかり", "--key", "31:Return"};
  // 18 is the number of entries in full, the program name included, and has to change with it.
  const auto options = parseHostOptions(18, full, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 120);
  EXPECT_EQ(options->screenshotPath, "out.png");
  EXPECT_EQ(options->frameSize, engine::Size(2436, 1125));
  EXPECT_EQ(options->serverUrl, "http://127.0.0.1:8080");
  // In frame order, and in the order given within a frame.
  ASSERT_EQ(options->inputs.size(), 4u);
  // The tap for frame 90 was given first but sorts last; the tap and the text for frame 30 keep
  // their given order, ahead of the key for 31.
  EXPECT_EQ(options->inputs[0].frame, 30);
  EXPECT_EQ(options->inputs[0].point, engine::Vec2(568, 0));
  EXPECT_EQ(options->inputs[1].kind, HostInput::Kind::text);
  EXPECT_EQ(options->inputs[1].text, "ひかり");
  EXPECT_EQ(options->inputs[2].key, engine::KeyCode::Enter);
  EXPECT_EQ(options->inputs[3].frame, 90);

  // Among the rules: frame counts and input frames start at 1, sizes are not zero, points are not
  // negative, and text is neither empty nor invalid UTF-8, in which the byte 0xff cannot occur.
  const std::vector<std::vector<const char*>> bad = {
      {"vivlune", "--frames", "0"},       {"vivlune", "--frames", "ten"}, {"vivlune", "--frames"},
      {"vivlune", "--frame-size", "100"}, {"vivlune", "--frame-size", "0x5"}, {"vivlune", "--bogus"},
      {"vivlune", "--tap", "5:1"},        {"vivlune", "--tap", "0:1,2"},  {"vivlune", "--tap", "5:-1,2"},
      {"vivlune", "--type", "5:"},        {"vivlune", "--type", "x:abc"}, {"vivlune", "--type", "5:\xff"},
      {"vivlune", "--key", "5:F1"},       {"vivlune", "--key", "Return"},
  };
  for (const auto& line : bad) {
    EXPECT_FALSE(parseHostOptions(static_cast<int>(line.size()), line.data(), error)) << line[1];
  }
}
