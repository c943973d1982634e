// ShopDialog: the purchase dialog of a shop panel: a popup on the panel under one tag with
// its picture centred, a quit button that closes it and a buy button; one open at a time.
// Also the start of a shop panel's close.
#pragma once

#include <functional>
#include <string>

#include "framework/PopupFrame.h"

class BaseNode;

class ShopDialog {
 public:
  explicit ShopDialog(BaseNode& panel) : panel_(panel) {}

  bool isOpen() const { return isOpen_; }
  // The dialog's picture, centred on a new popup that grows in; its parent is the content layer.
  engine::Node* open(const std::string& picture, const engine::Color4B& dim = popup::kDimColor);
  // Quit (closes) and buy (plays its sound, closes, then onBuy) on the dialog's button row.
  void addButtons(const std::string& buyImage, const char* buySound, std::function<void()> onBuy);
  void close();

  // A close button's tap: false (logged) while the panel slides; else the back sound and the
  // button effect, and the panel is busy until it has gone.
  static bool beginClosing(BaseNode& panel, engine::Ref* sender);

 private:
  BaseNode& panel_;
  engine::Node* content_ = nullptr;
  bool isOpen_ = false;
};
