// Base: the home button at the top right of a screen.
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kHomeButtonImage = "image/system/btn_home.png";
constexpr int kHomeSceneId = 0;
}  // namespace

void Base::showHomeBtn() {
  if (getChildByTag(overlay::kHomeButtonTag)) {
    return;
  }
  engine::Node* button = ui::imageButton(kHomeButtonImage, [this](engine::Ref*) {
    // A second tap before the switch has happened would build a second home screen.
    if (isLeaving) return;
    isLeaving = true;
    eventFromView("onHomeBtn", nullptr);
    Manager::playSE(Manager::kSePositive, false);
    Manager::gotoScene(kHomeSceneId);
  });
  if (DataUser::getInstance()->isWideScreen == 1) {
    button->setPosition(visibleSize.width - 140, visibleSize.height - 43);
  } else {
    button->setPosition(visibleSize.width - 100, 277 + visibleSize.height / 2);
  }
  addChild(button, overlay::kHeaderZ, overlay::kHomeButtonTag);
}

void Base::setHomeBtnVisible(bool visible) {
  if (engine::Node* button = getChildByTag(overlay::kHomeButtonTag)) {
    button->setVisible(visible);
  }
}
