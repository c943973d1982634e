#include "scenes/top/Top.h"

#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "net/DataServer.h"

namespace {
constexpr int kLiveSelectSceneId = 10;
constexpr float kLiveButtonSize = 32;
constexpr float kLiveButtonDrop = 90;
}  // namespace

engine::Scene* Top::createScene() { return createSceneWith<Top>(); }

void Top::onEnter() {
  PlaceholderScreen::onEnter();
  // A scene pushed over the home screen and popped again does not start it over.
  if (isEntered_) {
    return;
  }
  isEntered_ = true;
  addLiveButton();
  initAppData();
}

void Top::initAppData() {
  if (fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString().empty()) {
    DataServer::getInstance()->getServerUserId();
  }
}

void Top::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onGetServerUserIdComplete") {
    DataServer::getInstance()->requestToken();
  } else {
    PlaceholderScreen::eventFromView(std::move(name), sender);
  }
}

void Top::addLiveButton() {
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
