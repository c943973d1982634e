// vivlune-picturediff BEFORE AFTER [--channel N] [--shift N] [--share F]: compares two folders of
// screenshots picture by picture (the gallery drawn before and after a change to drawing).
// Exits 0 when every picture is within the tolerance, 1 when not, 2 on a wrong command line.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "PictureDiff.h"

namespace {

constexpr const char* kUsage =
    "usage: vivlune-picturediff BEFORE AFTER [--channel N] [--shift N] [--share F]\n"
    "  --channel N  a channel may differ by N of 255 without the pixel counting (default 8)\n"
    "  --shift N    a matching pixel may lie up to N pixels away (default 1)\n"
    "  --share F    the share of a picture's pixels that may differ (default 0.002)\n";

bool parse(int argc, char** argv, std::string& before, std::string& after, PictureTolerance& tolerance) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--channel" || arg == "--shift" || arg == "--share") && i + 1 < argc) {
      char* end = nullptr;
      const std::string value = argv[++i];
      if (arg == "--channel") tolerance.channel = static_cast<int>(std::strtol(value.c_str(), &end, 10));
      if (arg == "--shift") tolerance.shift = static_cast<int>(std::strtol(value.c_str(), &end, 10));
      if (arg == "--share") tolerance.share = std::strtod(value.c_str(), &end);
      if (!end || *end != '\0' || value.empty()) return false;
    } else if (arg.rfind("--", 0) != 0 && positional < 2) {
      (positional++ == 0 ? before : after) = arg;
    } else {
      return false;
    }
  }
  return positional == 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << kUsage;
    return 0;
  }
  std::string before;
  std::string after;
  PictureTolerance tolerance;
  if (!parse(argc, argv, before, after, tolerance)) {
    std::cerr << kUsage;
    return 2;
  }
  SDL_Init(0);
  const bool alike = compareFolders(before, after, tolerance, std::cout);
  SDL_Quit();
  return alike ? 0 : 1;
}
