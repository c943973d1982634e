/*
 * Runs the top of a level-up event and the choice of its target character. Entry reads two master
 * rows and posts to the server; the answer builds the panel. A request for a target lays the
 * character list over that panel, with its mode and target handed over through DataUser. Names
 * that belong to the panel are passed to it, and the rest go to Base.
 */
#include "scenes/event/GameLevelUpEventTopScene.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "net/DataServer.h"
#include "scenes/event/NodeGameLevelUpEventTop.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"

engine::Scene* GameLevelUpEventTopScene::createScene() { return createSceneWith<GameLevelUpEventTopScene>(); }

void GameLevelUpEventTopScene::onEnter() {
  Base::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  DataUser* user = DataUser::getInstance();
  // The two rows have different keys: the event row is found by eventListId, the level-up row by
  // eventId.
  eventRow = DataMaster::getInstance()->getEvent(user->eventListId);
  levelUpEvent = DataMaster::getInstance()->getLevelUpEvent(user->eventId);
  checkServerData();
}

void GameLevelUpEventTopScene::checkServerData() {
  DataServer::getInstance()->postLevelUpEventData({{"EVENT_ID", DataUser::getInstance()->eventId}, {"EVENT_POINT", 0}});
}

void GameLevelUpEventTopScene::setUpUi() {
  // checkServerData can post again after a resource download, and its second answer must not add
  // another panel.
  if (panel) return;
  Manager::playBGM(fieldOf(levelUpEvent, "BGM").asString(), false, true);
  showHomeBtn();
  panel = NodeGameLevelUpEventTop::createWithParent(this);
  if (!panel) return;
  panel->setPosition(0, 0);
  addChild(panel, 1);
}

void GameLevelUpEventTopScene::openTargetList() {
  // An older list is taken away first, so two lists are never stacked.
  if (targetList) targetList->removeFromParent();
  DataUser* user = DataUser::getInstance();
  const int id = fieldOf(eventRow, "ID").asInt();
  const int eventId = fieldOf(eventRow, "EVENT_ID").asInt();
  // Target and mode are set before createWithParent, so they are in place while the list is being
  // built.
  user->levelUpEventTarget = {{"ID", id},
                              {"EVENT_ID", eventId},
                              {"TARGET_CHARA_ID", fieldOf(user->userLevelUpEventData_get(id, eventId), "TARGET_CHARA_ID").asInt()},
                              {"GIRL_ID", fieldOf(levelUpEvent, "GIRL").asInt()}};
  user->charaListMode = NodeGameLessonCharaList::kLevelUpTarget;
  targetList = NodeGameLessonCharaList::createWithParent(this);
  if (!targetList) return;
  targetList->setPosition(0, 0);
  // Panel and list share z 1; the list lies on top because it is added later.
  addChild(targetList, 1);
}

void GameLevelUpEventTopScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onRequestResourceComplete") {
    checkServerData();
  } else if (name == "onPostLevelUpEventDataComplete") {
    setUpUi();
  } else if (name == "onTargetSelect") {
    openTargetList();
  } else if (name == "backToEventTopFromTargetSelect") {
    if (targetList) targetList->removeFromParent();
    // Left set, the pointer would make the next openTargetList work on a node already removed.
    targetList = nullptr;
  } else if (name == "onLevelUpTargetSelect") {
    // Only the panel is refreshed; the list stays until backToEventTopFromTargetSelect comes.
    if (panel) panel->setTargetCharaInfo();
  } else if (name == "onPostLevelUpEventDataComplete300" || name == "onPostLevelUpEventDataComplete301" ||
             name == "onPostCampaignDataComplete" || name == "onPostCampaignDataComplete20x") {
    // Names are compared whole, so the answers ending in 300 and 301 come here and not to setUpUi.
    if (panel) panel->eventFromView(name, sender);
  } else {
    Base::eventFromView(name, sender);
  }
}
