#include "scenes/top/Top.h"

#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "net/DataServer.h"

namespace {
constexpr int kLiveSelectSceneId = 10;
constexpr int kMenuSceneId = 230;
constexpr int kLoginSceneId = 2;
constexpr int kTutorialPhaseToSongs = 3;
constexpr int kTutorialStep = 0;
constexpr int kLoginStep = 4;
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
  checkStep = 0;
  if (fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString().empty()) {
    DataServer::getInstance()->getServerUserId();
  } else {
    check();
  }
}

void Top::check() {
  DataUser* user = DataUser::getInstance();
  if (checkStep == kTutorialStep && !user->isTutorialEnd && user->tutorialPhase == kTutorialPhaseToSongs) {
    Manager::gotoScene(kLiveSelectSceneId);
    return;
  }
  checkStep = kLoginStep;
  user->eventMissonLoginCheck();
  const FieldMap result = user->loginCheck();
  if (fieldOf(result, "is_new").asBool()) {
    user->loginBonusResult = result;
    user->loginEventInfo = user->loginEventCheck(0);
    Manager::gotoScene(kLoginSceneId);
  }
}

void Top::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onGetServerUserIdComplete") {
    DataServer::getInstance()->requestToken();
  } else if (name == "onGetRequestTokenComplere") {
    DataServer::getInstance()->postPartyInfo();
  } else if (name == "onPostPartyInfoComplete") {
    checkStep = kTutorialStep;
    check();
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
  auto* menuItem = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("メニュー", "", kLiveButtonSize),
                                                 [](engine::Ref*) {
                                                   Manager::playSE(Manager::kSePositive, false);
                                                   Manager::gotoScene(kMenuSceneId);
                                                 });
  menuItem->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 2 * kLiveButtonDrop);
  engine::Menu* menu = engine::Menu::create(item, menuItem);
  menu->setPosition(engine::Vec2());
  addChild(menu, 0, kLiveButtonTag);
}
