// The engine's log: plain lines to stderr, or to a sink that tests install.
// Never pass secrets (tokens, codes, one-time addresses) to it.
//
// Lines have a level. Warnings and errors always reach stderr, marked "warning: " and
// "error: "; the debug lines (log) only in a verbose run: setVerbose, or the environment
// variable VIVLUNE_VERBOSE set to anything but "" and "0". A sink receives every line.
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

inline constexpr const char* kVerboseLogVariable = "VIVLUNE_VERBOSE";

// printf-style; one line per call. A debug line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Something outside went wrong and the program carries on without it.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The program cannot do what it is there for.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether debug lines reach stderr.
void setVerboseLog(bool verbose);
bool isVerboseLog();

// Replaces the sink (an empty function restores stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
