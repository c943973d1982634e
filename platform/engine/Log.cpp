#include "engine/Log.h"

#include "engine/TextFormat.h"
#include "engine/Utf8.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// A line may quote outside text; a huge one would flood the log.
constexpr size_t kMaxLineBytes = 4096;
constexpr const char* kCutMark = " [...]";

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = formatTextV(format, args);
  va_end(args);
  if (line.size() > kMaxLineBytes) line = truncateUtf8(line, kMaxLineBytes) + kCutMark;
  const std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    currentSink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

LogSink setLogSink(LogSink sink) {
  const std::lock_guard lock(sinkMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace engine
