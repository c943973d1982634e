#include "scenes/top/Top.h"

#include "app/Manager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace {
constexpr int kLiveSelectSceneId = 10;
constexpr float kLiveButtonSize = 32;
constexpr float kLiveButtonDrop = 90;
}  // namespace

engine::Scene* Top::createScene() { return createSceneWith<Top>(); }

void Top::onEnter() {
  PlaceholderScreen::onEnter();
  if (hasLiveButton_) {
    return;
  }
  hasLiveButton_ = true;
  auto* item = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("ライブ", "", kLiveButtonSize),
                                             [](engine::Ref*) {
                                               Manager::playSE(Manager::kSePositive, false);
                                               Manager::gotoScene(kLiveSelectSceneId);
                                             });
  item->setPosition(visibleSize.width / 2, visibleSize.height / 2 - kLiveButtonDrop);
  engine::Menu* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2());
  addChild(menu, 0, kLiveButtonTag);
}
