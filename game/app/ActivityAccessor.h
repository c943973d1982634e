// ActivityAccessor: the older query path to the host activity; the game asks it one thing,
// the device model name ("getDeveiceName", spelled so).
#pragma once

#include <optional>
#include <string>

class ActivityAccessor {
 public:
  ActivityAccessor() = delete;

  // The host's text answer; no text (with the log line "false == methodInfo") when the host
  // lacks "doStringFunction". Safe from worker threads.
  static std::optional<std::string> doStringFunction(const char* name, const char* arg);
};
