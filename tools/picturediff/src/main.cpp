// vivlune-picturediff --before DIR --after DIR [--channel N] [--shift N] [--share F]: compares
// two folders of screenshots picture by picture (the gallery drawn before and after a change
// to drawing). Exits 0 when every picture is within the tolerance, 1 when not, 2 on a wrong
// command line.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "PictureDiff.h"

namespace {

constexpr const char* kProgram = "vivlune-picturediff";
constexpr int kMostChannel = 255;
constexpr int kMostShift = 16;

// A share from 0 to 1, all of the text.
bool takeShare(const std::string& value, double& share) {
  char* end = nullptr;
  const double parsed = std::strtod(value.c_str(), &end);
  if (value.empty() || *end != '\0' || !(parsed >= 0 && parsed <= 1)) return false;
  share = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string before;
  std::string after;
  PictureTolerance tolerance;
  const std::vector<cli::Option> table = {
      {"before", "DIR", "the screenshots drawn before the change", cli::store(before), ""},
      {"after", "DIR", "the screenshots drawn after it", cli::store(after), ""},
      {"channel", "N", "a channel may differ by N of 255 without the pixel counting (default 8)",
       cli::number(tolerance.channel, 0, kMostChannel), "takes a whole number, 0 to 255"},
      {"shift", "N", "a matching pixel may lie up to N pixels away (default 1)",
       cli::number(tolerance.shift, 0, kMostShift), "takes a whole number, 0 to 16"},
      {"share", "F", "the share of a picture's pixels that may differ (default 0.002)",
       [&tolerance](const std::string& value) { return takeShare(value, tolerance.share); }, "takes a share, 0 to 1"},
  };
  cli::Parsed parsed = cli::parse(argc, argv, table);
  if (parsed.ok && !parsed.help && (before.empty() || after.empty())) {
    parsed.ok = false;
    parsed.error = "both --before and --after are needed";
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), cli::usage(kProgram, table).c_str());
    return 2;
  }
  if (parsed.help) {
    std::fputs(cli::usage(kProgram, table).c_str(), stdout);
    return 0;
  }
  SDL_Init(0);
  const bool alike = compareFolders(before, after, tolerance, std::cout);
  SDL_Quit();
  return alike ? 0 : 1;
}
