/*
 * Answers geometry, visibility and naming questions about scene nodes. Boxes are compared in world
 * coordinates: worldBox converts a node's content rectangle, clipOf gathers the limits set by the
 * screen and enclosing lists, and seenBox intersects the two. Other helpers walk up the parent
 * chain to find hidden ancestors or the enclosing button. The functions change no nodes, and the
 * node passed in must not be null, except for buttonHolding, which then returns null.
 */
#include "AuditNodes.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

bool isShown(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return node->getDisplayedOpacity() > 0;
}

engine::Rect worldBox(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

std::string describe(const engine::Rect& box) {
  // The cast drops the fraction, so 10.9 is written as 10.
  const auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
  return "(" + whole(box.getMinX()) + ", " + whole(box.getMinY()) + ") " + whole(box.size.width) + "x" + whole(box.size.height);
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  // Slack loosens this test: an inner box may stick out by up to 2 on each side.
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  // Here slack tightens the test, so boxes that merely touch do not count. If a ends at x 100, b
  // must start before 98 to overlap it across.
  return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack && a.getMinY() < b.getMaxY() - kSlack &&
         b.getMinY() < a.getMaxY() - kSlack;
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
  const float left = std::max(a.getMinX(), b.getMinX());
  const float bottom = std::max(a.getMinY(), b.getMinY());
  const float right = std::min(a.getMaxX(), b.getMaxX());
  const float top = std::min(a.getMaxY(), b.getMaxY());
  // Boxes that do not meet give a zero width or height instead of a negative one: spans 0..10 and
  // 20..30 give left 20, width 0.
  return engine::Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

engine::Rect seenBox(engine::Node* node) { return intersection(worldBox(node), clipOf(node)); }

engine::Rect clipOf(engine::Node* node) {
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  engine::Rect clip(0, 0, screen.width, screen.height);
  // Starts at the parent, so a list's own window does not clip the list itself. Nested lists
  // narrow the area step by step.
  for (engine::Node* n = node->getParent(); n; n = n->getParent()) {
    const auto* view = dynamic_cast<engine::ScrollView*>(n);
    if (view && view->isClippingEnabled()) clip = intersection(clip, worldBox(n));
  }
  return clip;
}

std::string relativeOf(const engine::Texture2D& texture) {
  const std::string& path = texture.getPath();
  for (const char* root : {"/resource/", "/assets/"}) {
    // The last occurrence counts, so a root name earlier in the path does no harm:
    // "/resource/old/resource/image/a.png" gives "image/a.png". "/assets/" is tried only when
    // "/resource/" is absent.
    const size_t at = path.rfind(root);
    if (at != std::string::npos) return path.substr(at + std::string(root).size());
  }
  return texture.getName();
}

engine::Node* buttonHolding(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    // Begins with the node itself, and the nearest enclosing button wins.
    if (dynamic_cast<engine::MenuItem*>(n)) return n;
  }
  return nullptr;
}

std::string buttonName(engine::Node* button) {
  const auto* item = dynamic_cast<engine::MenuItemSprite*>(button);
  const auto* image = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
  // Also reached when the button is not a MenuItemSprite or its normal image is not a Sprite,
  // since both casts then leave image null.
  if (!image || !image->getTexture()) return "a button";
  return "the button " + relativeOf(*image->getTexture());
}

namespace {

// Visible, though maybe clear.
bool isScreenLayer(engine::Node* node) {
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  bool visible = true;
  for (engine::Node* n = node; n && visible; n = n->getParent()) visible = n->isVisible();
  // Opacity is left out here because coversScreen must also accept a clear layer that swallows
  // touches.
  return dynamic_cast<engine::LayerColor*>(node) && visible && node->getContentSize().width >= screen.width &&
         node->getContentSize().height >= screen.height;
}

}  // namespace

bool dimsScreen(engine::Node* node) { return isScreenLayer(node) && node->getOpacity() > 0; }

bool coversScreen(engine::Node* node) {
  return isScreenLayer(node) &&
         (node->getOpacity() > 0 || engine::Director::getInstance()->getEventDispatcher().swallowsTouchesFor(node));
}
