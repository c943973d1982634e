/*
 * Builds the engine nodes that screens are made of, such as sprites, menus, scroll windows and
 * labels, and hands most of them out as plain Node pointers. The setters take such a pointer back
 * and find its real type with dynamic_cast, so a null or differently typed node is ignored. A
 * button is a menu holding its items, and taps run through keepingMenu. Labels get their font from
 * the helpers in ui_labels, then a box, then their colours and text.
 */
#include "framework/Ui.h"

#include <array>

#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"

namespace ui {

namespace {

constexpr engine::Color4B kPopupTextColor{54, 54, 54, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// Runs the tap with the menu kept alive: a tap that closes its popup removes the menu,
// and with it the callback that is still running.
engine::MenuItem::Callback keepingMenu(engine::Node* menu, TapCallback onTap) {
  // The menu is captured as a plain pointer: it owns the item that owns this callback, so a
  // reference held here would keep all three alive for good.
  return [menu, onTap = std::move(onTap)](engine::Ref* sender) {
    menu->retain();
    // The call goes through a local copy, which stays valid even if the tap replaces or destroys
    // the stored callback.
    const TapCallback tap = onTap;
    tap(sender);
    // Drops the reference later, when the autorelease pool is emptied; a plain release could
    // destroy the menu and this callback before it has returned.
    menu->autorelease();
  };
}

engine::Menu* menuWith(engine::MenuItem* item) {
  engine::Menu* menu = engine::Menu::create(item);
  menu->setPosition(0, 0);
  return menu;
}

engine::Label* asLabel(engine::Node* node) { return dynamic_cast<engine::Label*>(node); }

// The label must not be null, so the font helpers have to return a real engine::Label for the
// casts below to pass on.
engine::Label* boxedLabel(engine::Label* label, float width, float height, engine::TextHAlignment h,
                          engine::TextVAlignment v) {
  label->setDimensions(width, height);
  label->setAlignment(h, v);
  return label;
}

engine::Label* body(int size) { return asLabel(bodyFontLabel(size)); }
engine::Label* heading(int size) { return asLabel(headingFontLabel(size)); }
engine::Label* bitmap(const std::string& font) { return asLabel(bitmapFontLabel(font)); }

}  // namespace

engine::Node* sprite(const std::string& path) { return engine::Sprite::create(path); }

engine::Node* spriteSheet(const std::string& plist, const std::string& picture, int capacity) {
  // The frames go into the shared cache, where frameSprite looks them up by name, so the sheet has
  // to be loaded before its frames are asked for.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Manager::getPathServerImage(plist));
  return engine::SpriteBatchNode::create(Manager::getPathServerImage(picture), capacity);
}

engine::Node* frameSprite(const std::string& frameName) { return engine::Sprite::createWithSpriteFrameName(frameName); }

void setSpriteImage(engine::Node* node, const std::string& path) {
  if (auto* s = dynamic_cast<engine::Sprite*>(node)) {
    s->setTexture(path);
  }
}

void setTextureRect(engine::Node* node, const engine::Rect& rect) {
  if (auto* s = dynamic_cast<engine::Sprite*>(node)) {
    s->setTextureRect(rect);
  }
}

engine::Node* imageButton(const std::string& image, TapCallback onTap, int itemTag) {
  engine::MenuItemImage* item = engine::MenuItemImage::create(image, image);
  item->setTag(itemTag);
  engine::Menu* menu = menuWith(item);
  // Set last because the callback needs the menu, which is created around the item. The tag sits
  // on the item, while the caller gets the menu; buttonItem leads from one to the other.
  item->setCallback(keepingMenu(menu, std::move(onTap)));
  return menu;
}

engine::ScrollView* sidewaysWindow(const engine::Size& size, std::function<void()> onScroll) {
  auto* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  view->setBounceEnabled(false);
  view->setScrollBarEnabled(false);
  view->setAnchorPoint({0, 0});
  view->setContentSize(size);
  // The handler is called untested on either event, so it must hold a function: an empty
  // std::function throws when called.
  view->addEventListener([onScroll = std::move(onScroll)](engine::Ref*, engine::ScrollView::EventType type) {
    if (type == engine::ScrollView::EventType::SCROLLING || type == engine::ScrollView::EventType::CONTAINER_MOVED) onScroll();
  });
  return view;
}

engine::ScrollView* scrollWindow(engine::Node* container, const engine::Size& window, const engine::Vec2& at) {
  auto* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setContentSize(window);
  // Read once, so the container needs its final size before it comes here; growing it later does
  // not extend the scroll range.
  view->setInnerContainerSize(container->getContentSize());
  view->addChild(container, 1);
  view->setAnchorPoint({0, 0});
  view->setPosition(at);
  // Comes after both sizes and the content are in place, since the top position is worked out from
  // them.
  view->jumpToTop();
  return view;
}

engine::Node* invisibleButton(const engine::Size& size, TapCallback onTap, int itemTag) {
  engine::MenuItem* item = engine::MenuItem::create();
  // A bare MenuItem has no picture to take a size from, so this size is the whole touch area.
  item->setContentSize(size);
  item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  item->setOpacity(0);
  item->setTag(itemTag);
  engine::Menu* menu = menuWith(item);
  item->setCallback(keepingMenu(menu, std::move(onTap)));
  return menu;
}

engine::Node* arrowPair(const std::string& left, const std::string& right, float span, TapCallback onLeft,
                        TapCallback onRight) {
  engine::MenuItemImage* leftItem = engine::MenuItemImage::create(left, left);
  engine::MenuItemImage* rightItem = engine::MenuItemImage::create(right, right);
  engine::Menu* menu = engine::Menu::create(leftItem, rightItem);
  leftItem->setCallback(keepingMenu(menu, std::move(onLeft)));
  rightItem->setCallback(keepingMenu(menu, std::move(onRight)));
  // The span is the gap between the two pictures, not the distance between their centres.
  menu->alignItemsHorizontallyWithPadding(span);
  return menu;
}

engine::Node* imageButtonRow(const std::vector<std::string>& images, float padding, TapCallback onTap) {
  engine::Menu* menu = engine::Menu::create();
  for (size_t i = 0; i < images.size(); ++i) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(images[i], images[i]);
    // The tag is the image's index, so one handler can tell the buttons apart by their sender:
    // three images give tags 0, 1 and 2.
    item->setTag(static_cast<int>(i));
    // Each item gets its own copy of the handler; moving it would leave the second item with
    // nothing to call.
    item->setCallback(keepingMenu(menu, onTap));
    menu->addChild(item);
  }
  menu->alignItemsHorizontallyWithPadding(padding);
  return menu;
}

engine::Node* buttonItem(engine::Node* menu, int itemTag) { return menu ? menu->getChildByTag(itemTag) : nullptr; }

engine::Node* buttonItem(engine::Node* menu) {
  if (!menu) {
    return nullptr;
  }
  // Takes the first child that is a menu item, whatever its tag, so in a row or an arrow pair the
  // others are not reached.
  for (engine::Node* child : menu->getChildren()) {
    if (dynamic_cast<engine::MenuItem*>(child)) {
      return child;
    }
  }
  return nullptr;
}

// Expects the item itself, as buttonItem returns it, and does nothing when given the menu.
void setButtonImage(engine::Node* item, const std::string& image) {
  if (auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item)) {
    // Two separate sprites are needed because a node can have only one parent.
    sprite->setNormalImage(engine::Sprite::create(image));
    sprite->setSelectedImage(engine::Sprite::create(image));
  }
}

