/*
 * Walks the scene once, when a DrawOrder is built, numbering the nodes as findNodes returns them
 * and gathering the shown sprites whose texture is an image. The split into top and lower pictures
 * waits until the walk is done, as a dimming node met later moves the start of the top layer on.
 * The queries then search what was stored. Sprites and table rows are held by raw pointer, so the
 * scene and the table must outlive it.
 */
#include "DrawOrder.h"

#include "AuditNodes.h"
#include "engine/NodeQuery.h"

namespace {

// A ring is a rim alone, clear inside: a cursor, not a sheet.
constexpr const char* kRingVariant = "ring";

}  // namespace

DrawOrder::DrawOrder(engine::Node* scene, const PictureTable& table) {
  const std::vector<engine::Node*> nodes = engine::findNodes(scene, [](engine::Node*) { return true; });
  std::vector<ShownPicture> shown;
  // Pictures drawn after this place are on the top layer.
  size_t topFrom = 0;
  for (size_t place = 0; place < nodes.size(); ++place) {
    engine::Node* node = nodes[place];
    places_[node] = place;
    if (dimsScreen(node)) topFrom = place + 1;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    const engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || texture->getKind() != engine::Texture2D::Kind::Image || !isShown(sprite)) continue;
    const std::string relative = relativeOf(*texture);
    shown.push_back({sprite, table.find(relative), relative, place});
  }
  for (const ShownPicture& picture : shown) (picture.place >= topFrom ? top_ : lower_).push_back(picture);
}

size_t DrawOrder::placeOf(engine::Node* node) const {
  const auto found = places_.find(node);
  // A node that was not in the scene gets 0, the same place as the first node.
  return found == places_.end() ? 0 : found->second;
}

const ShownPicture* DrawOrder::pictureOf(const engine::Sprite* sprite) const {
  for (const std::vector<ShownPicture>* pictures : {&top_, &lower_}) {
    for (const ShownPicture& picture : *pictures) {
      if (picture.sprite == sprite) return &picture;
    }
  }
  return nullptr;
}

bool carries(engine::Node* holder, engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (node == holder) return true;
  }
  return false;
}

std::string lookOf(const ShownPicture& picture) { return picture.row ? picture.row->look : ""; }

bool isFrame(const ShownPicture& picture) {
  const std::string look = lookOf(picture);
  // Only a picture with a row can have the look "panel", so the row can be read here.
  return look == "popup" || (look == "panel" && !picture.row->variant.starts_with(kRingVariant));
}

bool isLinePlate(const ShownPicture& picture) { return isFrame(picture) && worldBox(picture.sprite).size.height <= kLinePlateHeight; }

bool isButtonPicture(const ShownPicture& picture) { return lookOf(picture) == "button"; }
