// Manager: colours, number and duration texts, and string and value-map helpers.
#include <array>
#include <cmath>
#include <cstdio>

#include "app/Manager.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

// getColor takes its bounds from the size of this array, so adding a colour makes one more index
// valid without a change there.
constexpr std::array<engine::Color3B, 10> kFixedColors = {{{230, 21, 122},
                                                           {184, 46, 22},
                                                           {222, 98, 31},
                                                           {69, 176, 37},
                                                           {26, 151, 214},
                                                           {25, 156, 147},
                                                           {24, 136, 196},
                                                           {11, 100, 110},
                                                           {143, 14, 119},
                                                           {69, 69, 69}}};
constexpr const char* kBlanks = " \t\v\r\n";
constexpr const char* kDifficultyNames[] = {"EASY", "EASY", "NORMAL", "HARD", "EXPERT", "MOTHER"};
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;

// Holds at most 63 characters and the terminator; snprintf cuts off a longer text instead of
// overrunning the buffer. The arguments must match the pattern's types, which is why callers cast
// to int for %d.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The test keeps substr from throwing when the position lies past the end. A text that ends early
// gives one character or none.
std::string pairAt(const std::string& text, size_t position) {
  return position < text.size() ? text.substr(position, 2) : std::string();
}

}  // namespace

engine::Color3B Manager::getColor(int index) {
  if (index < 0 || index >= static_cast<int>(kFixedColors.size())) {
    return engine::Color3B::BLACK;
  }
  return kFixedColors[static_cast<size_t>(index)];
}

// Characters that are not hex digits are skipped, not treated as an end: "0x1F" reads 0, passes
// over x, then gives 1 * 16 + 15 = 31. Past eight digits the unsigned value wraps, so the last
// eight count. Text without digits gives 0.
unsigned int Manager::hexToUInt(const std::string& text) {
  unsigned int value = 0;
  for (const char c : text) {
    const int digit = hexDigit(c);
    if (digit >= 0) {
      value = value * 16 + static_cast<unsigned int>(digit);
    }
  }
  return value;
}

// Pairs are counted from the first character, so the text must start with the red digits and carry
// no leading mark. "FF8000" gives 255, 128, 0; a channel whose digits are missing becomes 0.
engine::Color4B Manager::hexToColor(const std::string& rgb, int alpha) {
  const auto channel = [&](size_t position) { return static_cast<uint8_t>(hexToUInt(pairAt(rgb, position))); };
  return {channel(0), channel(2), channel(4), static_cast<uint8_t>(alpha)};
}

std::string Manager::getCommaFormat(int64_t value) {
  const std::string sign = value < 0 ? "-" : "";
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive counterpart
  // does not fit the signed type.
  uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits;
  while (rest >= 1000) {
    // Groups are split off from the right and put in front, padded to three digits so inner zeros
    // survive. 1234567 gives ",567", then ",234,567", and the remaining 1 goes first: "1,234,567".
    digits = format(",%03d", static_cast<int>(rest % 1000)) + digits;
    rest /= 1000;
  }
  return sign + format("%d", static_cast<int>(rest)) + digits;
}

// Splits the duration once, then the style picks the parts to show. 3725 seconds are 1 hour, 2
// minutes and 5 seconds: style 1 shows hours and minutes, style 4 the 5 seconds, and the default
// "02:05", without the hour. Style 2 counts whole days from the full duration instead.
std::string Manager::getShortTimeFormat(double seconds, int style) {
  const int hours = static_cast<int>(std::floor(seconds / kSecondsPerHour));
  const double rest = seconds - static_cast<double>(kSecondsPerHour) * hours;
  const int minutes = static_cast<int>(std::floor(rest / kSecondsPerMinute));
  const int secs = static_cast<int>(std::floor(rest - static_cast<double>(kSecondsPerMinute) * minutes));
  switch (style) {
    case 1:
      return hours >= 1 ? format("%d時間%d分", hours, minutes) : format("%d分", minutes);
    case 2:
      return format("%d", static_cast<int>(std::floor(seconds / kSecondsPerDay)));
    case 3:
      return hours >= 1 ? format("%d:%d", hours, minutes) : format("%d", minutes);
    case 4:
      return format("%d秒", secs);
    default:
      return format("%02d:%02d", minutes, secs);
  }
}

