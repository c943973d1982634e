/*
 * Searches the node tree for image buttons a player could see, and works out where to tap a node.
 */
#include "support/Taps.h"

#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"

namespace {

// A hidden ancestor hides the node too, so the whole parent chain is checked. A null node counts
// as shown.
bool isShown(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

}  // namespace

engine::Node* buttonShowing(engine::Node* root, const std::string& image) {
  return engine::findNode(root, [&](engine::Node* node) {
    const auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
    const auto* picture = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
    return picture && picture->getTexture() && picture->getTexture()->getPath().ends_with(image) && isShown(node);
  });
}

engine::Vec2 middleOf(const engine::Node* node) {
  const engine::Rect box = node->getWorldBoundingBox();
  return {box.getMidX(), box.getMidY()};
}
