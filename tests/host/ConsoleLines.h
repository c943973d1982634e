// What a run printed that is neither a warning, an error nor the summary: the debug lines a
// plain run keeps to itself.
#pragma once

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> debugLinesOf(const std::string& printed) {
  // The summary and the local game server's address are the scripts' own lines.
  static const char* const kShown[] = {"warning: ", "error: ", "vivlune: ", "local game server at "};
  std::vector<std::string> debug;
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);) {
    bool shown = false;
    for (const char* start : kShown) shown = shown || line.starts_with(start);
    if (!shown) debug.push_back(line);
  }
  return debug;
}
