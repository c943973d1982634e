// Figures that do not say what they count.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "AuditNodes.h"
#include "LayoutAudit.h"
#include "engine/Utf8.h"

namespace {

// Counter words a figure may carry ("12個") and still not say what it counts.
constexpr std::array<std::u32string_view, 7> kCounterWords = {U"個", U"回", U"Pt", U"pt", U"PT", U"枚", U"人"};
// What figures are written with besides digits.
constexpr std::u32string_view kSigns = U",./+-−%:×~～()（）＋－ 　";
// A caption is a few words on one line; a sentence over a figure is a popup's body.
constexpr size_t kCaptionLetters = 10;
// Words stand this many letter sizes from a figure on its line, or over or under it, and are
// at most this many times as large (a larger text is a logo or a button's caption).
constexpr float kLineReach = 3;
constexpr float kStackReach = 1.5f;
constexpr float kNearGrowth = 2;
// A caption at the head of a row (ライフ ... 4) or of a column of a table stands this far
// before or over its figure, no larger than it by much (a larger text is a title: an item's
// name over its count).
constexpr float kRowReach = 240;
constexpr float kHeadGrowth = 1.25f;
// An icon (a card's, at most) stands within one letter size of the figure on its line, or
// within two over or under it, the figure in the middle half of its width.
constexpr float kIconSide = 128;
constexpr float kIconStackReach = 2;
constexpr float kCentredShare = 0.25f;
// Where a picture's caption is the name of what it shows.
constexpr const char* kNameSlot = "{name}";

bool isDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９'); }

bool isLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x3041 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
}

// Digits and signs, and counter words: at least one digit, or dashes standing for one.
bool isFigure(const std::string& text) {
  std::u32string letters = engine::utf8ToUtf32(text);
  for (std::u32string_view word : kCounterWords) {
    for (size_t at = letters.find(word); at != std::u32string::npos; at = letters.find(word)) letters.erase(at, word.size());
  }
  const bool figureLetters = std::all_of(letters.begin(), letters.end(), [](char32_t c) { return isDigit(c) || kSigns.find(c) != std::u32string_view::npos; });
  return figureLetters && std::any_of(letters.begin(), letters.end(), [](char32_t c) { return isDigit(c) || c == U'-'; });
}

// A few words on one line (not a figure, nor marks alone: ★★★).
bool isCaption(const ShownText& words) {
  const std::u32string letters = engine::utf8ToUtf32(words.text);
  return !isFigure(words.text) && words.text.find('\n') == std::string::npos && letters.size() <= kCaptionLetters &&
         std::any_of(letters.begin(), letters.end(), isLetter);
}

bool sameLine(const engine::Rect& a, const engine::Rect& b) { return a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY(); }
bool sameColumn(const engine::Rect& a, const engine::Rect& b) { return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX(); }
float gapAcross(const engine::Rect& a, const engine::Rect& b) { return std::max(a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX()); }
float gapUpDown(const engine::Rect& a, const engine::Rect& b) { return std::max(a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY()); }

// The frame a text lies in: the last frame drawn at its place or before it that shows under
// its middle (not the plate a figure is written on: a count badge's caption is beside the
// badge; nor a list's row outside the list's window).
engine::Node* frameOf(const ShownText& text, const DrawOrder& order) {
  const size_t place = order.placeOf(text.node());
  const engine::Vec2 middle{text.box.getMidX(), text.box.getMidY()};
  engine::Node* frame = nullptr;
  for (const ShownPicture& picture : order.topPictures()) {
    if (picture.place > place) break;
    if (isFrame(picture) && !isLinePlate(picture) && seenBox(picture.sprite).containsPoint(middle)) frame = picture.sprite;
  }
  return frame;
}

// Words that may say what the figure counts: a caption in its frame, and not the name a
// picture carries (a song's on its disc says whose the figure is, not what it counts).
bool mayCaption(const ShownText& figure, const ShownText& words, const DrawOrder& order) {
  const ShownPicture* carrier = words.picture ? order.pictureOf(words.picture) : nullptr;
  const bool aName = carrier && carrier->row && carrier->row->caption.find(kNameSlot) != std::string::npos;
  return words.node() != figure.node() && isCaption(words) && !aName && frameOf(words, order) == frameOf(figure, order);
}

bool nearWords(const ShownText& figure, const ShownText& words) {
  const engine::Rect& n = figure.box;
  const engine::Rect& w = words.box;
  const auto size = static_cast<float>(figure.size);
  return words.size <= figure.size * kNearGrowth &&
         ((sameLine(n, w) && gapAcross(n, w) <= kLineReach * size) || (sameColumn(n, w) && gapUpDown(n, w) <= kStackReach * size));
}

