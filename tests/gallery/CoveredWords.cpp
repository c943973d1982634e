// Pictures laid over words: on the top layer over words drawn before them, and a window over
// the words of the screen under it, part hidden and part seen beside it.
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "AuditNodes.h"
#include "LayoutAudit.h"
#include "PicturePixels.h"
#include "engine/Director.h"
#include "engine/NodeQuery.h"

namespace {

// A caption shows through when at least this share of its letters is hidden, and as much seen.
constexpr double kCutShare = 0.125;
// A window over this share of the screen leaves nothing of the screen under it to read.
constexpr float kWindowShare = 2.0f / 3;
constexpr const char* kOverOnPurpose[] = {"background", "sparkle", "shooting", "cardshadow"};
constexpr const char* kDropDownVariant = "list";

// Where the picture's box meets the text's letters.
std::vector<engine::Rect> meetingLetters(const ShownText& text, const engine::Rect& box) {
  std::vector<engine::Rect> where;
  for (const engine::Rect& line : text.lines) {
    if (overlap(line, box)) where.push_back(intersection(line, box));
  }
  return where;
}

// Pictures laid over words on purpose: a backdrop, a glint, the shooting game's sprites at
// play, a card's shadow, a drop-down's sheet while it is open.
bool laidOverWords(const ShownPicture& picture) {
  const std::string look = lookOf(picture);
  const bool dropDown = look == "panel" && picture.row->variant == kDropDownVariant;
  return !dropDown && std::find(std::begin(kOverOnPurpose), std::end(kOverOnPurpose), look) == std::end(kOverOnPurpose);
}

// A picture over another of its kind: cards fanned out, discs in a carousel.
bool sameKind(const ShownText& text, const ShownPicture& cover, const DrawOrder& order) {
  const ShownPicture* carrier = text.picture ? order.pictureOf(text.picture) : nullptr;
  return carrier && !lookOf(*carrier).empty() && lookOf(*carrier) == lookOf(cover);
}

bool allInside(const ShownText& text, const engine::Rect& box) {
  return std::all_of(text.lines.begin(), text.lines.end(), [&](const engine::Rect& line) { return inside(line, box); });
}

// Of the text's letter area that may show, the points some top-layer picture covers, and all.
std::pair<int, int> coveredPoints(const ShownText& text, const DrawOrder& order) {
  std::vector<engine::Sprite*> over;
  for (const ShownPicture& picture : order.topPictures()) {
    if (overlap(worldBox(picture.sprite), text.box)) over.push_back(picture.sprite);
  }
  int covered = 0;
  int all = 0;
  for (const engine::Rect& line : seenLines(text)) {
    for (float y = line.getMinY() + 0.5f; y < line.getMaxY(); y += 1) {
      for (float x = line.getMinX() + 0.5f; x < line.getMaxX(); x += 1) {
        ++all;
        covered += std::any_of(over.begin(), over.end(), [&](engine::Sprite* picture) {
          const std::optional<Rgba> pixel = pixelUnder(picture, {x, y});
          return pixel && isOpaque(*pixel);
        });
      }
    }
  }
  return {covered, all};
}

// A frame on the top layer over most of the screen: a window, not a popup over the screen.
bool windowOverTheScreen(const DrawOrder& order) {
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  return std::any_of(order.topPictures().begin(), order.topPictures().end(), [&](const ShownPicture& picture) {
    const engine::Rect seen = seenBox(picture.sprite);
    return isFrame(picture) && seen.size.width * seen.size.height >= kWindowShare * screen.width * screen.height;
  });
}

// The screen drawn with nodes hidden, each look kept for the next question.
class Looks {
 public:
  explicit Looks(const FrameDrawer& draw) : draw_(draw) {}

  const ScreenFrame& without(const std::vector<engine::Node*>& nodes) {
    auto [at, added] = drawn_.try_emplace(nodes);
    if (added) {
      std::vector<std::unique_ptr<Hidden>> hidden;
      for (engine::Node* node : nodes) hidden.push_back(std::make_unique<Hidden>(node));
      at->second = draw_();
    }
    return at->second;
  }

  // Whether what those nodes draw shows in those parts of the screen.
  bool shows(const std::vector<engine::Node*>& shown, const std::vector<engine::Node*>& hidden, const std::vector<engine::Rect>& parts) {
    std::vector<engine::Node*> both = hidden;
    both.insert(both.end(), shown.begin(), shown.end());
    int changed = 0;
    for (const engine::Rect& part : parts) changed += changedPixels(without(hidden), without(both), part, kChangedPixel);
    return changed >= kShowingPixels;
  }

 private:
  const FrameDrawer& draw_;
  std::map<std::vector<engine::Node*>, ScreenFrame> drawn_;
};

// The cover is drawn over letters of the text, which would show without it, and the text
// still shows elsewhere: it is covered in part.
bool coversPart(engine::Node* cover, const ShownText& text, const std::vector<engine::Rect>& where, Looks& looks) {
  return looks.shows({cover}, {}, where) && looks.shows({text.node()}, {cover}, where) && looks.shows({text.node()}, {}, seenLines(text));
}

}  // namespace

std::vector<std::string> picturesOverWords(const std::vector<ShownText>& texts, const DrawOrder& order, const FrameDrawer& draw) {
  std::vector<std::string> findings;
  Looks looks(draw);
  for (const ShownPicture& cover : order.topPictures()) {
    if (!laidOverWords(cover)) continue;
    const engine::Rect box = worldBox(cover.sprite);
    for (const ShownText& text : texts) {
      if (order.placeOf(text.node()) >= cover.place || carries(cover.sprite, text.node()) || allInside(text, box) || sameKind(text, cover, order)) continue;
      const std::vector<engine::Rect> where = meetingLetters(text, box);
      if (where.empty() || !coversPart(cover.sprite, text, where, looks)) continue;
      findings.push_back(std::string(layoutcheck::kOverWords) + ": " + text.name() + " " + describe(text.box) + " is partly covered by " +
                         cover.relative + " " + describe(box));
    }
  }
  return findings;
}

std::vector<std::string> showingThrough(engine::Node* scene, const DrawOrder& order) {
  std::vector<std::string> findings;
  if (!windowOverTheScreen(order)) return findings;
  const auto top = static_cast<int>(engine::findNodes(scene, dimsScreen).size());
  for (const ShownText& text : shownTexts(scene)) {
    if (text.layer == top) continue;
    const auto [covered, all] = coveredPoints(text, order);
    if (all == 0 || covered < kCutShare * all || all - covered < kCutShare * all) continue;
    findings.push_back(std::string(layoutcheck::kShowsThrough) + ": " + text.name() + " " + describe(text.box) +
                       ", on the screen under the window, is cut by its edge and shows beside it");
  }
  return findings;
}
