// Runs the game with the chosen backend until the frames run out or the window closes.
#pragma once

#include <string>

#include "HostOptions.h"

// programPath is argv[0]: the configuration and the packaged assets are found beside it.
int runHost(const HostOptions& options, const std::string& programPath);
