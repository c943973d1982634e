/*
 * Formats printf-style messages into lines and hands each to the installed sink, or else to
 * stderr. The three public log functions differ only in the level they pass to write(), which cuts
 * long lines, takes the mutex and chooses the output. The level mark and the verbose filter apply
 * to stderr alone.
 */
#include "engine/Log.h"

#include "engine/TextFormat.h"
#include "engine/Utf8.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// A line may quote outside text; a huge one would flood the log.
constexpr size_t kMaxLineBytes = 4096;
constexpr const char* kCutMark = " [...]";

enum class Level { debug, warning, error };

// A static inside the function is built on first use, so logging already works while other files'
// statics are being initialised.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

bool verboseFromEnvironment() {
  const char* value = std::getenv(kVerboseLogVariable);
  return value && *value && std::strcmp(value, "0") != 0;
}

// The environment is read once, on first use; after that only setVerboseLog() changes the flag.
std::atomic<bool>& verbose() {
  static std::atomic<bool> flag(verboseFromEnvironment());
  return flag;
}

const char* markOf(Level level) {
  switch (level) {
    case Level::warning: return "warning: ";
    case Level::error: return "error: ";
    case Level::debug: break;
  }
  return "";
}

void write(Level level, const char* format, va_list args) {
  std::string line = formatTextV(format, args);
  // The mark comes on top of the limit.
  if (line.size() > kMaxLineBytes) line = truncateUtf8(line, kMaxLineBytes) + kCutMark;
  // The lock is held while the sink runs, and the mutex is not recursive: a sink must neither log
  // nor call setLogSink().
  const std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    currentSink()(line);
  } else if (level != Level::debug || verbose()) {
    std::fprintf(stderr, "%s%s\n", markOf(level), line.c_str());
  }
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write(Level::debug, format, args);
  va_end(args);
}

void logWarning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write(Level::warning, format, args);
  va_end(args);
}

void logError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write(Level::error, format, args);
  va_end(args);
}

void setVerboseLog(bool on) { verbose() = on; }

bool isVerboseLog() { return verbose(); }

// The previous sink is moved out and returned, so a caller can put it back afterwards.
LogSink setLogSink(LogSink sink) {
  const std::lock_guard lock(sinkMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace engine
