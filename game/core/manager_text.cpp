// Manager: standard labels and count badges, colours, number and duration texts, and string
// and value-map helpers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/Manager.h"
#include "engine/Encoding.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"

namespace {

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
// Indexed by difficulty. Entry 0 doubles as the answer for numbers outside the table.
constexpr const char* kDifficultyNames[] = {"EASY", "EASY", "NORMAL", "HARD", "EXPERT", "MOTHER"};
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;

std::string pairAt(const std::string& text, size_t position) {
  // substr throws when the position lies beyond the end, so a short text gives an empty pair
  // instead, which hexToUInt reads as 0.
  return position < text.size() ? text.substr(position, 2) : std::string();
}

}  // namespace

engine::Color3B Manager::getColor(int index) {
  if (index < 0 || index >= static_cast<int>(kFixedColors.size())) {
    return engine::Color3B::BLACK;
  }
  return kFixedColors[static_cast<size_t>(index)];
}

// Characters that are not hex digits are skipped rather than ending the number, so "1F" and "1-F"
// both give 1 * 16 + 15 = 31. Beyond eight digits the highest ones drop out, as unsigned
// arithmetic wraps.
unsigned int Manager::hexToUInt(const std::string& text) {
  unsigned int value = 0;
  for (const char c : text) {
    const int digit = engine::hexDigitValue(c);
    if (digit >= 0) {
      value = value * 16 + static_cast<unsigned int>(digit);
    }
  }
  return value;
}

// Channels are cut by position, so the digits must start at the first character: "1a2b3c" gives
// 26, 43, 60. A channel the text is too short for becomes 0. Alpha is passed as a number from 0 to
// 255, not as text.
engine::Color4B Manager::hexToColor(const std::string& rgb, int alpha) {
  const auto channel = [&](size_t position) { return static_cast<uint8_t>(hexToUInt(pairAt(rgb, position))); };
  return {channel(0), channel(2), channel(4), static_cast<uint8_t>(alpha)};
}

std::string Manager::getCommaFormat(int64_t value) {
  const std::string sign = value < 0 ? "-" : "";
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does not
  // fit the signed type.
  uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits;
  while (rest >= 1000) {
    // Groups are taken from the right and put in front of those already made. The zero padding
    // keeps inner zeros: -1050 leaves the group ",050" and the rest 1, giving "-1,050".
    digits = engine::formatText(",%03d", static_cast<int>(rest % 1000)) + digits;
    rest /= 1000;
  }
  return sign + engine::formatText("%d", static_cast<int>(rest)) + digits;
}

// The time is split by flooring at each unit: 3725 seconds give 1 hour, 2 minutes and 5 seconds.
// Styles 1 and 3 then show hours and minutes, dropping the hours when below 1; style 2 shows whole
// days of the full time; style 4 shows only the 5 left-over seconds. The default shows minutes and
// seconds without the hours, here "02:05".
std::string Manager::getShortTimeFormat(double seconds, int style) {
  const int hours = static_cast<int>(std::floor(seconds / kSecondsPerHour));
  const double rest = seconds - static_cast<double>(kSecondsPerHour) * hours;
  const int minutes = static_cast<int>(std::floor(rest / kSecondsPerMinute));
  const int secs = static_cast<int>(std::floor(rest - static_cast<double>(kSecondsPerMinute) * minutes));
  switch (style) {
    case 1:
      return hours >= 1 ? engine::formatText("%d時間%d分", hours, minutes) : engine::formatText("%d分", minutes);
    case 2:
      return engine::formatText("%d", static_cast<int>(std::floor(seconds / kSecondsPerDay)));
    case 3:
      return hours >= 1 ? engine::formatText("%d:%d", hours, minutes) : engine::formatText("%d", minutes);
    case 4:
      return engine::formatText("%d秒", secs);
    default:
      return engine::formatText("%02d:%02d", minutes, secs);
  }
}

// Shows only the largest unit that fits, rounded down: 90000 seconds give 1 day, 7199 give 1 hour,
// and anything under a minute gives 0 minutes.
std::string Manager::getShortTimeFormat2(double seconds) {
  if (seconds >= kSecondsPerDay) {
    return engine::formatText("%d日", static_cast<int>(std::floor(seconds / kSecondsPerDay)));
  }
  if (seconds >= kSecondsPerHour) {
    return engine::formatText("%d時間", static_cast<int>(std::floor(seconds / kSecondsPerHour)));
  }
  return engine::formatText("%d分", static_cast<int>(std::floor(seconds / kSecondsPerMinute)));
}

