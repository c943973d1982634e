/*
 * Turns argv into a HostOptions, or into an error text. One table, built by optionsOf, serves both
 * the parser and the usage text; its takers write straight into the HostOptions it was built for.
 * Taps, text and keys reach one shared vector, whether they come as options or as lines of an
 * inputs file, and the same small parsers read both. Once the command line is accepted, that
 * vector is sorted by frame, the order the headless run needs.
 */
#include "HostOptions.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <string_view>

#include "CommandLine.h"
#include "engine/Utf8.h"

namespace {

constexpr const char* kProgram = "vivlune";

// Splits at the first "x" and needs both sides to be at least 1: "2436x1125" gives 2436 by 1125,
// while "0x640" or a text without "x" gives nullopt.
std::optional<engine::Size> frameSizeOf(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = cli::wholeNumber(text.substr(0, x), 1, INT_MAX);
  const auto height = cli::wholeNumber(text.substr(x + 1), 1, INT_MAX);
  if (!width || !height) return std::nullopt;
  return engine::Size(static_cast<float>(*width), static_cast<float>(*height));
}

HostInput inputAt(int frame, HostInput::Kind kind) {
  HostInput input;
  input.frame = frame;
  input.kind = kind;
  return input;
}

// The frame of FRAME:REST, with REST after it; nullopt without a positive frame.
std::optional<std::pair<int, std::string_view>> framed(std::string_view text) {
  // The first colon ends the frame, so the rest may hold colons of its own: "900:a:b" is frame 900
  // with "a:b". The rest is a view into the caller's text and must be copied to outlive it.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto frame = cli::wholeNumber(text.substr(0, colon), 1, INT_MAX);
  if (!frame) return std::nullopt;
  return std::make_pair(*frame, text.substr(colon + 1));
}

// FRAME:X,Y with whole numbers.
std::optional<HostInput> tapOf(std::string_view text) {
  const auto at = framed(text);
  if (!at) return std::nullopt;
  const size_t comma = at->second.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // Coordinates start at 0 and are not checked against the frame size; "400:568,100" is a tap at
  // (568, 100) in frame 400.
  const auto x = cli::wholeNumber(at->second.substr(0, comma), 0, INT_MAX);
  const auto y = cli::wholeNumber(at->second.substr(comma + 1), 0, INT_MAX);
  if (!x || !y) return std::nullopt;
  HostInput tap = inputAt(at->first, HostInput::Kind::tap);
  tap.point = engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
  return tap;
}

// FRAME:TEXT, any text that is valid UTF-8 and not empty.
std::optional<HostInput> textOf(std::string_view text) {
  const auto at = framed(text);
  if (!at || at->second.empty() || !engine::isValidUtf8(std::string(at->second))) return std::nullopt;
  HostInput typed = inputAt(at->first, HostInput::Kind::text);
  // A copy, since the view may point into the line buffer that readInputs reuses. Spaces after the
  // colon are part of the text.
  typed.text = std::string(at->second);
  return typed;
}

// The names are matched exactly, so "return" is refused. A name added here also belongs in the
// help text of the key option, which lists them by hand.
constexpr std::pair<std::string_view, engine::KeyCode> kKeyNames[] = {
    {"Return", engine::KeyCode::Enter},
    {"Escape", engine::KeyCode::Escape},
    {"Backspace", engine::KeyCode::Backspace},
    {"Back", engine::KeyCode::Back},
};

// FRAME:NAME with a name of kKeyNames.
std::optional<HostInput> keyOf(std::string_view text) {
  const auto at = framed(text);
  if (!at) return std::nullopt;
  for (const auto& [name, code] : kKeyNames) {
    if (at->second != name) continue;
    HostInput key = inputAt(at->first, HostInput::Kind::key);
    key.key = code;
    return key;
  }
  return std::nullopt;
}

using InputParser = std::optional<HostInput> (*)(std::string_view);

// An inputs file's line: "tap FRAME:X,Y", "type FRAME:TEXT" or "key FRAME:NAME".
std::optional<HostInput> lineOf(std::string_view line) {
  // The space is part of the word, so parse gets the bare value: "tap 400:568,100" hands
  // "400:568,100" to tapOf. An indented line matches no word and is refused.
  constexpr std::pair<std::string_view, InputParser> kinds[] = {{"tap ", tapOf}, {"type ", textOf}, {"key ", keyOf}};
  for (const auto& [word, parse] : kinds) {
    if (line.starts_with(word)) return parse(line.substr(word.size()));
  }
  return std::nullopt;
}

// Every line of the file but blank ones and "#" comments; false on a line lineOf refuses.
bool readInputs(const std::string& path, std::vector<HostInput>& inputs) {
  std::ifstream file(path);
  if (!file) return false;
  for (std::string line; std::getline(file, line);) {
    // A file with CRLF line ends leaves a '\r' that getline keeps; it would spoil the last number
    // or key name of the line.
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty() || line.starts_with('#')) continue;
    const auto input = lineOf(line);
    // The inputs of earlier lines have already been added by now; the false result is what tells
    // the caller to refuse the file.
    if (!input) return false;
    inputs.push_back(*input);
  }
  return true;
}

