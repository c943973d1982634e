// The log's levels on stderr: warnings and errors always, marked; debug lines only in a
// verbose run. A sink hears every line as it was written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// What the calls wrote to stderr.
std::string stderrOf(const TempDir& dir, const std::function<void()>& calls) {
  const std::string path = dir.path() + "stderr.txt";
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  std::FILE* file = std::fopen(path.c_str(), "w");
  dup2(fileno(file), STDERR_FILENO);
  calls();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(file);
  return readAll(path);
}

void writeOneOfEach() {
  engine::log("debug %d", 1);
  engine::logWarning("warning %d", 2);
  engine::logError("error %d", 3);
}

}  // namespace

TEST(Log, stderr_shows_warnings_and_errors_and_the_debug_lines_only_when_verbose) {
  TempDir dir;
  const bool before = engine::isVerboseLog();
  engine::setVerboseLog(false);
  EXPECT_EQ(stderrOf(dir, writeOneOfEach), "warning: warning 2\nerror: error 3\n");
  engine::setVerboseLog(true);
  EXPECT_EQ(stderrOf(dir, writeOneOfEach), "debug 1\nwarning: warning 2\nerror: error 3\n");
  engine::setVerboseLog(before);

  std::vector<std::string> heard;
  const engine::LogSink previous = engine::setLogSink([&heard](const std::string& line) { heard.push_back(line); });
  EXPECT_EQ(stderrOf(dir, writeOneOfEach), "");
  engine::setLogSink(previous);
  EXPECT_EQ(heard, (std::vector<std::string>{"debug 1", "warning 2", "error 3"}));
}
