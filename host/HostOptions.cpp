#include "HostOptions.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "CommandLine.h"

namespace {

constexpr const char* kProgram = "vivlune";

std::optional<engine::Size> frameSizeOf(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = cli::wholeNumber(text.substr(0, x), 1, INT_MAX);
  const auto height = cli::wholeNumber(text.substr(x + 1), 1, INT_MAX);
  if (!width || !height) return std::nullopt;
  return engine::Size(static_cast<float>(*width), static_cast<float>(*height));
}

// FRAME:X,Y with whole numbers.
std::optional<HostTap> tapOf(std::string_view text) {
  const size_t colon = text.find(':');
  const size_t comma = text.find(',');
  if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon) return std::nullopt;
  const auto frame = cli::wholeNumber(text.substr(0, colon), 1, INT_MAX);
  const auto x = cli::wholeNumber(text.substr(colon + 1, comma - colon - 1), 0, INT_MAX);
  const auto y = cli::wholeNumber(text.substr(comma + 1), 0, INT_MAX);
  if (!frame || !x || !y) return std::nullopt;
  return HostTap{*frame, engine::Vec2(static_cast<float>(*x), static_cast<float>(*y))};
}

std::vector<cli::Option> optionsOf(HostOptions& o) {
  return {
      {"headless", "", "run without a window; time moves by whole frames", cli::set(o.headless), ""},
      {"frames", "N", "stop after N frames", cli::number(o.frames, 1, INT_MAX), "takes a positive whole number"},
      {"screenshot", "FILE", "write the last frame as PNG (works without a display)", cli::store(o.screenshotPath), ""},
      {"frame-size", "WxH", "the window or frame in pixels",
       [&o](const std::string& value) {
         const auto size = frameSizeOf(value);
         if (size) o.frameSize = *size;
         return size.has_value();
       },
       "takes WIDTHxHEIGHT, e.g. 2436x1125"},
      {"server", "URL", "the game server to use", cli::store(o.serverUrl), ""},
      {"assets", "DIR", "the packaged assets (the build's sample pack by default)", cli::store(o.assetsPath), ""},
      {"tap", "FRAME:X,Y", "headless: tap design point X,Y at frame FRAME (again for more taps)",
       [&o](const std::string& value) {
         const auto tap = tapOf(value);
         if (tap) o.taps.push_back(*tap);
         return tap.has_value();
       },
       "takes FRAME:X,Y, e.g. 400:568,100"},
      {"draw-every-frame", "", "headless: draw every frame, not only the screenshot", cli::set(o.drawEveryFrame), ""},
  };
}

}  // namespace

std::string hostUsage() {
  HostOptions unused;
  return cli::usage(kProgram, optionsOf(unused));
}

std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error) {
  HostOptions options;
  const cli::Parsed parsed = cli::parse(argc, argv, optionsOf(options));
  if (!parsed.ok) {
    error = parsed.error;
    return std::nullopt;
  }
  options.help = parsed.help;
  std::stable_sort(options.taps.begin(), options.taps.end(),
                   [](const HostTap& a, const HostTap& b) { return a.frame < b.frame; });
  return options;
}
