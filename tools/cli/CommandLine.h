// CommandLine: how each of our programs reads its options, with getopt_long: long options
// only ("--name value" or "--name=value"), --help (or -h), and an error for an unknown
// option, an option without its value (a lone one at the end too), a value the option
// refuses and an argument that is no option.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Option {
  // Without the dashes: "port".
  std::string name;
  // What the value is in the usage ("P", "FILE"); empty for a flag without a value.
  std::string value;
  // One line for the usage.
  std::string help;
  // Takes the value (empty for a flag); false when the value is refused.
  std::function<bool(const std::string& value)> take;
  // Why a refused value is refused: "takes a port number, 0 to 65535".
  std::string refusal;
};

struct Parsed {
  bool ok = false;
  bool help = false;
  // Set when not ok: one line naming the option.
  std::string error;
};

Parsed parse(int argc, const char* const* argv, const std::vector<Option>& options);
// "usage: PROGRAM [--name VALUE]...\n" (wrapped under the name before column 96) with one
// line of help per option.
std::string usage(const std::string& program, const std::vector<Option>& options);

// A value taker that stores the text as it is.
std::function<bool(const std::string&)> store(std::string& field);
// A flag taker that sets the field.
std::function<bool(const std::string&)> set(bool& field);

// A whole number from low to high, all of the text; nullopt otherwise.
std::optional<int> wholeNumber(std::string_view text, int low, int high);

// A value taker that stores a whole number from low to high (into an int or an optional).
template <class Field>
std::function<bool(const std::string&)> number(Field& field, int low, int high) {
  return [&field, low, high](const std::string& value) {
    const auto parsed = wholeNumber(value, low, high);
    if (parsed) field = *parsed;
    return parsed.has_value();
  };
}

}  // namespace cli