// Expects the menu, unlike setButtonImage, and switches only its first item.
void setButtonEnabled(engine::Node* menu, bool enabled) {
  if (auto* item = dynamic_cast<engine::MenuItem*>(buttonItem(menu))) {
    item->setEnabled(enabled);
  }
}

void setText(engine::Node* label, const std::string& text) {
  if (engine::Label* l = asLabel(label)) {
    l->setString(text);
  }
}

engine::Node* centredLabel(const std::string& text, int size, float width) {
  engine::Label* label = body(size);
  // The box is 8 higher than the font size, so size 24 gets a box of 32.
  boxedLabel(label, width, static_cast<float>(size) + 8, engine::TextHAlignment::CENTER,
             engine::TextVAlignment::CENTER);
  label->setString(text);
  return label;
}

void addPopupHeading(engine::Node* background, const std::string& text) {
  const engine::Size bg = background->getContentSize();
  engine::Label* label = boxedLabel(heading(28), bg.width, 30, engine::TextHAlignment::CENTER,
                                    engine::TextVAlignment::TOP);
  label->setTextColor(kWhite);
  label->enableOutline(kPopupTextColor, 2);
  label->enableShadow(kPopupTextColor, engine::Size(1, -1), 2);
  // Counted down from the top edge: a background 400 high puts the heading at y 338.
  label->setPosition(0, bg.height - 62);
  label->setString(text);
  background->addChild(label);
}

