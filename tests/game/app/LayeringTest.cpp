#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Every include of game/ points to its own layer or one below it; the script names each that
// does not.
TEST(Layering, no_file_of_game_includes_a_file_of_a_higher_layer) {
  const std::string command = std::string("bash ") + VL_SOURCE_DIR + "/scripts/layer-edges.sh --upward";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string upward;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) upward += buffer;
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(upward, "");
}

}  // namespace
