// The desktop program: reads the command line and runs the game.
#include <cstdio>

#include "HostOptions.h"
#include "HostRun.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseHostOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), hostUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(hostUsage().c_str(), stdout);
    return 0;
  }
  return runHost(*options, argv[0]);
}