// The text hangs from the top of a box placed at y 0, so boxHeight decides how high the first line
// stands.
void addPopupBody(engine::Node* background, const std::string& text, float boxHeight) {
  engine::Label* label = boxedLabel(body(24), 360, boxHeight, engine::TextHAlignment::LEFT,
                                    engine::TextVAlignment::TOP);
  label->setTextColor(kPopupTextColor);
  label->setLineHeight(28);
  label->setAdditionalKerning(-0.5f);
  label->setPosition(54, 0);
  label->setString(text);
  background->addChild(label);
}

void addHighlightedPopupBody(engine::Node* background, const std::string& text, float boxHeight, int first, int last,
                             const engine::Vec2& position) {
  // Two copies of the text lie on top of each other, one per colour, and each letter is hidden in
  // one of them. Font, box, spacing and position must stay identical, or the highlighted letters
  // shift against the rest.
  std::array<engine::Label*, 2> copies{};
  for (engine::Label*& copy : copies) {
    copy = boxedLabel(body(24), 360, boxHeight, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    copy->setLineHeight(28);
    copy->setAdditionalKerning(-0.5f);
    copy->setPosition(position);
    copy->setString(text);
    background->addChild(copy);
  }
  copies[0]->setTextColor(kPopupTextColor);
  copies[1]->setTextColor(Manager::hexToColor(kHighlightColor, 255));
  // Runs after the text is set, as the letters come from it. Both bounds are zero-based and
  // inclusive; with last below first nothing is highlighted.
  for (int i = 0; i < copies[1]->getStringLength(); ++i) {
    const bool lit = i >= first && i <= last;
    // With first 2 and last 4 in "ABCDEFG", the plain copy loses C, D and E and the highlighted
    // copy loses A, B, F and G. Positions without a letter sprite give null and are skipped.
    if (engine::Sprite* letter = copies[lit ? 0 : 1]->getLetter(i)) {
      letter->setVisible(false);
      // The empty rect leaves the letter nothing to draw even if it is made visible again.
      letter->setTextureRect(engine::Rect());
    }
  }
}

void addPopupCounter(engine::Node* background, const std::string& text) {
  // Right-aligned, so a count that gains a digit grows to the left and its end stays put.
  engine::Label* label = boxedLabel(body(20), 316, 64, engine::TextHAlignment::RIGHT,
                                    engine::TextVAlignment::TOP);
  label->setTextColor(kPopupTextColor);
  label->setPosition(0, 0);
  label->setString(text);
  background->addChild(label);
}

// Unlike the addPopup functions, this leaves placing the label and adding it to a parent to the
// caller.
engine::Node* downloadLabel(const std::string& text, float width) {
  engine::Label* label = boxedLabel(heading(22), width, 40, engine::TextHAlignment::CENTER,
                                    engine::TextVAlignment::CENTER);
  label->setTextColor(kPopupTextColor);
  label->setString(text);
  return label;
}

namespace {

// The value's box is taller than the zeros' shrunk box: share the right edge and the top line,
// so the digits continue the zeros instead of floating above them.
void alignOnZeros(engine::Label* value, const engine::Label* zeros) {
  const engine::Size z = zeros->getContentSize();
  const engine::Size box = value->getContentSize();
  // A value box of 200 by 30 against zeros of 60 by 26 gives (-140, -4), which brings its right
  // edge to 60 and its top to 26.
  value->setPosition(z.width - box.width, z.height - box.height);
}

}  // namespace

// The value label comes back without text, for the caller to fill. Zeros are made only for types 0
// and 7, and isMax matters only for type 6.
CountLabels countUpLabels(int type, bool isMax) {
  using H = engine::TextHAlignment;
  using V = engine::TextVAlignment;
  CountLabels labels;
  engine::Label* value = nullptr;
  switch (type) {
    case 0: {
      engine::Label* zeros = boxedLabel(heading(22), 200, 30, H::LEFT, V::TOP);
      zeros->setAdditionalKerning(-1);
      zeros->setTextColor(kWhite);
      zeros->enableOutline(engine::Color4B{157, 157, 157, 255}, 2);
      zeros->setString("0000");
      // Removes the box once the text is in, so the content size shrinks to the digits themselves,
      // which alignOnZeros measures.
      zeros->setDimensions(0, 0);
      value = boxedLabel(heading(22), 200, 30, H::RIGHT, V::TOP);
      value->setAdditionalKerning(-1);
      value->enableOutline(engine::Color4B{64, 64, 64, 255}, 2);
      alignOnZeros(value, zeros);
      labels.zeros = zeros;
      break;
    }
    case 7: {
      engine::Label* zeros = bitmap("font_daynum");
      boxedLabel(zeros, 0, 0, H::LEFT, V::TOP);
      zeros->setAdditionalKerning(-2);
      zeros->setString("0000");
      value = boxedLabel(bitmap("font_daynum"), 200, 100, H::RIGHT, V::TOP);
      value->setAdditionalKerning(-2);
      alignOnZeros(value, zeros);
      labels.zeros = zeros;
      break;
    }
    case 1:
    case 8:
    case 2:
    case 9:
      value = boxedLabel(bitmap(type == 1 || type == 8 ? "font_combo_result" : "font_score"), 400, 60, H::RIGHT,
                         V::TOP);
      value->setAdditionalKerning(-5);
      break;
    case 6:
      value = boxedLabel(body(18), 400, 30, H::RIGHT, V::TOP);
      value->setTextColor(isMax ? engine::Color4B{16, 16, 16, 255} : engine::Color4B{214, 0, 107, 255});
      break;
    // Types without a case of their own, such as 3 and 4, land here, so the value label is set on
    // every path.
    default:
      value = boxedLabel(heading(22), 400, 60, H::RIGHT, V::TOP);
      value->enableOutline(engine::Color4B{64, 64, 64, 255}, 2);
      value->setAdditionalKerning(-1);
      if (type == 5) {
        value->setTextColor(Manager::hexToColor("fff600", 255));
      }
      break;
  }
  labels.value = value;
  return labels;
}

// The engine has no particle system yet, so the touch effect draws nothing.
engine::Node* particleOnce(const std::string& plist, int emissionRate) {
  const std::string path = Manager::getPathServerImage(plist);
  // A file that cannot be found gives null, so callers must test the result before adding it.
  if (engine::FileUtils::getInstance().fullPathForFilename(path).empty()) {
    return nullptr;
  }
  engine::ParticleSystem* particle = engine::ParticleSystem::create(path);
  // The node leaves its parent by itself when finished, so a pointer kept without a reference does
  // not outlast the effect.
  particle->setAutoRemoveOnFinish(true);
  // kFileEmissionRate is the marker for keeping the rate that the effect file sets.
  if (emissionRate != kFileEmissionRate) particle->setEmissionRate(static_cast<float>(emissionRate));
  return particle;
}

}  // namespace ui
