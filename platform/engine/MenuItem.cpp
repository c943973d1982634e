/*
 * Implements the items a menu presses: a plain one that only runs a callback, ones that switch
 * between pictures, and one that zooms and recolours a label. Pictures and labels are child nodes,
 * and the item takes its content size from the normal picture or the label. State changes go
 * through selected(), unselected() and setEnabled(), where the subclasses update their look around
 * the base class's flags.
 */
#include "engine/MenuItem.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace engine {

// The menu's alignment places items by their centre and relies on this anchor.
MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

MenuItem* MenuItem::create(const Callback& callback) {
  MenuItem* item = makeAutoreleased<MenuItem>();
  item->setCallback(callback);
  return item;
}

void MenuItem::activate() {
  // A disabled item or one without a callback does nothing.
  if (!enabled_ || !callback_) return;
  // The callback may remove the item; keep it alive until the call returns.
  const RefPtr<MenuItem> keep(this);
  // Called through a copy, because the callback may itself call setCallback() and replace the
  // function that is running.
  const Callback callback = callback_;
  callback(this);
}

MenuItemSprite::MenuItemSprite() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
  return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
  MenuItemSprite* item = makeAutoreleased<MenuItemSprite>();
  item->setNormalImage(normal);
  item->setSelectedImage(selected);
  item->setDisabledImage(disabled);
  item->setCallback(callback);
  return item;
}

// The slot is a reference to one of the three picture members, so the setters share this code. A
// null image just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  if (slot == image) return;
  if (slot) removeChild(slot);
  slot = image;
  if (image) {
    // Anchor and position at zero put the picture's lower left corner on the item's own origin.
    image->setAnchorPoint(Vec2());
    image->setPosition(Vec2());
    addChild(image);
  }
  updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  // Only the normal picture sets the size, and so the touch area; clearing it keeps the last size.
  if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
  // The base call comes first, since updateImagesVisibility() reads the flag it sets.
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

// Without a picture for the state, the normal one stands in.
void MenuItemSprite::updateImagesVisibility() {
  Node* shown = normal_;
  // The two conditions exclude each other, so a disabled item never shows its selected picture.
  // Disabled with no disabled picture leaves the normal one.
  if (!isEnabled() && disabled_) shown = disabled_;
  if (isEnabled() && isSelected() && selected_) shown = selected_;
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) image->setVisible(image == shown);
  }
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
  return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
  MenuItemImage* item = makeAutoreleased<MenuItemImage>();
  item->setNormalImage(Sprite::create(normalImage));
  // An empty name leaves the slot null, and the normal picture is shown for that state.
  if (!selectedImage.empty()) item->setSelectedImage(Sprite::create(selectedImage));
  if (!disabledImage.empty()) item->setDisabledImage(Sprite::create(disabledImage));
  item->setCallback(callback);
  return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) { setSelectedImage(Sprite::createWithSpriteFrame(frame)); }
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) { setDisabledImage(Sprite::createWithSpriteFrame(frame)); }

MenuItemLabel::MenuItemLabel() = default;

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
  MenuItemLabel* item = makeAutoreleased<MenuItemLabel>();
  item->setLabel(label);
  item->setCallback(callback);
  return item;
}

// The old label leaves the tree first. With null the item is left without a label but keeps its
// last size.
void MenuItemLabel::setLabel(Node* label) {
  if (label_) removeChild(label_);
  label_ = label;
  if (!label) return;
  label->setAnchorPoint(Vec2());
  label->setPosition(Vec2());
  addChild(label);
  setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
  // Only a Label has text to change; with another kind of node, or none, the call does nothing.
  // The size follows the new text.
  if (auto* label = dynamic_cast<Label*>(label_)) {
    label->setString(text);
    setContentSize(label->getContentSize());
  }
}

void MenuItemLabel::selected() {
  if (!isEnabled()) return;
  // Saved only on the first of repeated calls, so the zoom does not build up: scale 1 becomes 1.2
  // and stays 1.2, not 1.44.
  if (!isSelected()) originalScale_ = getScale();
  MenuItem::selected();
  setScale(originalScale_ * kZoomScale);
}

void MenuItemLabel::unselected() {
  // Without an earlier selected() there is no saved scale to go back to.
  if (!isEnabled() || !isSelected()) return;
  MenuItem::unselected();
  setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
  // Disabling twice must not reach the backup below, or the disabled colour would be saved as the
  // label's own. Without a label only the flag changes.
  if (enabled == isEnabled() || !label_) {
    MenuItem::setEnabled(enabled);
    return;
  }
  if (enabled) {
    label_->setColor(colorBackup_);
  } else {
    // Read before the disabled colour overwrites it; enabling puts it back.
    colorBackup_ = label_->getColor();
    label_->setColor(disabledColor_);
  }
  MenuItem::setEnabled(enabled);
}

}  // namespace engine
