// Plates made to carry a name or a title that carry none.
#include <algorithm>
#include <sstream>

#include "AuditNodes.h"
#include "FrameGround.h"
#include "LayoutAudit.h"
#include "art/LookKit.h"

namespace {

// A plate is wider than high.
constexpr float kPlateShape = 1.5f;
// The parts of a frame's picture made to carry words.
constexpr const char* kPlateParts[] = {"plate", "ribbon"};
// Words stand on a plate when their middle lies in its middle half, from top to bottom.
constexpr float kMiddleShare = 0.25f;

// A blank picture shaped to carry a line of words: a badge or a plate panel.
bool isBlankPlate(const ShownPicture& picture) {
  const std::string look = lookOf(picture);
  if (!picture.row || !picture.row->caption.empty() || !(look == "badge" || look == "plate" || isFrame(picture))) return false;
  const engine::Size size = picture.sprite->getContentSize();
  return size.height <= kLinePlateHeight && size.width >= kPlateShape * size.height;
}

// The parts of the picture's row that are plates, placed on the screen.
std::vector<engine::Rect> plateParts(const ShownPicture& picture) {
  std::vector<engine::Rect> parts;
  if (!picture.row) return parts;
  const engine::Size size = picture.sprite->getContentSize();
  const auto [across, down] = std::pair{size.width / static_cast<float>(picture.row->width), size.height / static_cast<float>(picture.row->height)};
  std::istringstream all(picture.row->variant);
  for (std::string part; std::getline(all, part, '+');) {
    std::string kind;
    art::Box box;
    if (!art::placedVariant(part, kind, box) || std::find(std::begin(kPlateParts), std::end(kPlateParts), kind) == std::end(kPlateParts)) continue;
    const engine::Rect local(static_cast<float>(box.x) * across, size.height - static_cast<float>(box.y + box.h) * down,
                             static_cast<float>(box.w) * across, static_cast<float>(box.h) * down);
    parts.push_back(picture.sprite->getNodeToWorldTransform().applyToRect(local));
  }
  return parts;
}

// Words on a frame that hangs over the plate from beyond it (a row over a popup's band) are
// the row's, not the plate's.
bool onAFrameHangingOver(const ShownText& text, const engine::Rect& plate, engine::Node* plateNode, const DrawOrder& order) {
  const size_t from = order.placeOf(plateNode);
  const size_t to = order.placeOf(text.node());
  return std::any_of(order.topPictures().begin(), order.topPictures().end(), [&](const ShownPicture& picture) {
    const engine::Rect box = worldBox(picture.sprite);
    return picture.place > from && picture.place <= to && isFrame(picture) && box.containsPoint({text.box.getMidX(), text.box.getMidY()}) &&
           !plate.containsPoint({box.getMidX(), box.getMidY()});
  });
}

// What a plate may carry: words, or a picture laid on it (a meter's fill under its groove, the
// buttons of a tab strip); a title band carries words of its own, not a button's on it.
enum class Carried { Anything, Title };

bool plateCarries(const engine::Rect& plate, float middleShare, engine::Node* plateNode, Carried what, const std::vector<ShownText>& texts,
             const DrawOrder& order) {
  const engine::Rect middle{plate.getMinX(), plate.getMinY() + plate.size.height * middleShare, plate.size.width,
                            plate.size.height * (1 - 2 * middleShare)};
  const auto standsOn = [&](const engine::Rect& box) { return middle.containsPoint({box.getMidX(), box.getMidY()}); };
  const auto onAnotherButton = [&](engine::Node* node) {
    engine::Node* button = buttonHolding(node);
    return button && !carries(button, plateNode);
  };
  const bool words = std::any_of(texts.begin(), texts.end(), [&](const ShownText& text) {
    return standsOn(text.box) && (what == Carried::Anything || (!onAnotherButton(text.node()) && !onAFrameHangingOver(text, plate, plateNode, order)));
  });
  if (words || what == Carried::Title) return words;
  return std::any_of(order.topPictures().begin(), order.topPictures().end(), [&](const ShownPicture& other) {
    const engine::Rect box = worldBox(other.sprite);
    return other.sprite != plateNode && box.size.width * box.size.height < plate.size.width * plate.size.height && standsOn(box);
  });
}

bool mostlySeen(engine::Node* node) {
  const engine::Rect box = worldBox(node);
  const engine::Rect seen = seenBox(node);
  return 2 * seen.size.width * seen.size.height >= box.size.width * box.size.height;
}

}  // namespace

std::vector<std::string> emptyPlates(const std::vector<ShownText>& texts, const DrawOrder& order) {
  std::vector<std::string> findings;
  const auto report = [&](const ShownPicture& picture, const engine::Rect& plate, const std::string& what) {
    findings.push_back(std::string(layoutcheck::kEmptyPlate) + ": \"" + picture.relative + "\" " + describe(worldBox(picture.sprite)) + ": " + what + " " +
                       describe(plate) + " carries no words");
  };
  for (const ShownPicture& picture : order.topPictures()) {
    if (!mostlySeen(picture.sprite)) continue;
    const engine::Rect box = worldBox(picture.sprite);
    if (isBlankPlate(picture) && !plateCarries(box, kMiddleShare, picture.sprite, Carried::Anything, texts, order)) report(picture, box, "the plate");
    for (const engine::Rect& part : plateParts(picture)) {
      if (!plateCarries(part, kMiddleShare, picture.sprite, Carried::Anything, texts, order)) report(picture, part, "its plate");
    }
    if (lookOf(picture) != "popup") continue;
    const std::optional<engine::Rect> band = titleBand(picture.sprite);
    if (band && !plateCarries(*band, 0, picture.sprite, Carried::Title, texts, order)) report(picture, *band, "its title band");
  }
  return findings;
}
