// Runs the game with the chosen backend until the frames run out or the window closes.
#pragma once

#include "HostOptions.h"

int runHost(const HostOptions& options);