std::string Manager::getDifficultyString(int difficulty) {
  // Numbers below 2 and past the end of the table all take entry 0, so the index cannot leave the
  // array.
  const bool named = difficulty >= 2 && difficulty < static_cast<int>(std::size(kDifficultyNames));
  return kDifficultyNames[named ? difficulty : 0];
}

std::string Manager::trim(const std::string& text) {
  const auto first = text.find_first_not_of(kBlanks);
  // A text of blanks only must leave here, because first and last would both be npos below.
  if (first == std::string::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kBlanks);
  // Both ends are inclusive, hence the + 1: in "  a b " first is 2 and last is 4, so three
  // characters remain and the inner blank is kept.
  return text.substr(first, last - first + 1);
}

std::string Manager::strReplace(const std::string& text, const std::string& search, const std::string& replacement) {
  // An empty search text is found at every position without moving on, so the loop below would
  // never end.
  if (search.empty()) {
    return text;
  }
  std::string result;
  size_t from = 0;
  for (size_t found = text.find(search); found != std::string::npos; found = text.find(search, from)) {
    result.append(text, from, found - from).append(replacement);
    // The search goes on behind the match in the original text, so a replacement that contains the
    // search text is not replaced again: "aXb" with X to XX gives "aXXb".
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
  // The rest after the last separator is added even when empty, so there is one piece more than
  // there are separators: "a,,b" gives "a", "", "b", and an empty text gives one empty piece.
  pieces.push_back(text.substr(from));
  return pieces;
}

// Length of a UTF-8 character told from its first byte. ASCII, stray continuation bytes and other
// values count as 1, so a caller stepping by the result moves forward on any input.
int Manager::lenByte(unsigned char leadByte) {
  if (leadByte >= 0xC2 && leadByte <= 0xDF) return 2;
  if (leadByte >= 0xE0 && leadByte <= 0xEF) return 3;
  if (leadByte >= 0xF0 && leadByte <= 0xF7) return 4;
  return 1;
}

// Counts characters, not bytes, by hopping from lead byte to lead byte: two three-byte characters
// and a digit are 7 bytes but count 3. A character cut off at the end still counts as one.
int Manager::StringCount(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += static_cast<size_t>(lenByte(static_cast<unsigned char>(text[i])))) {
    ++count;
  }
  return count;
}

FieldMap& Manager::mergeValueMap(FieldMap& target, const FieldMap& source) {
  for (const auto& [key, value] : source) {
    // Existing keys are overwritten. A null in the source arrives as the integer 0, so it replaces
    // an older value instead of leaving it.
    target[key] = value.isNull() ? Variant(0) : value;
  }
  return target;
}

void Manager::dumpValueMap(const FieldMap& map) {
  std::string line;
  for (const auto& [key, value] : map) {
    line += "[" + key + "] : [" + value.asString() + "]  ";
  }
  // The text goes in as an argument, not as the format, so percent signs in the values are printed
  // as they are.
  engine::log("%s", line.c_str());
}

void Manager::clearNodeState(engine::Node* node) {
  if (!node) {
    return;
  }
  // Actions are stopped first, since one still running could change the values set below again.
  node->stopAllActions();
  node->setOpacity(255);
  node->setScale(1.0f);
  node->setVisible(true);
}

