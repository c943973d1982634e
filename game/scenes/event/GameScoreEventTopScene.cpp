/*
 * Runs the score event's top screen as requests and answers: a method here sends a server call,
 * and the answer comes back as a name in eventFromView, with its data waiting in DataServer. The
 * summary comes first; it goes into the player's history row, and the first one also builds the
 * top panel. The ranking requests read offsets kept outside this class, so one method serves the
 * first page and later ones. Screen set-up and list switching come from EventTopScene.
 */
#include "scenes/event/GameScoreEventTopScene.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/TextFormat.h"
#include "net/DataServer.h"
#include "scenes/event/NodeGameScoreEventRankingList.h"
#include "scenes/event/NodeGameScoreEventResultAnimation.h"
#include "scenes/event/NodeGameScoreEventRewardList.h"
#include "scenes/event/NodeGameScoreEventTop.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

engine::Scene* GameScoreEventTopScene::createScene() { return createSceneWith<GameScoreEventTopScene>(); }

void GameScoreEventTopScene::initValues() {
  scoreEvent = DataMaster::getInstance()->getScoreEvent(DataUser::getInstance()->eventId);
  startWith(fieldOf(scoreEvent, "BGM").asString());
}

void GameScoreEventTopScene::checkServerData() {
  DataServer::getInstance()->getScoreEventSummary({{"EVENT_ID", DataUser::getInstance()->eventId}});
}

void GameScoreEventTopScene::setUpUi() {
  topPanel = NodeGameScoreEventTop::createWithParent(this);
  setUpScreen(engine::formatText("image/event/score/%d/bg_event_top.png", DataUser::getInstance()->eventId), topPanel);
}

// The history row is held in a local FieldMap, so the summary reaches the user data only through
// the update call. The panel is built after that and just once: a later summary refreshes the row
// and leaves the standing panel alone.
void GameScoreEventTopScene::onSummary() {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userScoreEventHistory_get(user->eventId);
  keepSummary(history, DataServer::getInstance()->getScoreEventSummaryData());
  user->userScoreEventHistory_update(history);
  if (!topPanel) setUpUi();
}

void GameScoreEventTopScene::requestPointRanking() {
  DataServer::getInstance()->getScoreEventPointRankingData(
      {{"EVENT_ID", DataUser::getInstance()->eventId}, {"OFFSET", pointRankingOffset}, {"COUNT", eventrules::kPageSize}});
}

void GameScoreEventTopScene::requestHighScoreRanking() {
  DataServer::getInstance()->getScoreEventHighScoreRankingData(
      {{"EVENT_ID", DataUser::getInstance()->eventId}, {"OFFSET", highScoreRankingOffset}, {"COUNT", eventrules::kPageSize}});
}

std::vector<BaseNode*> GameScoreEventTopScene::panels() const { return {topPanel}; }

BaseNode* GameScoreEventTopScene::makeRewardList() { return NodeGameScoreEventRewardList::createWithParent(this); }

void GameScoreEventTopScene::showResult() {
  const FieldMap summary = DataServer::getInstance()->getScoreEventSummaryData();
  auto* animation = NodeGameScoreEventResultAnimation::createWithParent(
      this, {{"EVENT_ID", DataUser::getInstance()->eventId},
             {"POINT_RANKING", fieldOf(summary, "pointranking").asInt()},
             {"POINT", fieldOf(summary, "totaleventpoint").asInt()}});
  eventparts::showResult(*this, animation);
}

void GameScoreEventTopScene::eventFromView(std::string name, engine::Ref* sender) {
  DataServer* server = DataServer::getInstance();
  // The shared handler goes first, with the meta data of both rankings; a name it accepts never
  // reaches the branches below.
  if (onTopName(name, server->getScoreEventPointRankingMetaData(), server->getScoreEventHighScoreRankingMetaData())) return;
  if (name == "onGetScoreEventSummaryComplete") {
    onSummary();
  } else if (name == "onRankingList") {
    requestPointRanking();
  } else if (name == "onGetScoreEventPointRankingDataComplete") {
    // This answer brings a factory with it, so the list can be created here; the high-score answer
    // passes a name alone and has nothing to create a list with.
    showRankingList("onPointRankingUpdate", [this] { return NodeGameScoreEventRankingList::createWithParent(this); });
  } else if (name == "onHighScoreRankingList") {
    requestHighScoreRanking();
  } else if (name == "onGetScoreEventHighScoreRankingDataComplete") {
    updateRankingList("onHighScoreRankingUpdate");
  } else {
    Base::eventFromView(name, sender);
  }
}
