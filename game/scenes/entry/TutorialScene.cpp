#include "scenes/entry/TutorialScene.h"

#include "app/AppData.h"
#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace {
constexpr int kTitleSceneId = 1;
constexpr int kFinishedPhase = -1;
constexpr float kButtonSize = 28;
constexpr float kButtonDrop = 90;
}  // namespace

engine::Scene* TutorialScene::createScene() { return createSceneWith<TutorialScene>(); }

void TutorialScene::onEnter() {
  PlaceholderScreen::onEnter();
  if (hasFinishButton_) {
    return;
  }
  hasFinishButton_ = true;
  auto* item = engine::MenuItemLabel::create(
      engine::Label::createWithSystemFont("チュートリアルを終える", "", kButtonSize), [this](engine::Ref*) { finishTutorial(); });
  item->setPosition(visibleSize.width / 2, visibleSize.height / 2 - kButtonDrop);
  engine::Menu* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2());
  addChild(menu, 0, kFinishButtonTag);
}

// The title then checks the server again and downloads the full resources.
void TutorialScene::finishTutorial() {
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  user->isTutorialEnd = true;
  user->tutorialPhase = kFinishedPhase;
  user->tutorialStep = kFinishedPhase;
  AppData::setBool("isTutorialEnd", true);
  Manager::gotoScene(kTitleSceneId);
}