namespace {

constexpr const char* kBodyFont = "font/FOT-HummingStd-E.otf";
constexpr const char* kHeadingFont = "font/FOT-CometStd-B.otf";
constexpr float kLabelBoxWidth = 240;
constexpr float kLabelBoxHeight = 30;
constexpr float kTallLabelBoxHeight = 60;
constexpr int kBadgeZOrder = 10;
constexpr int kBadgeCountCap = 99;
constexpr int kBadgeLabelSize = 18;

// Makes setPosition place the label's lower left corner whatever its anchor point is;
// setTextAlignMultiLbl relies on this when it lines labels up by their left edges.
engine::Label* lowerLeftPositioned(engine::Label* label) {
  label->setIgnoreAnchorPointForPosition(true);
  return label;
}

engine::Label* ttfLabel(const char* font, int fontSize) {
  return lowerLeftPositioned(engine::Label::createWithTTF("", font, static_cast<float>(fontSize),
                                                          engine::Size(kLabelBoxWidth, kLabelBoxHeight),
                                                          engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP));
}

// The label starts empty with a fixed box; the alignment works within that box, so centred text is
// centred on its width of 240 and not on the label's position.
engine::Label* bitmapLabel(const std::string& font, float kerning, engine::TextHAlignment alignment, float boxHeight) {
  engine::Label* label = engine::Label::createWithBMFont(font, "", alignment);
  label->setAdditionalKerning(kerning);
  label->setAlignment(alignment, engine::TextVAlignment::TOP);
  label->setDimensions(kLabelBoxWidth, boxHeight);
  return lowerLeftPositioned(label);
}

engine::Label* badgeLabel(const engine::Size& box, engine::Vec2 position, int count) {
  engine::Label* label = Manager::getCommonLbl2(kBadgeLabelSize);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  // The box takes the frame's size in place of the standard one, so that the centred number sits
  // in the middle of the badge before the offset in position is applied.
  label->setDimensions(box.width, box.height);
  label->setPosition(position);
  label->setString(std::to_string(std::min(count, kBadgeCountCap)));
  return label;
}

}  // namespace

engine::Label* Manager::getCommonLbl(int fontSize) { return ttfLabel(kBodyFont, fontSize); }

engine::Label* Manager::getCommonLbl2(int fontSize) { return ttfLabel(kHeadingFont, fontSize); }

engine::Label* Manager::getBMCommonLbl() {
  return bitmapLabel("font/disc_num.fnt", -6, engine::TextHAlignment::LEFT, kLabelBoxHeight);
}

engine::Label* Manager::getBMRankLbl() {
  return bitmapLabel("font/font_rank.fnt", -7, engine::TextHAlignment::CENTER, kLabelBoxHeight);
}

engine::Label* Manager::getBMTypeLbl(int type) {
  return bitmapLabel("font/font_type" + std::to_string(type) + ".fnt", -6, engine::TextHAlignment::CENTER,
                     kTallLabelBoxHeight);
}

engine::Label* Manager::getBMLbl(const std::string& fontName) {
  return bitmapLabel("font/" + fontName + ".fnt", -6, engine::TextHAlignment::CENTER, kTallLabelBoxHeight);
}

// Lays labels out side by side as one line in two passes, since the start depends on the total
// width. Alignment 1 centres the line on the point, 2 ends it there, anything else starts it
// there. With widths 40 and 60 and a point at x 200, alignment 1 starts at 150 and puts the second
// label at 190.
void Manager::setTextAlignMultiLbl(const std::vector<engine::Label*>& labels, const engine::Vec2& point, int alignment) {
  float total = 0;
  for (engine::Label* label : labels) {
    // A width of 0 frees the label from its fixed box, so the content size read next is that of
    // the text.
    label->setDimensions(0, label->getDimensions().height);
    total += label->getContentSize().width;
  }
  float x = alignment == 1 ? point.x - total / 2 : alignment == 2 ? point.x - total : point.x;
  for (engine::Label* label : labels) {
    label->setPosition(x, point.y);
    x += label->getContentSize().width;
  }
}

void Manager::addCountBadge(int kind, engine::Node* node, int count, const engine::Vec2& position) {
  addCountBadge(kind, node, count, position, kCountBadgeTag);
}

void Manager::addCountBadge(int kind, engine::Node* node, int count, const engine::Vec2& position, int tag) {
  // No badge is made for a count of 0 or less or for kinds other than 0 and 10. A badge added
  // earlier is not removed here.
  if (!node || count <= 0 || (kind != 0 && kind != 10)) {
    return;
  }
  engine::Sprite* badge = nullptr;
  if (kind == 0) {
    badge = engine::Sprite::create(count <= 9 ? "image/system/icon_frame_num1.png" : "image/system/icon_frame_num2.png");
    badge->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The anchor is at the bottom middle, so going down half the height puts the badge's centre on
    // the given position.
    badge->setPosition(position.x, position.y - badge->getContentSize().height / 2);
    badge->addChild(badgeLabel(badge->getContentSize(), engine::Vec2(-2, -11), count));
  } else {
    badge = engine::Sprite::create("image/system/frame_ato.png");
    badge->setPosition(position);
    badge->addChild(badgeLabel(badge->getContentSize(), engine::Vec2(12, -14), count));
  }
  node->addChild(badge, kBadgeZOrder, tag);
}
