/*
 * Leads from entry to the exchange panel by way of a server answer. The first onEnter reads the
 * event and checks its song; the points are posted at once or after the song's download, and the
 * answer's name then brings setUpUi. From then on eventFromView sends the answers about spending
 * to the panel and hands names it does not know to Base.
 */
#include "scenes/event/GameExchangeEventTopScene.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "net/DataServer.h"
#include "scenes/event/NodeGameExchangeEventTop.h"
#include "widgets/event/EventMusic.h"

engine::Scene* GameExchangeEventTopScene::createScene() { return createSceneWith<GameExchangeEventTopScene>(); }

GameExchangeEventTopScene::~GameExchangeEventTopScene() { eventmusic::stop(); }

void GameExchangeEventTopScene::onEnter() {
  Base::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  initValues();
  if (!isWaitingMusic) checkServerData();
}

void GameExchangeEventTopScene::initValues() {
  DataUser* user = DataUser::getInstance();
  // Copied on entry, so onBack still leads to the same screen if the user's value changes later.
  returnSceneId = user->previousSceneId;
  exchangeEvent = DataMaster::getInstance()->getExchangeEvent(user->eventId);
  isWaitingMusic = false;
  const std::string song = fieldOf(exchangeEvent, "BGM").asString();
  // A missing song defers the first post until onRequestResourceComplete arrives.
  if (!eventmusic::isOnDevice(song)) {
    DataServer::getInstance()->requestMusic(song);
    isWaitingMusic = true;
  }
}

void GameExchangeEventTopScene::checkServerData() {
  DataServer::getInstance()->postExchangeEventData({{"EVENT_ID", DataUser::getInstance()->eventId}, {"EVENT_POINT", 0}});
}

// One panel: a plain answer that comes again refreshes nothing twice.
void GameExchangeEventTopScene::setUpUi() {
  if (panel) return;
  eventmusic::play(fieldOf(exchangeEvent, "BGM").asString());
  panel = NodeGameExchangeEventTop::createWithParent(this);
  // The pointer stays null when creation fails, so a later answer passes the guard above and tries
  // again.
  if (!panel) return;
  panel->setPosition(0, 0);
  addChild(panel, 1);
}

void GameExchangeEventTopScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onRequestResourceComplete") {
    checkServerData();
  } else if (name == eventmusic::kForeground) {
    // Coming back to the foreground restarts the song that going to the background stopped.
    eventmusic::play(fieldOf(exchangeEvent, "BGM").asString());
  } else if (name == eventmusic::kBackground) {
    eventmusic::stop();
  } else if (name == "onBack") {
    Manager::gotoScene(returnSceneId);
  } else if (name == "onPostExchangeEventDataComplete") {
    setUpUi();
  } else if (NodeGameExchangeEventTop::isSpendAnswer(name)) {
    // An answer can arrive before the panel exists; it is then dropped.
    if (panel) panel->eventFromView(name, sender);
  } else {
    Base::eventFromView(name, sender);
  }
}
