/*
 * Turns one finger's touch into selecting and activating menu items, and lays the items out in a
 * row or column. onEnter() registers the touch listener and onExit() removes it. In between, a
 * touch runs from onTouchBegan() through any moves to onTouchEnded() or onTouchCancelled(). These
 * share tracking_, set while a touch is claimed, and selectedItem_, the item now under the finger
 * or null.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

namespace engine {

Menu::Menu() {
  const Size win = Director::getInstance()->getWinSize();
  setPosition(Vec2(win.width / 2, win.height / 2));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Menu* Menu::create() { return createWithArray({}); }

// Null entries are skipped, so a list that ends in nullptr works too.
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = makeAutoreleased<Menu>();
  for (MenuItem* item : items) {
    if (item) menu->addChild(item);
  }
  return menu;
}

// Anything that is not a MenuItem, null included, is silently ignored.
void Menu::addChild(Node* child, int localZOrder, int tag) {
  if (dynamic_cast<MenuItem*>(child)) Node::addChild(child, localZOrder, tag);
}

void Menu::addChild(Node* child, int localZOrder, const std::string& name) {
  if (dynamic_cast<MenuItem*>(child)) Node::addChild(child, localZOrder, name);
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Forgotten before the removal, so that a touch in progress does not reach a removed item. The
  // touch stays claimed and may still slide onto another item.
  if (child == selectedItem_) selectedItem_ = nullptr;
  Node::removeChild(child, cleanup);
}

void Menu::onEnter() {
  Layer::onEnter();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
  listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
  // The callbacks capture this, so the listener must not outlive the menu's stay in the scene;
  // onExit() takes it out.
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
  // Leaving in the middle of a touch must not keep an item selected or tracking_ set, or the menu
  // would refuse touches when it enters again.
  if (tracking_) onTouchCancelled();
  if (listener_) {
    Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
    listener_ = nullptr;
  }
  Layer::onExit();
}

// The topmost enabled, visible item under the touch.
MenuItem* Menu::itemForTouch(const Touch* touch) const {
  const std::vector<Node*>& children = getChildren();
  // Walked from the back, since later children are drawn on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isEnabled() && item->isVisibleInTree() && item->hitTest(touch->getLocation())) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // A second finger is refused while the first is tracked.
  if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
  selectedItem_ = itemForTouch(touch);
  if (!selectedItem_) return false;
  tracking_ = true;
  selectedItem_->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  MenuItem* current = itemForTouch(touch);
  // Sliding off an item gives null and unselects it; sliding onto another selects that one.
  if (current == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = current;
  if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  tracking_ = false;
  // The state is reset before activate(), whose callback may change or remove the menu.
  MenuItem* item = selectedItem_;
  selectedItem_ = nullptr;
  if (!item) return;
  item->unselected();
  // Looked up again, as the item must still be enabled, visible and under the finger.
  if (item == itemForTouch(touch)) item->activate();
}

void Menu::onTouchCancelled() {
  tracking_ = false;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = nullptr;
}

std::vector<MenuItem*> Menu::items() const {
  std::vector<MenuItem*> out;
  for (Node* child : getChildren()) {
    if (auto* item = dynamic_cast<MenuItem*>(child)) out.push_back(item);
  }
  return out;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  const std::vector<MenuItem*> list = items();
  // Starts at minus one padding to cancel the one added after the last item. Widths 100 and 50
  // with padding 5 give 155, so x starts at -77.5 and the centres land at -27.5 and 52.5.
  float width = -padding;
  for (const MenuItem* item : list) width += item->getContentSize().width * item->getScaleX() + padding;
  float x = -width / 2;
  for (MenuItem* item : list) {
    const float w = item->getContentSize().width * item->getScaleX();
    item->setPosition(Vec2(x + w / 2, 0));
    x += w + padding;
  }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  const std::vector<MenuItem*> list = items();
  float height = -padding;
  for (const MenuItem* item : list) height += item->getContentSize().height * item->getScaleY() + padding;
  // The first item goes on top, as y grows upwards. Heights 40 and 20 with padding 10 give 70: y
  // starts at 35 and the centres are 15 and -25.
  float y = height / 2;
  for (MenuItem* item : list) {
    const float h = item->getContentSize().height * item->getScaleY();
    item->setPosition(Vec2(0, y - h / 2));
    y -= h + padding;
  }
}

}  // namespace engine
