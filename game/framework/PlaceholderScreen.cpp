#include "framework/PlaceholderScreen.h"

#include "app/Manager.h"
#include "framework/Services.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kHomeButtonImage = "image/system/btn_home.png";
constexpr int kNameFontSize = 28;
constexpr float kHomeButtonMargin = 80;
constexpr int kHomeSceneId = 0;
}  // namespace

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
  engine::Node* home = ui::imageButton(kHomeButtonImage, [](engine::Ref*) {
    services::playSE(services::kSePositive);
    Manager::gotoScene(kHomeSceneId);
  });
  home->setPosition(kHomeButtonMargin, visibleSize.height - kHomeButtonMargin);
  addChild(home, 0, kHomeButtonTag);
}
