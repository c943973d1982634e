#include "scenes/live/GameLiveScene.h"

#include <string>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "net/DataServer.h"

namespace {
constexpr int kPartySlots = 8;
}  // namespace

engine::Scene* GameLiveScene::createScene() { return createSceneWith<GameLiveScene>(); }

GameLiveScene::GameLiveScene() { engine::log("###########purgeCachedData"); }

GameLiveScene::~GameLiveScene() {
  if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
  DataMaster::getInstance()->clearCache();
}

bool GameLiveScene::init() { return Base::init(); }

LiveParty GameLiveScene::partyOf(const FieldMap& partyRow) {
  DataUser* user = DataUser::getInstance();
  LiveParty party;
  party.life = 0;
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    const int cardId = fieldOf(partyRow, "CHARA_ID_" + std::to_string(slot)).asInt();
    if (cardId <= 0) continue;
    const FieldMap card = user->userChara_get(cardId);
    party.vocal += fieldOf(card, "VOCAL").asInt();
    party.perform += fieldOf(card, "PERFORM").asInt();
    party.visual += fieldOf(card, "VISUAL").asInt();
    party.luck += fieldOf(card, "LUCK").asInt();
    party.life += fieldOf(card, "LIFE").asInt();
  }
  return party;
}

void GameLiveScene::onEnter() {
  Base::onEnter();
  getSize();
  DataUser* user = DataUser::getInstance();
  session_ = std::make_unique<LiveSession>(*this, partyOf(user->userParty_get(user->selectedMainPartyId)));
  session_->enter();
  LiveScreen::Song song;
  song.title = fieldOf(session_->musicRow, "TITLE").asString();
  song.background = fieldOf(session_->musicRow, "BG").asString();
  song.design = user->userLiveIconDesign + 1;
  song.musicType = fieldOf(session_->musicRow, "TYPE").asInt();
  song.soundEffects = !user->isLiveSeDisable;
  song.stickSound = static_cast<int>(engine::Random::next() & 3);
  screen_ = std::make_unique<LiveScreen>(this, visibleSize, song);
  updateLabels();
  setTouchEffectDisable();
  setListener();
  scheduleUpdate();
}

void GameLiveScene::setListener() {
  auto listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
      session_->touchesBegan(touch->getId(), touch->getLocation(), touch->getTimestamp());
      if (screen_->pauseRect().containsPoint(touch->getLocation()) && DataUser::getInstance()->liveType != 3) {
        session_->menu1Callback();
      }
    }
  };
  listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
      session_->touchMoved(touch->getId(), touch->getLocation(), touch->getDelta().x, touch->getTimestamp());
    }
  };
  listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) session_->touchEnded(touch->getId(), touch->getLocation(), touch->getTimestamp());
  };
  listener->onTouchesCancelled = listener->onTouchesEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  listener_ = listener;
}

void GameLiveScene::update(float dt) {
  session_->step(dt);
  if (session_->liveState == LiveSession::kPlay) screen_->ageJudgement();
}

void GameLiveScene::eventFromView(std::string name, engine::Ref*) {
  const bool continuing = name == "onContinue" || name == "onContinueIntutorail";
  session_->eventFromView(name);
  // The failure overlay goes once the continue is granted (not when jewels are short).
  if (continuing && session_->liveState == LiveSession::kStart) screen_->removeOverlay();
}

void GameLiveScene::gotoScene(int sceneId) { Manager::gotoScene(sceneId); }

void GameLiveScene::runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) {
  screen_->runStartAnimation(firstStart, std::move(reload), std::move(done));
}

void GameLiveScene::runEndAnimation(int state, std::function<void()> done) {
  screen_->runEndAnimation(state, std::move(done));
}

void GameLiveScene::updateLabels() {
  const LiveScore& score = session_->score();
  screen_->updateLabels(static_cast<int>(score.score), score.currentCombo, score.life, score.maxLife);
}

void GameLiveScene::sendPost(const std::string& operation, const FieldMap& params) {
  if (operation == "postScore") {
    DataServer::getInstance()->postScore(params);
    return;
  }
  // The server client has no sender for this post yet: the chain goes on without it.
  engine::log("live: no client operation for %s; the chain goes on", operation.c_str());
  std::string event = "on" + operation + "Complete";
  event[2] = static_cast<char>(std::toupper(static_cast<unsigned char>(event[2])));
  scheduleOnce([this, event](float) { session_->eventFromView(event); }, 0, "postComplete");
}

void GameLiveScene::showToBuyPopup() {
  // The shop's jewel-shortage popup is not in this build: the player is offered to retire.
  engine::log("live: not enough jewels to continue");
  scheduleOnce([this](float) { session_->eventFromView("onToBuyNo"); }, 0, "toBuy");
}