// A caption at the head of the figure's row (before it on its line) or of its column (over
// it), with no other caption between (figures and marks may stand between: "所持数 3 → 2").
bool headsTheRowOrColumn(const ShownText& figure, const ShownText& words, const std::vector<ShownText>& texts) {
  const engine::Rect& n = figure.box;
  const engine::Rect& w = words.box;
  // A button's caption says what the button does, not what a figure in its row counts.
  if (words.size > figure.size * kHeadGrowth || buttonHolding(words.node())) return false;
  const bool headsRow = sameLine(n, w) && w.getMaxX() <= n.getMinX() + kSlack && n.getMinX() - w.getMaxX() <= kRowReach;
  const bool headsColumn = sameColumn(n, w) && w.getMinY() >= n.getMaxY() - kSlack && w.getMinY() - n.getMaxY() <= kRowReach;
  if (!headsRow && !headsColumn) return false;
  return std::none_of(texts.begin(), texts.end(), [&](const ShownText& other) {
    if (other.node() == figure.node() || other.node() == words.node() || !isCaption(other)) return false;
    const engine::Rect& o = other.box;
    if (headsRow) return sameLine(n, o) && o.getMinX() >= w.getMaxX() - kSlack && o.getMaxX() <= n.getMinX() + kSlack;
    return sameColumn(n, o) && o.getMinY() >= n.getMaxY() - kSlack && o.getMaxY() <= w.getMinY() + kSlack;
  });
}

bool captioned(const ShownText& figure, const std::vector<ShownText>& texts, const DrawOrder& order) {
  return std::any_of(texts.begin(), texts.end(), [&](const ShownText& words) {
    return mayCaption(figure, words, order) && (nearWords(figure, words) || headsTheRowOrColumn(figure, words, texts));
  });
}

// A small picture just before or after the figure on its line, or over or under it: the
// thing it counts (a jewel, a card).
bool iconBeside(const ShownText& figure, const DrawOrder& order) {
  const engine::Rect& n = figure.box;
  const auto size = static_cast<float>(figure.size);
  return std::any_of(order.topPictures().begin(), order.topPictures().end(), [&](const ShownPicture& picture) {
    if (isFrame(picture) || isButtonPicture(picture) || lookOf(picture) == "background" || carries(picture.sprite, figure.node())) return false;
    const engine::Rect icon = worldBox(picture.sprite);
    if (icon.size.width > kIconSide || icon.size.height > kIconSide) return false;
    const bool onLine = icon.getMinY() <= n.getMidY() && n.getMidY() <= icon.getMaxY();
    const bool centred = std::fabs(n.getMidX() - icon.getMidX()) <= icon.size.width * kCentredShare;
    return (onLine && gapAcross(n, icon) <= size) || (centred && gapUpDown(n, icon) <= kIconStackReach * size);
  });
}

// A figure written along a gauge (a life or a score meter): the gauge is what it counts.
bool onAGauge(const ShownText& figure, const DrawOrder& order) {
  const engine::Vec2 middle{figure.box.getMidX(), figure.box.getMidY()};
  return std::any_of(order.topPictures().begin(), order.topPictures().end(), [&](const ShownPicture& picture) {
    if (lookOf(picture) != "meter") return false;
    // A gauge shows the filled part of its picture (none while empty); its groove runs the
    // picture's whole width.
    const engine::Rect fill = worldBox(picture.sprite);
    const float whole = static_cast<float>(picture.row->width) * picture.sprite->getNodeToWorldTransform().a;
    return middle.y >= fill.getMinY() && middle.y <= fill.getMaxY() && middle.x >= fill.getMinX() && middle.x <= fill.getMinX() + whole;
  });
}

}  // namespace

std::vector<std::string> bareFigures(const std::vector<ShownText>& texts, const DrawOrder& order) {
  std::vector<std::string> findings;
  for (const ShownText& figure : texts) {
    if (!figure.label || !isFigure(figure.text) || seenLines(figure).empty() || captioned(figure, texts, order) ||
        iconBeside(figure, order) || onAGauge(figure, order)) {
      continue;
    }
    findings.push_back(std::string(layoutcheck::kBareFigure) + ": " + figure.name() + " " + describe(figure.box) +
                       " says not what it counts: no caption or icon beside it");
  }
  return findings;
}
