/*
 * Connects a running live to the engine and to the game's data. Entering gathers the chosen party,
 * its skills and the button layout from the user and master data, then builds the skill effects,
 * the session and the screen in that order. From there frames, touches and named events go into
 * the session, which calls back through the host methods for drawing, scene changes and server
 * posts. The session holds the play state, so the screen setup, the labels and the checks made
 * after an event read it from there.
 */
#include "scenes/live/GameLiveScene.h"

#include <algorithm>
#include <string>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "net/DataServer.h"
#include "scenes/live/LaneLayout.h"
#include "scenes/live/LivePositions.h"

namespace {
constexpr int kPartySlots = 8;
constexpr int kPvpLive = 3;
// Before this tutorial phase the lane buttons show the tutorial party's cards, 8 ids lower.
constexpr int kTutorialCardPhase = 3;
constexpr int kTutorialCardShift = 8;
}  // namespace

engine::Scene* GameLiveScene::createScene() { return createSceneWith<GameLiveScene>(); }

GameLiveScene::GameLiveScene() {
  engine::log("###########purgeCachedData");
  engine::Director::getInstance()->purgeCachedData();
}

// A scene destroyed before onEnter has no listener, hence the test. The listener's callbacks
// capture this scene, so it has to leave the dispatcher before the session and the screen go;
// those members are destroyed after this body has run.
GameLiveScene::~GameLiveScene() {
  if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
  DataMaster::getInstance()->clearCache();
}

bool GameLiveScene::init() { return Base::init(); }

// Gives the amount to subtract from a CHARA_ID before a master data lookup. In phase 2 of an
// unfinished tutorial it is 8, so id 20 is looked up as 12; from phase 3 on, or once the tutorial
// has ended, it is 0. The leader, skill and lane lookups must share this shift, or buttons and
// skills would belong to different characters.
int GameLiveScene::tutorialShift() {
  const DataUser* user = DataUser::getInstance();
  // The tutorial's early phases play with the cards of its own party.
  return !user->isTutorialEnd && user->tutorialPhase < kTutorialCardPhase ? kTutorialCardShift : 0;
}

// With no row for the level the factor stays 1; with duplicate rows the last one wins, as the loop
// doesn't stop at a match.
float GameLiveScene::musicKeisuOf(int songLevel) {
  float keisu = 1;
  for (const FieldMap& row : DataMaster::getInstance()->getMusicKeisuData()) {
    if (fieldOf(row, "LV").asInt() == songLevel) keisu = fieldOf(row, "KEISU").asFloat();
  }
  return keisu;
}

// The totals come from getPartyInfo, which is given the song's TYPE and UP together with the
// captain skills of both the leader (slot 1) and the selected guest. The song, the main party and
// the guest must therefore be chosen in DataUser beforehand.
LiveParty GameLiveScene::initPartyData(const FieldMap& partyRow) {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const FieldMap song = master->getMusicTitleByDUSetting();
  const FieldMap leader = user->userChara_get(fieldOf(partyRow, "CHARA_ID_1").asInt());
  // CHARA_ID_1 selects the user's own card, and that card's CHARA_ID selects the master row. The
  // tutorial shift applies to the second id, not the first, and the guest's id below is used
  // unshifted.
  const FieldMap leaderMaster = master->getCharaData(fieldOf(leader, "CHARA_ID").asInt() - tutorialShift());
  const FieldMap guestMaster = master->getCharaData(fieldOf(user->selectedGuest, "LEADER_CHARA_ID").asInt());
  const FieldMap info = user->getPartyInfo(
      user->selectedMainPartyId, fieldOf(song, "TYPE").asInt(), fieldOf(song, "UP").asFloat(),
      fieldOf(leaderMaster, "CAPTAIN_SKILL_ID").asInt(), fieldOf(leaderMaster, "CAPTAIN_SKILL_SUB_ID").asInt(),
      fieldOf(guestMaster, "CAPTAIN_SKILL_ID").asInt(), fieldOf(guestMaster, "CAPTAIN_SKILL_SUB_ID").asInt(),
      user->selectedGuest, user->selectedMusicId);
  LiveParty party;
  party.life = fieldOf(info, "TOTAL_LIFE").asInt();
  party.vocal = fieldOf(info, "TOTAL_VOCAL").asInt();
  party.perform = fieldOf(info, "TOTAL_PERFORM").asInt();
  party.visual = fieldOf(info, "TOTAL_VISUAL").asInt();
  party.luck = fieldOf(info, "TOTAL_LUCK").asInt();
  // A GIRL_NO of 0 or below becomes 1, so the screen gets a leader number of at least 1.
  party.leaderGirlNo = std::max(1, fieldOf(leader, "GIRL_NO").asInt());
  party.musicKeisu = musicKeisuOf(fieldOf(song, "LEVEL").asInt());
  return party;
}