// Shows one unit, the largest that fits, rounded down: 90000 seconds give 1 day, 7199 give 1 hour,
// and less than a minute gives 0 minutes. The tests must run from the largest unit down.
std::string Manager::getShortTimeFormat2(double seconds) {
  if (seconds >= kSecondsPerDay) {
    return format("%d日", static_cast<int>(std::floor(seconds / kSecondsPerDay)));
  }
  if (seconds >= kSecondsPerHour) {
    return format("%d時間", static_cast<int>(std::floor(seconds / kSecondsPerHour)));
  }
  return format("%d分", static_cast<int>(std::floor(seconds / kSecondsPerMinute)));
}

std::string Manager::getDifficultyString(int difficulty) {
  // Values 2 to 5 have their own entry; anything else, negatives included, falls back to entry 0,
  // so the array is not read out of bounds.
  const bool named = difficulty >= 2 && difficulty < static_cast<int>(std::size(kDifficultyNames));
  return kDifficultyNames[named ? difficulty : 0];
}

std::string Manager::trim(const std::string& text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) {
    return {};
  }
  // Cannot fail here, since a non-blank character was already found. For " a b " first is 1 and
  // last is 3, so three characters remain and the inner blank stays.
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string Manager::strReplace(const std::string& text, const std::string& search, const std::string& replacement) {
  // An empty search text would match at the same position again and again, and the loop would not
  // end.
  if (search.empty()) {
    return text;
  }
  std::string result;
  size_t from = 0;
  for (size_t found = text.find(search); found != std::string::npos; found = text.find(search, from)) {
    result.append(text, from, found - from).append(replacement);
    // The search goes on after the match in the source text, so inserted text is not searched
    // again: replacing "a" by "aa" in "aaa" ends with six letters.
    from = found + search.size();
  }
  return result.append(text, from, std::string::npos);
}

std::vector<std::string> Manager::split(const std::string& text, const std::string& separator) {
  if (separator.empty()) {
    return {text};
  }
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, from)) {
    pieces.push_back(text.substr(from, found - from));
    from = found + separator.size();
  }
  // The rest after the last separator is added even when empty, so n separators give n + 1 pieces:
  // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
  pieces.push_back(text.substr(from));
  return pieces;
}

// Length in bytes of the UTF-8 character that starts with this byte. ASCII, continuation bytes and
// other values outside the ranges give 1, so a caller stepping by the result moves forward.
int Manager::lenByte(unsigned char leadByte) {
  if (leadByte >= 0xC2 && leadByte <= 0xDF) return 2;
  if (leadByte >= 0xE0 && leadByte <= 0xEF) return 3;
  if (leadByte >= 0xF0 && leadByte <= 0xF7) return 4;
  return 1;
}

// Counts characters, not bytes, by jumping from lead byte to lead byte: "aあ" has four bytes and
// counts 2. A character cut off at the end still counts once, as the jump past the end stops the
// loop.
int Manager::StringCount(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += static_cast<size_t>(lenByte(static_cast<unsigned char>(text[i])))) {
    ++count;
  }
  return count;
}

FieldMap& Manager::mergeValueMap(FieldMap& target, const FieldMap& source) {
  for (const auto& [key, value] : source) {
    // Source values replace those under the same key, and null is stored as 0. The returned
    // reference is the target itself.
    target[key] = value.isNull() ? Variant(0) : value;
  }
  return target;
}

void Manager::dumpValueMap(const FieldMap& map) {
  std::string line;
  for (const auto& [key, value] : map) {
    line += "[" + key + "] : [" + value.asString() + "]  ";
  }
  // The line is passed as an argument, not as the pattern, so percent signs in keys or values are
  // not taken for format codes.
  engine::log("%s", line.c_str());
}

void Manager::clearNodeState(engine::Node* node) {
  if (!node) {
    return;
  }
  // Actions stop first, so that a running fade or scale does not change the values restored below.
  node->stopAllActions();
  node->setOpacity(255);
  node->setScale(1.0f);
  node->setVisible(true);
}
