// Words and pictures laid across a frame's rim or band, measured on the frame's own picture.
#include <algorithm>
#include <optional>
#include <set>

#include "AuditNodes.h"
#include "FrameGround.h"
#include "LayoutAudit.h"
#include "PicturePixels.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"

namespace {

// Lines of design pixels on each side that make a crossing, beyond an anti-aliased edge.
constexpr int kCrossingLines = 3;
// A sheet over nearly all of the screen is the screen's backdrop, not a frame rows lie in.
constexpr float kBackdropShare = 0.9f;

bool isBackdrop(engine::Sprite* picture) {
  const engine::Rect shown = seenBox(picture);
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  return shown.size.width * shown.size.height >= kBackdropShare * screen.width * screen.height;
}

// A backdrop drawn over the point hides every frame drawn before it there.
bool hidesFramesAt(const ShownPicture& picture, engine::Vec2 point) {
  if (!isBackdrop(picture.sprite)) return false;
  const std::optional<Rgba> pixel = pixelUnder(picture.sprite, point);
  return pixel && isOpaque(*pixel);
}

// The frame a node is laid on: the last frame drawn before it that shows at that point (not
// the part of a list's row outside the list's window, nor a frame under the screen's backdrop).
const ShownPicture* frameUnder(const DrawOrder& order, size_t place, engine::Vec2 point, engine::Node* besides = nullptr) {
  const ShownPicture* found = nullptr;
  for (const ShownPicture& picture : order.topPictures()) {
    if (picture.place >= place) break;
    if (isFrame(picture) && picture.sprite != besides && seenBox(picture.sprite).containsPoint(point)) {
      found = &picture;
    } else if (picture.sprite != besides && hidesFramesAt(picture, point)) {
      found = nullptr;
    }
  }
  return found;
}

bool crosses(const GroundLines& lines) {
  return (lines.paperRows >= kCrossingLines && lines.rimRows >= kCrossingLines) ||
         (lines.paperColumns >= kCrossingLines && lines.rimColumns >= kCrossingLines);
}

// Where a picture's drawn pixels lie on a frame, along one line of it.
struct LineCounts {
  int drawn = 0;
  int rim = 0;
  int paper = 0;
};

// Counts the line as lying mostly on the rim, or mostly on the paper.
void tally(const LineCounts& line, int& rimLines, int& paperLines) {
  if (line.drawn == 0) return;
  rimLines += 2 * line.rim > line.drawn;
  paperLines += 2 * line.paper > line.drawn;
}

// Of the lines of design pixels where the picture is drawn (rows, and columns), how many lie
// mostly on the frame's rim and how many mostly on its paper.
GroundLines groundUnderPicture(engine::Sprite* picture, engine::Sprite* frame) {
  const engine::Rect seen = seenBox(picture);
  const int width = static_cast<int>(seen.size.width);
  const int height = static_cast<int>(seen.size.height);
  std::vector<LineCounts> columns(static_cast<size_t>(std::max(0, width)));
  GroundLines lines;
  for (int y = 0; y < height; ++y) {
    LineCounts row;
    for (int x = 0; x < width; ++x) {
      const engine::Vec2 at{seen.getMinX() + static_cast<float>(x) + 0.5f, seen.getMinY() + static_cast<float>(y) + 0.5f};
      const std::optional<Rgba> pixel = pixelUnder(picture, at);
      if (!pixel || !isOpaque(*pixel)) continue;
      const Ground under = groundUnder(frame, at);
      for (LineCounts* line : {&row, &columns[static_cast<size_t>(x)]}) {
        ++line->drawn;
        line->rim += under == Ground::Rim;
        line->paper += under == Ground::Paper;
      }
    }
    tally(row, lines.rimRows, lines.paperRows);
  }
  for (const LineCounts& column : columns) tally(column, lines.rimColumns, lines.paperColumns);
  return lines;
}

// A frame that holds the picture: larger than it, and not the screen's backdrop.
bool holds(const ShownPicture& frame, const engine::Rect& picture) {
  const engine::Rect sheet = worldBox(frame.sprite);
  return sheet.size.width * sheet.size.height > picture.size.width * picture.size.height && !isBackdrop(frame.sprite);
}

// The clipping list the node lies in; nullptr when none.
engine::ScrollView* listOf(engine::Node* node) {
  for (engine::Node* n = node->getParent(); n; n = n->getParent()) {
    auto* view = dynamic_cast<engine::ScrollView*>(n);
    if (view && view->isClippingEnabled()) return view;
  }
  return nullptr;
}

// What is laid on a frame and may lie across its rim: a row, a plate (a blank badge is one),
// or anything a list shows (its window lets it over the rim; the list is named once).
bool laidOnAFrame(const ShownPicture& picture) {
  const std::string look = lookOf(picture);
  const bool plate = look == "plate" || (look == "badge" && picture.row->caption.empty());
  return (look == "panel" && isFrame(picture)) || plate || (listOf(picture.sprite) && !isButtonPicture(picture));
}

}  // namespace

std::vector<std::string> wordsOnRims(const std::vector<ShownText>& texts, const DrawOrder& order) {
  std::vector<std::string> findings;
  for (const ShownText& text : texts) {
    if (!text.label) continue;
    const ShownPicture* frame = frameUnder(order, order.placeOf(text.label), {text.box.getMidX(), text.box.getMidY()});
    if (!frame) continue;
    const std::vector<engine::Rect> lines = seenLines(text);
    if (std::none_of(lines.begin(), lines.end(), [&](const engine::Rect& line) { return crosses(groundLines(frame->sprite, line)); })) continue;
    findings.push_back(std::string(layoutcheck::kOnARim) + ": " + text.name() + " " + describe(text.box) + " crosses the rim of " + frame->relative);
  }
  return findings;
}

std::vector<std::string> picturesOverRims(const DrawOrder& order) {
  std::vector<std::string> findings;
  std::set<engine::ScrollView*> listsNamed;
  for (const ShownPicture& row : order.topPictures()) {
    if (!laidOnAFrame(row)) continue;
    engine::ScrollView* list = listOf(row.sprite);
    if (list && listsNamed.count(list)) continue;
    const engine::Rect box = worldBox(row.sprite);
    const ShownPicture* frame = frameUnder(order, row.place, {box.getMidX(), box.getMidY()}, row.sprite);
    if (!frame || !holds(*frame, box) || !crosses(groundUnderPicture(row.sprite, frame->sprite))) continue;
    if (list) listsNamed.insert(list);
    findings.push_back(std::string(layoutcheck::kOnARim) + ": \"" + row.relative + "\" " + describe(box) + " lies across the rim or band of " + frame->relative);
  }
  return findings;
}
