// The desktop program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

// A tap a headless run makes before the given frame, at design coordinates.
struct HostTap {
  int frame = 0;
  engine::Vec2 point;
};

struct HostOptions {
  bool headless = false;
  // Stop after this many frames; run until the window closes when absent.
  std::optional<int> frames;
  std::string screenshotPath;
  engine::Size frameSize{1136, 640};
  std::string serverUrl;
  // The application's packaged files; the build's sample pack when empty.
  std::string assetsPath;
  // Headless only, in frame order.
  std::vector<HostTap> taps;
  // Headless only: draw every frame, not only the screenshot (the picture is the same).
  bool drawEveryFrame = false;
  bool help = false;
};

// Parses argv; on a malformed line returns nullopt and fills error.
std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error);

// The usage text, with one line per option.
std::string hostUsage();
