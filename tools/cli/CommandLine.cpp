/*
 * Parses a program's long options and prints its usage text, both from one list of options, so the
 * two cannot drift apart. Each option carries a callback that takes its value as soon as it is
 * met, and the helpers at the end build such callbacks or check numbers for them. Parsing stops at
 * the first error, but the fields set by earlier options keep their new values.
 */
#include "CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>

namespace cli {

namespace {

constexpr int kHelp = 'h';
// getopt_long returns this plus the option's index for a long option.
constexpr int kFirstLong = 256;
// The synopsis breaks before an option that would pass this column.
constexpr size_t kUsageWidth = 96;

// The table points into the options' own name strings, so the options must outlive it and stay
// unchanged while it is in use.
std::vector<struct option> longOptions(const std::vector<Option>& options) {
  std::vector<struct option> table;
  for (size_t i = 0; i < options.size(); ++i) {
    table.push_back({options[i].name.c_str(), options[i].value.empty() ? no_argument : required_argument, nullptr,
                     kFirstLong + static_cast<int>(i)});
  }
  table.push_back({"help", no_argument, nullptr, kHelp});
  // getopt_long finds the end of the table by this all-zero row.
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}

Parsed failure(std::string error) { return {false, false, std::move(error)}; }

}  // namespace

Parsed parse(int argc, const char* const* argv, const std::vector<Option>& options) {
  const std::vector<struct option> table = longOptions(options);
  // "+": stop at the first non-option, never reorder argv; ":": a missing value is told apart.
  opterr = 0;
  // In glibc, zero restarts the scanner completely, so parse can be called more than once in a
  // process.
  optind = 0;
  auto* args = const_cast<char* const*>(argv);
  Parsed parsed{true, false, {}};
  for (int code; (code = getopt_long(argc, args, "+:h", table.data(), nullptr)) != -1;) {
    const std::string given = argv[optind - 1];
    if (code == kHelp) {
      // The scan goes on after help, so a bad option later in the line still returns a failure.
      parsed.help = true;
    } else if (code == ':') {
      return failure(given + " needs a value");
    } else if (code == '?') {
      // For "--quiet=1" the name is cut to "--quiet"; if that is a known flag, the message says it
      // takes no value.
      const std::string name = given.substr(0, given.find('='));
      const bool flag = std::any_of(options.begin(), options.end(),
                                    [&](const Option& o) { return "--" + o.name == name && o.value.empty(); });
      return failure(flag ? name + " takes no value" : "unknown option " + given);
    } else {
      // Undoes the numbering of the table: code 258 is options[2].
      const Option& option = options[static_cast<size_t>(code - kFirstLong)];
      if (!option.take(optarg ? optarg : "")) return failure("--" + option.name + " " + option.refusal);
    }
  }
  if (optind < argc) return failure(std::string("unexpected argument ") + argv[optind]);
  return parsed;
}

std::string usage(const std::string& program, const std::vector<Option>& options) {
  const std::string head = "usage: " + program;
  std::string text = head;
  size_t lineStart = 0;
  for (const Option& option : options) {
    const std::string part = " [--" + option.name + (option.value.empty() ? "" : " " + option.value) + "]";
    if (text.size() - lineStart + part.size() > kUsageWidth) {
      // The new line starts after the line break, hence the + 1. With 90 columns used, a part of
      // 12 would reach 102 and moves down.
      lineStart = text.size() + 1;
      text += "\n" + std::string(head.size(), ' ');
    }
    text += part;
  }
  text += "\n";
  for (const Option& option : options) {
    std::string left = "  --" + option.name + (option.value.empty() ? "" : " " + option.value);
    // Help texts start at column 26, or two spaces after a longer option.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    text += left + option.help + "\n";
  }
  return text + "  --help                  this text\n";
}

std::function<bool(const std::string&)> store(std::string& field) {
  // The field is captured by reference and must outlive the returned function.
  return [&field](const std::string& value) {
    field = value;
    return true;
  };
}

std::function<bool(const std::string&)> set(bool& field) {
  return [&field](const std::string&) {
    field = true;
    return true;
  };
}

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text such as "12x". Empty or overflowing input sets the error,
  // and both bounds are inclusive.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace cli
