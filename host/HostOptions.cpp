#include "HostOptions.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

const char* const kHostUsage =
    "usage: vivlune [--headless] [--frames N] [--screenshot FILE] [--frame-size WxH] [--server URL]\n"
    "               [--assets DIR] [--tap FRAME:X,Y]...\n";

namespace {

bool parsePositive(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0;
}

bool parseFrameSize(std::string_view text, engine::Size& size) {
  const size_t x = text.find('x');
  int width = 0;
  int height = 0;
  if (x == std::string_view::npos || !parsePositive(text.substr(0, x), width) ||
      !parsePositive(text.substr(x + 1), height)) {
    return false;
  }
  size = engine::Size(static_cast<float>(width), static_cast<float>(height));
  return true;
}

bool parseNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// FRAME:X,Y with whole numbers.
bool parseTap(std::string_view text, HostTap& tap) {
  const size_t colon = text.find(':');
  const size_t comma = text.find(',');
  int x = 0;
  int y = 0;
  if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon ||
      !parsePositive(text.substr(0, colon), tap.frame) || !parseNumber(text.substr(colon + 1, comma - colon - 1), x) ||
      !parseNumber(text.substr(comma + 1), y)) {
    return false;
  }
  tap.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
  return true;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error) {
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames" && hasValue) {
      int frames = 0;
      if (!parsePositive(argv[++i], frames)) {
        error = "--frames takes a positive whole number";
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshotPath = argv[++i];
    } else if (arg == "--frame-size" && hasValue) {
      if (!parseFrameSize(argv[++i], options.frameSize)) {
        error = "--frame-size takes WIDTHxHEIGHT, e.g. 2436x1125";
        return std::nullopt;
      }
    } else if (arg == "--server" && hasValue) {
      options.serverUrl = argv[++i];
    } else if (arg == "--assets" && hasValue) {
      options.assetsPath = argv[++i];
    } else if (arg == "--tap" && hasValue) {
      HostTap tap;
      if (!parseTap(argv[++i], tap)) {
        error = "--tap takes FRAME:X,Y, e.g. 400:568,100";
        return std::nullopt;
      }
      options.taps.push_back(tap);
    } else {
      error = "unknown or incomplete option: " + std::string(arg);
      return std::nullopt;
    }
  }
  std::stable_sort(options.taps.begin(), options.taps.end(),
                   [](const HostTap& a, const HostTap& b) { return a.frame < b.frame; });
  return options;
}
