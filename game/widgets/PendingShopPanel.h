// PendingShopPanel: the panel that stands in the scratch card's popup until the gacha
// screens bring its own: it says the card cannot be used yet, and its OK runs the close.
#pragma once

#include <functional>
#include <string>

#include "framework/BaseNode.h"

class PendingShopPanel : public BaseNode {
 public:
  bool init() override;

 protected:
  PendingShopPanel(std::string title, std::function<void(Base&)> close);

 private:
  std::string title_;
  std::function<void(Base&)> close_;
};

class NodeGameGachaScratch : public PendingShopPanel {
 public:
  // mode 0: opened as a popup.
  static NodeGameGachaScratch* createWithParent(Base* scene, int scratchGachaId, int mode);
  NodeGameGachaScratch();
};