// Lists the filled slots in slot order. An empty slot leaves no entry, so an index can't stand in
// for the slot number: with slot 2 empty, the second entry carries slot 3.
std::vector<LiveSkillCard> GameLiveScene::skillCardsOf(const FieldMap& partyRow) {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  std::vector<LiveSkillCard> cards;
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    const int cardId = fieldOf(partyRow, "CHARA_ID_" + std::to_string(slot)).asInt();
    if (cardId == 0) continue;
    const FieldMap card = user->userChara_get(cardId);
    const int charaId = fieldOf(card, "CHARA_ID").asInt() - tutorialShift();
    const FieldMap chara = master->getCharaData(charaId);
    cards.push_back({slot, fieldOf(chara, "SKILL_ID").asInt(), fieldOf(chara, "SKILL_SUB_ID").asInt(),
                            fieldOf(card, "SKILL_LEVEL").asInt(), charaId, fieldOf(card, "STATUS").asInt(),
                     fieldOf(chara, "RARE").asInt(), fieldOf(card, "GIRL_NO").asInt()});
  }
  return cards;
}

// The result is indexed by lane, with laneOfSlot mapping the 1-based slot. A lane whose slot is
// skipped keeps its default card.
std::array<LiveLanes::Card, LiveLanes::kLanes> GameLiveScene::laneCards(const FieldMap& partyRow) {
  DataUser* user = DataUser::getInstance();
  const int shift = tutorialShift();
  std::array<LiveLanes::Card, LiveLanes::kLanes> cards{};
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    const FieldMap card = user->userChara_get(fieldOf(partyRow, "CHARA_ID_" + std::to_string(slot)).asInt());
    const int charaId = fieldOf(card, "CHARA_ID").asInt() - shift;
    // Tests for 0 or less because of the shift: in the early tutorial an id of 0 becomes -8.
    if (charaId <= 0) continue;
    const FieldMap master = DataMaster::getInstance()->getCharaData(charaId);
    cards[LiveLanes::laneOfSlot(slot)] = {charaId, fieldOf(card, "STATUS").asInt(), fieldOf(master, "TYPE").asInt(),
                                          fieldOf(master, "RARE").asInt()};
  }
  return cards;
}

// Needs visibleSize to be set. Both the skill effects and the lanes take their centres from here,
// which keeps the two aligned.
std::array<engine::Vec2, LiveLanes::kLanes> GameLiveScene::laneButtons() const {
  const LaneLayout lanes = LaneLayout::fromRows(DataMaster::getInstance()->getLiveButtons(), visibleSize.height);
  std::array<engine::Vec2, LiveLanes::kLanes> buttons{};
  for (int lane = 0; lane < LiveLanes::kLanes; ++lane) buttons[lane] = lanes.lane(lane).buttonCenter;
  return buttons;
}

// Reads musicRow and rankScore from the session, and visibleSize and positionTable from the scene,
// so onEnter calls it after these are in place.
LiveScreen::Setup GameLiveScene::screenSetup(const FieldMap& partyRow, int leaderGirlNo) const {
  DataUser* user = DataUser::getInstance();
  const FieldMap& song = session_->musicRow;
  LiveScreen::Setup setup;
  setup.song.musicId = user->selectedMusicId;
  setup.song.title = fieldOf(song, "TITLE").asString();
  setup.song.shortCredit = fieldOf(DataMaster::getInstance()->getMusic(user->selectedMusicId), "SHORT_CREDIT").asString();
  setup.song.leaderGirlNo = leaderGirlNo;
  setup.background = fieldOf(song, "BG").asString();
  // The stored design is one lower than the number the screen uses: a stored 0 becomes 1.
  setup.design = user->userLiveIconDesign + 1;
  setup.musicType = fieldOf(song, "TYPE").asInt();
  setup.soundEffects = !user->isLiveSeDisable;
  setup.effects = !user->isLiveEffectDisable;
  setup.pvp = user->liveType == kPvpLive;
  // Outside a PvP live the member list and the own user id keep their defaults.
  if (setup.pvp) {
    setup.pvpMembers = user->pvpRoomMembers;
    setup.ownUserId = fieldOf(user->userInfo_get(), "USER_ID").asString();
  }
  // Keeping the lowest two bits gives a sound number from 0 to 3, drawn once per setup.
  setup.stickSound = static_cast<int>(engine::Random::next() & 3);
  setup.hud.size = visibleSize;
  setup.hud.positions = positionTable;
  for (int r = 0; r < 4; ++r) setup.hud.rankScore[r] = session_->rankScore[r];
  setup.lanes.buttons = laneButtons();
  setup.lanes.cards = laneCards(partyRow);
  setup.lanes.design = setup.design;
  setup.lanes.musicType = setup.musicType;
  setup.lanes.effects = setup.effects;
  return setup;
}

