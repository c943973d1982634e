#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

PngSize pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (in.gcount() != sizeof header || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
    return {};
  }
  const auto big = [&](int at) {
    return static_cast<uint32_t>(header[at]) << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  return {big(16), big(20)};
}

int runProgram(const TempDir& data, const std::string& arguments) {
  const std::string command = "VIVLUNE_DATA_DIR=" + data.path() + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              VL_BINARY_DIR "/host/vivlune " + arguments + " >" + data.path() + "out.log 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(HostProgram, headless_frames_end_with_success_and_a_screenshot_of_the_frame) {
  TempDir data;
  const std::string shot = data.path() + "shot.png";
  EXPECT_EQ(runProgram(data, "--headless --frames 30 --screenshot " + shot), 0);
  const PngSize size = pngSize(shot);
  EXPECT_EQ(size.width, 1136u);
  EXPECT_EQ(size.height, 640u);
}

TEST(HostProgram, the_wide_frame_is_kept_and_bad_lines_are_refused) {
  TempDir data;
  const std::string shot = data.path() + "wide.png";
  EXPECT_EQ(runProgram(data, "--headless --frames 5 --frame-size 2436x1125 --screenshot " + shot), 0);
  EXPECT_EQ(pngSize(shot).width, 2436u);
  EXPECT_EQ(runProgram(data, "--frames zero"), 2);
  EXPECT_EQ(runProgram(data, "--headless --frames 1 --server http://example.com"), 2);
}
