/*
 * Shows the background at once and builds the box panel when the server's answer arrives as an
 * event. The other two events leave the scene.
 */
#include "scenes/social/GamePresentListScene.h"

#include "core/Manager.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/social/NodeGamePresentList.h"

namespace {
constexpr int kHomeSceneId = 0;
constexpr int kPresentSceneId = 200;
constexpr int kHomeBackground = 1;
constexpr int kPanelZ = 1;
}  // namespace

engine::Scene* GamePresentListScene::createScene() { return createSceneWith<GamePresentListScene>(); }

void GamePresentListScene::onEnter() {
  Base::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  setUpUi();
}

void GamePresentListScene::setUpUi() {
  engine::Node* background = ui::sprite(Manager::getHomeBgPath2(kHomeBackground));
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background, 0);
  // The panel waits for this call's completion event, so the box is not drawn before the fetched
  // presents are in.
  DataServer::getInstance()->getServerPresentSupport();
}

void GamePresentListScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "backToTopFromItemList") Manager::gotoScene(kHomeSceneId);
  if (name == "onReceived") Manager::gotoScene(kPresentSceneId);
  // Builds on the first completion and ignores later ones while a panel stands. If creation fails,
  // the pointer stays null and another completion tries again.
  if (name == "onGetServerPresentSupportComplete" && !panel) {
    panel = NodeGamePresentList::createWithParent(this);
    if (!panel) return;
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    addChild(panel, kPanelZ);
  }
}
