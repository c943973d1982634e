// The engine's log: plain lines to stderr, or to a sink that tests install.
// Never pass secrets (tokens, codes, one-time addresses) to it.
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// printf-style; one line per call.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink (an empty function restores stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
