/*
 * Builds the panel-mission screen a single time, in the order background, panel, header and home
 * button, and leaves all further work to the panel.
 */
#include "scenes/social/GamePanelMissionTopScene.h"

#include "data/user/DataUser.h"
#include "engine/TextFormat.h"
#include "scenes/social/NodeGamePanelMissionTop.h"
#include "widgets/menu/SettingsFrame.h"

namespace {
constexpr int kBackgroundZ = 0;
constexpr int kPanelZ = 1;
}  // namespace

engine::Scene* GamePanelMissionTopScene::createScene() { return createSceneWith<GamePanelMissionTopScene>(); }

void GamePanelMissionTopScene::onEnter() {
  Base::onEnter();
  // Entering again must not lay a second panel over the first.
  if (isBuilt_) return;
  isBuilt_ = true;
  setUpUi();
}

void GamePanelMissionTopScene::setUpUi() {
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  // Zero means no wide picture; any other value is both the condition and the number in the file
  // name.
  if (const int wide = DataUser::getInstance()->isWideScreen) {
    engine::Node* picture = settingsframe::picture(engine::formatText("image/bg/bg_x%d.png", wide));
    picture->setPosition(centre);
    addChild(picture, kBackgroundZ);
  }
  engine::Node* background = settingsframe::picture("image/bg/bg11.png");
  background->setPosition(centre);
  addChild(background, kBackgroundZ);
  panel = NodeGamePanelMissionTop::createWithParent(this);
  // A panel that could not be created is left out, and the header and home button still give a way
  // back.
  if (panel) {
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    addChild(panel, kPanelZ);
  }
  showCommonHeader();
  showHomeBtn();
}

// Events that reach the scene end here without effect.
void GamePanelMissionTopScene::eventFromView(std::string, engine::Ref*) {}