void GameLiveScene::onEnter() {
  Base::onEnter();
  getSize();
  DataUser* user = DataUser::getInstance();
  positionTable = livePositions(visibleSize, user->isWideScreen == 1);
  const FieldMap partyRow = user->userParty_get(user->selectedMainPartyId);
  const LiveParty party = initPartyData(partyRow);
  // The skills' pictures are made as the scene enters, with the party.
  skillEffects_ = std::make_unique<LiveSkillEffects>(
      this, LiveSkillEffects::Setup{visibleSize, laneButtons(), user->isSkillEffectLight,
                                    [this](int indicator, bool shown) { screen_->showSkillIndicator(indicator, shown); }});
  // Made before the screen because screenSetup reads from it. The session receives this scene as
  // its host while screen_ is still empty; noteView(), touchSound() and the skill indicator
  // callback dereference screen_, so they must not be reached until the next assignment.
  session_ = std::make_unique<LiveSession>(*this, party, skillCardsOf(partyRow));
  session_->enter();
  screen_ = std::make_unique<LiveScreen>(this, visibleSize, screenSetup(partyRow, party.leaderGirlNo));
  updateLabels();
  setTouchEffectDisable();
  // Touches and frames are let in last, as their handlers use session_ and screen_ without a null
  // check.
  setListener();
  scheduleUpdate();
}

void GameLiveScene::setListener() {
  auto listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
      session_->touchesBegan(touch->getId(), touch->getLocation(), touch->getTimestamp());
      // The session has already received this touch as ordinary input. Inside the pause rectangle
      // it also calls the menu, except in a PvP live.
      if (screen_->pauseRect().containsPoint(touch->getLocation()) && DataUser::getInstance()->liveType != kPvpLive) {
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
  // A touch cancelled by the system reaches the session as a lifted finger, so it still gets its
  // end.
  listener->onTouchesCancelled = listener->onTouchesEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  listener_ = listener;
}

// The state is read after the step, so a frame in which the live leaves kPlay no longer ages the
// judgement.
void GameLiveScene::update(float dt) {
  session_->step(dt);
  if (session_->liveState == LiveSession::kPlay) screen_->ageJudgement();
}

void GameLiveScene::eventFromView(std::string name, engine::Ref*) {
  const bool continuing = name == "onContinue" || name == "onContinueIntutorail";
  // Must run before the state test below, which looks at the outcome of the event: if the session
  // isn't in kStart afterwards, the overlay stays.
  session_->eventFromView(name);
  if (name == "onPostPvpLiveComplete") screen_->showPvpCombos(DataServer::getInstance()->getSavedPvpLiveData());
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

// Looks the operation up by name in two tables split by the sender's signature, then tries one
// special case. The first match returns, so a call starts at most one post. A name found nowhere
// is logged and nothing is sent.
void GameLiveScene::sendPost(const std::string& operation, const FieldMap& params) {
  DataServer* server = DataServer::getInstance();
  const std::pair<const char*, void (DataServer::*)(const FieldMap&)> senders[] = {
      {"postScore", &DataServer::postScore},
      {"postScoreEventData", &DataServer::postScoreEventData},
      {"postExchangeEventData", &DataServer::postExchangeEventData},
      {"postTeamScoreEventData", &DataServer::postTeamScoreEventData},
      {"postLevelUpEventData", &DataServer::postLevelUpEventData},
      {"postPvpPointData", &DataServer::postPvpPointData},
  };
  // These read what they send from the store, which the settlement has written.
  const std::pair<const char*, void (DataServer::*)()> storeSenders[] = {
      {"postUserInfo", &DataServer::postUserInfo},
      {"postPartyInfo", &DataServer::postPartyInfo},
      {"postUserProfile", &DataServer::postUserProfile},
      {"migrateUserMusic", &DataServer::migrateUserMusic},
  };
  for (const auto& [name, sender] : senders) {
    if (operation == name) return (server->*sender)(params);
  }
  // For these operations params is dropped.
  for (const auto& [name, sender] : storeSenders) {
    if (operation == name) return (server->*sender)();
  }
  // Kept out of the tables because it takes a second argument.
  if (operation == "pvpRoomUpdate") return server->pvpRoomUpdate(params, true);
  engine::logError("live: no client operation for %s", operation.c_str());
}

// Its no ("onToBuyNo") and the purchase popup's close reach the session like every event.
void GameLiveScene::showToBuyPopup() { Base::showToBuyPopup(); }

void GameLiveScene::showStorageFull(std::function<void()> retry) { showStorageFullPopup(std::move(retry)); }
