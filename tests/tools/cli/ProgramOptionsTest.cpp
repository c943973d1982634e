// The three programs read their options the same way: --help prints the usage, a bad value or
// an option without its value is an error (exit 2) that names the option.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// The exit code, or -1 without a normal exit, and stdout and stderr together.
struct Finished {
  int status;
  std::string output;
};

// The arguments reach the shell unquoted, so it splits them: "--port abc" arrives as two.
Finished run(const std::string& program, const std::string& arguments) {
  TempDir dir;
  const std::string log = dir.path() + "out.log";
  // The assignments in front hold for this one command, and the two SDL drivers need neither a
  // display nor a sound device. 2>&1 has to follow the log redirection: the other way round,
  // stderr would still go to the test's own output.
  const std::string command = "VIVLUNE_DATA_DIR=" + dir.path() + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              std::string(VL_BINARY_DIR) + "/" + program + " " + arguments + " >" + log + " 2>&1";
  const int status = std::system(command.c_str());
  // std::system gives a wait status, not an exit code, so it has to be unpacked before it can
  // equal 0 or 2. The log is read while dir is still alive.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(log)};
}

TEST(ProgramOptions, help_prints_the_usage_and_bad_lines_are_errors_naming_the_option) {
  const struct {
    const char* program;
    const char* arguments;
    int status;
    const char* says;
  } cases[] = {
      {"host/vivlune", "--help", 0, "usage: vivlune [--headless]"},
      {"host/vivlune", "--headless --frames", 2, "--frames needs a value"},
      {"host/vivlune", "--frames ten", 2, "--frames takes a positive whole number"},
      {"host/vivlune", "--tap 5:1", 2, "--tap takes FRAME:X,Y"},
      {"tools/devserver/vivlune-devserver", "--help", 0, "usage: vivlune-devserver [--port P]"},
      {"tools/devserver/vivlune-devserver", "--port abc", 2, "--port takes a port number, 0 to 65535"},
      {"tools/devserver/vivlune-devserver", "--port 70000", 2, "--port takes a port number, 0 to 65535"},
      {"tools/devserver/vivlune-devserver", "--pack /tmp --port", 2, "--port needs a value"},
      {"tools/devserver/vivlune-devserver", "--bogus", 2, "unknown option --bogus"},
      {"tools/samplepack/vivlune-samplepack", "--help", 0, "usage: vivlune-samplepack [--out DIR]"},
      {"tools/samplepack/vivlune-samplepack", "--out", 2, "--out needs a value"},
      {"tools/samplepack/vivlune-samplepack", "--source /tmp", 2, "--out is required"},
  };
  // Both checks are needed: the status alone would not show which option was blamed, and the text
  // alone would not show that the program failed.
  for (const auto& c : cases) {
    const Finished result = run(c.program, c.arguments);
    EXPECT_EQ(result.status, c.status) << c.program << " " << c.arguments << "\n" << result.output;
    EXPECT_NE(result.output.find(c.says), std::string::npos) << c.program << " " << c.arguments << "\n" << result.output;
  }
}

}  // namespace
