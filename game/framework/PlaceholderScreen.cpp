#include "framework/PlaceholderScreen.h"

#include "framework/Ui.h"

namespace {
constexpr int kNameFontSize = 28;
}

void PlaceholderScreen::onEnter() {
  Base::onEnter();
  // Re-entered after a pushed story is popped: already built.
  if (isBuilt_) {
    return;
  }
  isBuilt_ = true;
  engine::Node* name = ui::centredLabel(screenName_, kNameFontSize, visibleSize.width);
  name->setPosition(0, visibleSize.height / 2);
  addChild(name, 0, kNameLabelTag);
  showHomeBtn();
}
