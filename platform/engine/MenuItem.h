// Menu items: tappable nodes that a Menu activates. A sprite item shows its normal,
// selected or disabled picture; a label item zooms while pressed and greys when disabled.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

// The base has no look of its own; it holds the callback and the two state flags. Overrides of the
// state methods must call the base version, or isSelected() and isEnabled() go stale.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref*)>;

  static MenuItem* create(const Callback& callback = nullptr);
  void setCallback(const Callback& callback) { callback_ = callback; }
  // Does not look at the selected flag, so code can also call it without a touch.
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The item's rectangle in its parent's space.
  Rect rect() const { return getBoundingBox(); }

 public:
  MenuItem();

 private:
  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

// Holds up to three pictures as children and makes one visible at a time. Change them through the
// setters: removing a picture directly as a child would leave its pointer here stale.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback = nullptr);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 public:
  MenuItemSprite();

 private:
  void replaceImage(Node*& slot, Node* image);
  void updateImagesVisibility();

  Node* normal_ = nullptr;
  // A picture, unlike the private flag of the same name in MenuItem, which is read through
  // isSelected().
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

// Builds the sprites from image names or sprite frames; everything after that is the sprite item's
// work.
class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const Callback& callback = nullptr);
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage, const Callback& callback = nullptr);
  void setNormalSpriteFrame(class SpriteFrame* frame);
  void setSelectedSpriteFrame(class SpriteFrame* frame);
  void setDisabledSpriteFrame(class SpriteFrame* frame);
};

// Takes any node as its label, though setString() works only on a Label.
class MenuItemLabel : public MenuItem {
 public:
  // Multiplies the item's own scale: an item at 0.5 shows at 0.6 while pressed.
  static constexpr float kZoomScale = 1.2f;
  static constexpr Color3B kDisabledColor{126, 126, 126};

  static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
  void setLabel(Node* label);
  Node* getLabel() const { return label_; }
  void setString(const std::string& text);
  // Does not repaint a label that is already disabled; the colour is used the next time the item
  // goes from enabled to disabled.
  void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 public:
  MenuItemLabel();

 private:
  Node* label_ = nullptr;
  // The scale before the press, meaningful only while the item is selected.
  float originalScale_ = 1;
  // The label's own colour, saved when the item is disabled and restored when it is enabled.
  Color3B colorBackup_ = Color3B::WHITE;
  Color3B disabledColor_ = kDisabledColor;
};

}  // namespace engine
