#include <gtest/gtest.h>

#include "HostOptions.h"

TEST(HostOptions, every_option_parses_and_malformed_lines_are_refused) {
  std::string error;
  const char* full[] = {"vivlune", "--headless", "--frames", "120", "--screenshot", "out.png",
                        "--frame-size", "2436x1125", "--server", "http://127.0.0.1:8080"};
  const auto options = parseHostOptions(10, full, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 120);
  EXPECT_EQ(options->screenshotPath, "out.png");
  EXPECT_EQ(options->frameSize, engine::Size(2436, 1125));
  EXPECT_EQ(options->serverUrl, "http://127.0.0.1:8080");

  const std::vector<std::vector<const char*>> bad = {
      {"vivlune", "--frames", "0"},       {"vivlune", "--frames", "ten"}, {"vivlune", "--frames"},
      {"vivlune", "--frame-size", "100"}, {"vivlune", "--frame-size", "0x5"}, {"vivlune", "--bogus"},
  };
  for (const auto& line : bad) {
    EXPECT_FALSE(parseHostOptions(static_cast<int>(line.size()), line.data(), error)) << line[1];
  }
}
