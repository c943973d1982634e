/*
 * Shows nothing until the story check that onEnter starts has reported back through eventFromView,
 * then builds the background and the card list. From then on it is driven by event names: the list
 * hides while a card's detail is open, slides back in when that closes, refreshes its data, or the
 * scene is left.
 */
#include "scenes/story/MemorialStoryScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "framework/Ui.h"
#include "scenes/story/NodeMemorialStoryTop.h"

engine::Scene* MemorialStoryScene::createScene() { return createSceneWith<MemorialStoryScene>(); }

bool MemorialStoryScene::init() { return Base::init(); }

void MemorialStoryScene::onEnter() {
  Base::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  checkMemorialStoryStatus();
}

void MemorialStoryScene::setUpUi() {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  if (DataUser::getInstance()->isWideScreen != 0) {
    engine::Node* backdrop = ui::sprite(Manager::getPathServerImage("image/bg/bg_x0.png"));
    backdrop->setPosition(centre);
    addChild(backdrop, 0);
  }
  engine::Node* background = ui::sprite(Manager::getPathServerImage("image/bg/bg11.png"));
  background->setPosition(centre);
  addChild(background, 0);
  list = NodeMemorialStoryTop::createWithParent(this);
  list->setAnchorPoint({0, 0});
  list->setPosition(0, 0);
  addChild(list, 1);
}

void MemorialStoryScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "onCheckAndUpdateUserMemorialStoryStatusComplete") {
    returnSceneId = DataUser::getInstance()->previousSceneId;
    // The list pointer doubles as the built flag, so a repeated completion event refreshes
    // returnSceneId without adding a second set of nodes.
    if (!list) setUpUi();
  } else if (name == "onBack") {
    // A player who came from scene 230 goes to the album, 233; any other origin is returned to as
    // it is.
    Manager::gotoScene(returnSceneId == kMenuTopScene ? kAlbumScene : returnSceneId);
  } else if (name == "gotoDetail") {
    list->setVisible(false);
    showMemorialStoryDetail(list->selectedCard);
  } else if (name == "onCloseMemorialStoryDetail") {
    // Still out where its slide to the chapters left it.
    list->setVisible(true);
    list->showNodes("onEndShowNodes");
  } else if (name == "onUpdateMemorialStoryStatus") {
    list->updateData();
  }
}
