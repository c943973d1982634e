// Names from the pack that are no names, and select fields that do not show their choice.
#include <algorithm>
#include <array>
#include <regex>

#include "AuditNodes.h"
#include "LayoutAudit.h"

namespace {

// The kinds of things the pack names: a thing called by its kind, or its kind and a number,
// has no name of its own.
constexpr std::array<const char*, 8> kKinds = {"アイテム", "進化アイテム", "上限突破アイテム", "プレート", "カード", "メンバー", "センターボーナス", "ライブスキル"};
// What a select field shows when it shows no choice.
constexpr const char* kNoChoice = "ー";

// A level after a name ("ライブスキル1（Lv.1/10）") is no part of it.
std::string nameOf(const std::string& text) {
  static const std::regex levelled(R"((.+?) ?(?:（|\()Lv\.[0-9/]+(?:）|\)))");
  std::smatch parts;
  return std::regex_match(text, parts, levelled) ? parts[1].str() : text;
}

bool isKindName(const std::string& text) {
  static const std::regex numbered(R"((.+?) ?[0-9]+)");
  const std::string name = nameOf(text);
  std::smatch parts;
  const std::string kind = std::regex_match(name, parts, numbered) ? parts[1].str() : name;
  return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

// Where a name stands: a label, or a picture that is neither a button nor a popup (whose
// words are a caption or a heading).
bool standsForAName(const ShownText& text, const DrawOrder& order) {
  if (text.label) return true;
  const ShownPicture* picture = order.pictureOf(text.picture);
  return picture && !isButtonPicture(*picture) && lookOf(*picture) != "popup";
}

}  // namespace

std::vector<std::string> placeholderNames(const std::vector<ShownText>& texts, const DrawOrder& order) {
  std::vector<std::string> findings;
  for (const ShownText& text : texts) {
    if (!isKindName(text.text) || !standsForAName(text, order) || seenLines(text).empty()) continue;
    findings.push_back(std::string(layoutcheck::kPlaceholderName) + ": " + text.name() + " " + describe(text.box) + " names a thing by its kind, not its name");
  }
  return findings;
}

std::vector<std::string> unchosenFields(const std::vector<ShownText>& texts) {
  std::vector<std::string> findings;
  for (const ShownText& text : texts) {
    if (!text.label || text.text != kNoChoice || seenLines(text).empty()) continue;
    findings.push_back(std::string(layoutcheck::kUnchosenField) + ": " + text.name() + " " + describe(text.box) + " shows no choice where the chosen one belongs");
  }
  return findings;
}
