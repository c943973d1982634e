// The desktop program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Touch.h"
#include "engine/Types.h"

// What a headless run does as the given frame begins, as a player would: a tap at design
// coordinates, text typed into the focused field, or a key pressed.
struct HostInput {
  enum class Kind { tap, text, key };
  int frame = 0;
  Kind kind = Kind::tap;
  engine::Vec2 point;
  std::string text;
  engine::KeyCode key = engine::KeyCode::Unknown;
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
  // Headless only, in frame order (in the order given within a frame).
  std::vector<HostInput> inputs;
  // Headless only: the random seed, else one from the system.
  std::optional<int> seed;
  // Headless only: print each change of screen with its frame.
  bool trace = false;
  // Headless only: draw every frame, not only the screenshot (the picture is the same).
  bool drawEveryFrame = false;
  // Print the debug lines too, not only warnings, errors and the summary.
  bool verbose = false;
  bool help = false;
};

// Parses argv; on a malformed line returns nullopt and fills error.
std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error);

// The usage text, with one line per option.
std::string hostUsage();
