/*
 * Keeps the items in an ordered list beside the node tree and positions them one after another.
 * Changes to the items, margin, gravity or view size end in doLayout, which works in two passes:
 * it first adds up the items to size the inner container, then places each box within it.
 */
#include "engine/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Size scaledSize(const Node* n) {
  // fabs gives a mirrored item, one with negative scale, a positive size.
  return Size(n->getContentSize().width * std::fabs(n->getScaleX()), n->getContentSize().height * std::fabs(n->getScaleY()));
}

// Places the node so that its box's lower-left corner is at corner.
void placeBox(Node* n, Vec2 corner) {
  const Size s = scaledSize(n);
  n->setPosition(corner + Vec2(n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height));
}

}  // namespace

ListView::ListView() = default;

ListView* ListView::create() { return makeAutoreleased<ListView>(); }

void ListView::setContentSize(const Size& size) {
  ScrollView::setContentSize(size);
  doLayout();
}

void ListView::pushBackCustomItem(Node* item) { insertCustomItem(item, static_cast<int>(items_.size())); }

void ListView::insertCustomItem(Node* item, int index) {
  // An item that already has a parent is refused, which also keeps a node in this list from being
  // added twice.
  if (!item || item->getParent()) return;
  items_.insert(items_.begin() + std::clamp(index, 0, static_cast<int>(items_.size())), item);
  addChild(item);
  doLayout();
}

void ListView::removeItem(int index) {
  Node* item = getItem(index);
  if (!item) return;
  // The entry goes before the child is removed, so items_ never points to a node that has left the
  // tree.
  items_.erase(items_.begin() + index);
  removeChild(item);
  doLayout();
}

void ListView::removeLastItem() { removeItem(static_cast<int>(items_.size()) - 1); }

void ListView::removeAllItems() {
  for (Node* item : items_) removeChild(item);
  items_.clear();
  doLayout();
}

Node* ListView::getItem(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(index)];
}

int ListView::getIndex(const Node* item) const {
  const auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  doLayout();
}

void ListView::setGravity(Gravity gravity) {
  gravity_ = gravity;
  doLayout();
}

void ListView::doLayout() {
  const Size& view = getContentSize();
  const bool vertical = getDirection() != Direction::HORIZONTAL;
  // Starts one margin short because the loop adds one per item: three items of 40 with margin 10
  // give -10 + 3 * 50 = 140.
  float length = items_.empty() ? 0 : -margin_;
  for (const Node* item : items_) length += (vertical ? scaledSize(item).height : scaledSize(item).width) + margin_;
  const Size inner = vertical ? Size(view.width, std::max(length, view.height)) : Size(std::max(length, view.width), view.height);
  setInnerContainerSize(inner);
  // y points up, so a vertical list fills downwards from the top edge. In a view 100 high, those
  // three items get their lower edges at 100, 50 and 0.
  float cursor = vertical ? inner.height : 0;
  for (Node* item : items_) {
    const Size s = scaledSize(item);
    if (vertical) {
      cursor -= s.height;
      // Centred unless the gravity names a side on this axis; TOP and BOTTOM leave a vertical list
      // centred.
      float x = (inner.width - s.width) / 2;
      if (gravity_ == Gravity::LEFT) x = 0;
      if (gravity_ == Gravity::RIGHT) x = inner.width - s.width;
      placeBox(item, Vec2(x, cursor));
      cursor -= margin_;
    } else {
      float y = (inner.height - s.height) / 2;
      if (gravity_ == Gravity::BOTTOM) y = 0;
      if (gravity_ == Gravity::TOP) y = inner.height - s.height;
      placeBox(item, Vec2(cursor, y));
      cursor += s.width + margin_;
    }
  }
}

}  // namespace engine