// A taker that adds what parse makes of the value to the inputs.
std::function<bool(const std::string&)> input(std::vector<HostInput>& inputs, InputParser parse) {
  // Holds the vector by reference, so the taker must not outlive it. Repeated options add up
  // instead of replacing one another.
  return [&inputs, parse](const std::string& value) {
    const auto parsed = parse(value);
    if (parsed) inputs.push_back(*parsed);
    return parsed.has_value();
  };
}

// The lambdas keep a reference to o, so o must outlive the returned list. An option with an empty
// value word is a plain switch.
std::vector<cli::Option> optionsOf(HostOptions& o) {
  return {
      {"headless", "", "run without a window; time moves by whole frames", cli::set(o.headless), ""},
      {"frames", "N", "stop after N frames", cli::number(o.frames, 1, INT_MAX), "takes a positive whole number"},
      {"screenshot", "FILE", "write the last frame as PNG (works without a display)", cli::store(o.screenshotPath), ""},
      {"frame-size", "WxH", "the window or frame in pixels",
       [&o](const std::string& value) {
         const auto size = frameSizeOf(value);
         // Assigned on success alone, so a refused value leaves the default size in place.
         if (size) o.frameSize = *size;
         return size.has_value();
       },
       "takes WIDTHxHEIGHT, e.g. 2436x1125"},
      {"server", "URL", "the game server to use", cli::store(o.serverUrl), ""},
      {"assets", "DIR", "the packaged assets (the build's sample pack by default)", cli::store(o.assetsPath), ""},
      {"tap", "FRAME:X,Y", "headless: tap design point X,Y at frame FRAME (again for more taps)", input(o.inputs, tapOf),
       "takes FRAME:X,Y, e.g. 400:568,100"},
      {"type", "FRAME:TEXT", "headless: type TEXT (UTF-8) into the focused text field at frame FRAME",
       input(o.inputs, textOf), "takes FRAME:TEXT, e.g. 900:ひかり"},
      {"key", "FRAME:NAME", "headless: press a key at frame FRAME: Return, Escape, Backspace or Back",
       input(o.inputs, keyOf), "takes FRAME:NAME, e.g. 910:Return"},
      {"inputs", "FILE", "headless: the taps, text and keys of FILE, a \"tap|type|key VALUE\" per line",
       [&o](const std::string& path) { return readInputs(path, o.inputs); },
       "takes a readable file of tap, type and key lines (# starts a comment)"},
      {"seed", "N", "headless: the random sequence to draw from, so that a run repeats exactly",
       cli::number(o.seed, 0, INT_MAX), "takes a whole number"},
      {"trace", "", "headless: print each change of screen with the frame it came at", cli::set(o.trace), ""},
      {"draw-every-frame", "", "headless: draw every frame, not only the screenshot", cli::set(o.drawEveryFrame), ""},
      {"verbose", "", "print the debug lines too, not only warnings, errors and the summary (as VIVLUNE_VERBOSE=1 does)",
       cli::set(o.verbose), ""},
  };
}

}  // namespace

std::string hostUsage() {
  // The table needs an object to point its takers at, even though no value is parsed here.
  HostOptions unused;
  return cli::usage(kProgram, optionsOf(unused));
}

std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error) {
  HostOptions options;
  // The takers fill options while parse runs. On failure the half-filled object is dropped and the
  // caller gets the error text alone.
  const cli::Parsed parsed = cli::parse(argc, argv, optionsOf(options));
  if (!parsed.ok) {
    error = parsed.error;
    return std::nullopt;
  }
  options.help = parsed.help;
  // runHeadless walks the inputs forward and stops at the first one past its last frame: with 500
  // frames, an input at 900 listed before one at 400 would lose both. The sort is stable so that a
  // tap and the text typed in the same frame keep their order.
  std::stable_sort(options.inputs.begin(), options.inputs.end(),
                   [](const HostInput& a, const HostInput& b) { return a.frame < b.frame; });
  return options;
}
