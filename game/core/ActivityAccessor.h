// ActivityAccessor: the older query path to the host activity; the game asks it one thing,
// the device model name ("getDeveiceName", spelled so). Its other functions are the host's
// older calls, which the game has no use for.
#pragma once

#include <optional>
#include <string>

class ActivityAccessor {
 public:
  ActivityAccessor() = delete;

  // The host's text answer; no text (with the log line "false == methodInfo") when the host
  // lacks "doStringFunction". Safe from worker threads.
  static std::optional<std::string> doStringFunction(const char* name, const char* arg);

  // The same lookup for the host's other older functions; a missing host method is logged
  // as above, and the int answers are then 0.
  static void doFunction(const char* name, const char* arg);
  static void doFunctionWithArg(const char* name, const char* arg1, const char* arg2, const char* arg3,
                                const char* arg4);
  static int doIntFunction(const char* name, const char* arg);
  static int doIntFunctionInt(const char* name, int arg);
  static void doFunctionInt(const char* name, int arg);
};
