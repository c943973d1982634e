/*
 * Runs the built program as a separate process and judges it by its exit status, its printed
 * output and its screenshot. Short runs go through runProgram, which waits for the end; the signal
 * test forks its own child, because it needs a process id to signal, and waits with a limit. Each
 * test has its own data folder, but every run in it overwrites out.log, so a log must be read
 * before the next run starts.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ConsoleLines.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// A size of 0 by 0 means that the file was missing, too short or not a PNG.
struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

PngSize pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  // 24 bytes are enough: an 8-byte signature, the length and type of the first chunk, then width
  // at 16 and height at 20.
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (in.gcount() != sizeof header || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
    return {};
  }
  const auto big = [&](int at) {
    // PNG stores numbers with the highest byte first: 0, 0, 4, 112 is 4 * 256 + 112 = 1136. The
    // cast keeps a first byte of 128 or more from being shifted into the sign bit of an int.
    return static_cast<uint32_t>(header[at]) << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  return {big(16), big(20)};
}

// The program run with a plain environment (VIVLUNE_VERBOSE unset unless given), its output
// in out.log.
int runProgram(const TempDir& data, const std::string& arguments, const std::string& environment = "") {
  // The variable is unset before the given environment is applied, so a VIVLUNE_VERBOSE passed by
  // the test still counts. The shell splits this line, so the paths must contain no spaces.
  const std::string command = "env -u VIVLUNE_VERBOSE " + environment + " VIVLUNE_DATA_DIR=" + data.path() +
                              " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + VL_BINARY_DIR "/host/vivlune " +
                              arguments + " >" + data.path() + "out.log 2>&1";
  const int status = std::system(command.c_str());
  // The shell passes on the program's exit status; -1 means that the shell itself did not exit
  // normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(HostProgram, headless_frames_end_with_success_and_a_screenshot_of_the_frame) {
  TempDir data;
  const std::string shot = data.path() + "shot.png";
  EXPECT_EQ(runProgram(data, "--headless --frames 30 --screenshot " + shot), 0);
  const PngSize size = pngSize(shot);
  // No frame size was asked for, so this is the default one.
  EXPECT_EQ(size.width, 1136u);
  EXPECT_EQ(size.height, 640u);
}

TEST(HostProgram, a_headless_run_says_in_one_line_what_it_did) {
  TempDir data;
  const std::string shot = data.path() + "shot.png";
  ASSERT_EQ(runProgram(data, "--headless --frames 20 --screenshot " + shot), 0);
  EXPECT_NE(readAll(data.path() + "out.log")
                .find("vivlune: 20 frames run headless; ended on SplashScene; every input landed; screenshot written to " +
                      shot),
            std::string::npos)
      << readAll(data.path() + "out.log");
  ASSERT_EQ(runProgram(data, "--headless --frames 3 --draw-every-frame"), 0);
  EXPECT_NE(readAll(data.path() + "out.log").find("vivlune: 3 frames run headless; ended on "), std::string::npos);
  EXPECT_NE(readAll(data.path() + "out.log").find("; no screenshot asked for"), std::string::npos);
}

// A player's start prints warnings, errors and the summary; the debug lines only when asked
// for, by the option or by the environment.
TEST(HostProgram, a_plain_start_keeps_its_debug_lines_to_itself_unless_asked) {
  TempDir data;
  ASSERT_EQ(runProgram(data, "--headless --frames 120"), 0);
  const std::string plain = readAll(data.path() + "out.log");
  // An empty list means that every printed line began with one of the prefixes debugLinesOf
  // accepts.
  EXPECT_EQ(debugLinesOf(plain), std::vector<std::string>{}) << plain;
  EXPECT_NE(plain.find("vivlune: 120 frames run headless"), std::string::npos);
  const char* const kDebugLine = "W:1136.000000 H:640.000000";
  // Both ways of asking run the same 120 frames as the plain start, so the extra lines come from
  // the request alone.
  for (const auto& [arguments, environment] : {std::pair<std::string, std::string>{"--headless --frames 120 --verbose", ""},
                                               {"--headless --frames 120", "VIVLUNE_VERBOSE=1"}}) {
    ASSERT_EQ(runProgram(data, arguments, environment), 0);
    const std::string verbose = readAll(data.path() + "out.log");
    EXPECT_NE(verbose.find(kDebugLine), std::string::npos) << arguments << " " << environment;
    EXPECT_NE(verbose.find("modelName["), std::string::npos) << arguments << " " << environment;
  }
  ASSERT_EQ(runProgram(data, "--help"), 0);
  const std::string help = readAll(data.path() + "out.log");
  EXPECT_NE(help.find("--verbose"), std::string::npos) << help;
  EXPECT_NE(help.find("VIVLUNE_VERBOSE"), std::string::npos) << help;
}

TEST(HostProgram, the_wide_frame_is_kept_and_bad_lines_are_refused) {
  TempDir data;
  const std::string shot = data.path() + "wide.png";
  EXPECT_EQ(runProgram(data, "--headless --frames 5 --frame-size 2436x1125 --screenshot " + shot), 0);
  EXPECT_EQ(pngSize(shot).width, 2436u);
  EXPECT_EQ(runProgram(data, "--frames zero"), 2);
  // This address is well formed, yet it is refused with the same status 2 as a malformed number.
  EXPECT_EQ(runProgram(data, "--headless --frames 1 --server http://example.com"), 2);
}

namespace {

// Starts a headless run far longer than the test, and returns its process.
pid_t startEndlessRun(const TempDir& data) {
  const pid_t child = fork();
  if (child == 0) {
    const std::string log = data.path() + "out.log";
    freopen(log.c_str(), "w", stdout);
    // The first freopen empties the file and the second appends, so that both streams share one
    // log.
    freopen(log.c_str(), "a", stderr);
    setenv("VIVLUNE_DATA_DIR", data.path().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(VL_BINARY_DIR "/host/vivlune", "vivlune", "--headless", "--frames", "100000000", nullptr);
    // Reached only if execl fails. _exit ends the child at once, without running the test
    // program's exit handlers or flushing its copied buffers; 127 is the shell's status for a
    // command that cannot be run.
    _exit(127);
  }
  return child;
}

// The exit status, or -1 when the process had not ended within the limit (it is then killed).
int waitWithin(pid_t child, std::chrono::seconds limit) {
  // The steady clock is not affected when the system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG, waitpid returns 0 as long as the child is still running.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // SIGKILL cannot be caught, so this wait ends soon, and it collects the child so that no
      // zombie remains.
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child killed by the signal itself also gives -1, so the caller can tell it from one that
  // handled the signal and exited.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(HostProgram, a_headless_run_ends_cleanly_on_sigterm_and_sigint) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempDir data;
    const pid_t child = startEndlessRun(data);
    // This must stop the test when fork failed: kill with -1 would signal every process the user
    // may signal.
    ASSERT_GT(child, 0);
    // Gives the program time to start, so that the signal meets a run under way.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(child, signal);
    // A normal exit with the shell's convention for signals: 128 + 15 = 143 for SIGTERM and 128 +
    // 2 = 130 for SIGINT.
    EXPECT_EQ(waitWithin(child, std::chrono::seconds(30)), 128 + signal);
  }
}
