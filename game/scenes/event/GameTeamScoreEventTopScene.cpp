/*
 * Runs the team event's top screen, where one server answer, the summary, serves two purposes. The
 * first summary after entry builds the screen, with the team choice or the top panel; each later
 * one was asked for by the ranking button and opens the ranking list. Choosing a team writes it to
 * the history row, posts it to the server and then enters the scene again, so that the new run
 * finds the team and shows the top panel. The team list, the index into it and the offsets
 * together decide which page of points is requested.
 */
#include "scenes/event/GameTeamScoreEventTopScene.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/TextFormat.h"
#include "net/DataServer.h"
#include "scenes/event/NodeGameScoreEventResultAnimation.h"
#include "scenes/event/NodeGameTeamScoreEventRankingList.h"
#include "scenes/event/NodeGameTeamScoreEventRewardList.h"
#include "scenes/event/NodeGameTeamScoreEventTeamSelect.h"
#include "scenes/event/NodeGameTeamScoreEventTop.h"
#include "scenes/event/TeamStanding.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace {
constexpr int kTeamScoreEventScene = 3000;
}  // namespace

engine::Scene* GameTeamScoreEventTopScene::createScene() { return createSceneWith<GameTeamScoreEventTopScene>(); }

// The phase is worked out here from the event row and the current time and is not refreshed by
// this code, so a screen left open across the event's start or end keeps the phase it began with.
void GameTeamScoreEventTopScene::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  isFirstSummary = true;
  teams = master->getTeamScoreEventTeam(user->eventId);
  teamScoreEvent = master->getTeamScoreEvent(user->eventId);
  phase = eventrules::phaseOf(master->getEvent(user->eventListId), usertime::now());
  startWith(fieldOf(teamScoreEvent, "BGM").asString());
}

void GameTeamScoreEventTopScene::checkServerData() {
  DataServer::getInstance()->getTeamScoreEventSummary({{"EVENT_ID", DataUser::getInstance()->eventId}});
}

void GameTeamScoreEventTopScene::setUpUi() {
  DataUser* user = DataUser::getInstance();
  // A TEAM_ID of 0 in the history row stands for no team. The row must already hold the summary
  // when this is read, which is why onSummary updates it before calling setUpUi.
  const bool hasTeam = fieldOf(user->userTeamScoreEventHistory_get(user->eventId), "TEAM_ID").asInt() != 0;
  BaseNode* panel = nullptr;
  // Outside the event's window the top panel sends the player home.
  if (hasTeam || phase != eventrules::kRunning) {
    // One of topPanel and teamSelect is set and the other stays null; panels() hands out both, and
    // onTeamDecided tests teamSelect before using it.
    panel = topPanel = NodeGameTeamScoreEventTop::createWithParent(this);
  } else {
    panel = teamSelect = NodeGameTeamScoreEventTeamSelect::createWithParent(this, {{"EVENT_ID", user->eventId}});
  }
  setUpScreen(engine::formatText("image/event/team_score/%d/bg_event_top.png", user->eventId), panel);
}

void GameTeamScoreEventTopScene::onSummary() {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userTeamScoreEventHistory_get(user->eventId);
  keepSummary(history, DataServer::getInstance()->getTeamScoreEventSummaryData());
  user->userTeamScoreEventHistory_update(history);
  // The flag tells the two uses of the same answer apart. It is cleared after the screen is built,
  // so the next summary, requested by onRankingList, goes to the ranking list instead.
  if (isFirstSummary) {
    setUpUi();
    isFirstSummary = false;
  } else {
    showRankingList("onTeamRankingUpdate", [this] { return NodeGameTeamScoreEventRankingList::createWithParent(this); });
  }
}

void GameTeamScoreEventTopScene::requestPointRanking() {
  // An empty team list sends team 0 instead of indexing into nothing. Otherwise teamIndex must lie
  // inside the list: it starts at 0, and stepTeam wraps it.
  const int team = teams.empty() ? 0 : fieldOf(teams[static_cast<size_t>(teamIndex)], "TEAM_ID").asInt();
  DataServer::getInstance()->getTeamScoreEventPointRankingData({{"EVENT_ID", DataUser::getInstance()->eventId},
                                                                {"OFFSET", pointRankingOffset},
                                                                {"COUNT", eventrules::kPageSize},
                                                                {"TEAM_ID", team}});
}

void GameTeamScoreEventTopScene::requestHighScoreRanking() {
  DataServer::getInstance()->getTeamScoreEventHighScoreRankingData(
      {{"EVENT_ID", DataUser::getInstance()->eventId}, {"OFFSET", highScoreRankingOffset}, {"COUNT", eventrules::kPageSize}});
}

std::vector<BaseNode*> GameTeamScoreEventTopScene::panels() const { return {topPanel, teamSelect}; }

BaseNode* GameTeamScoreEventTopScene::makeRewardList() { return NodeGameTeamScoreEventRewardList::createWithParent(this); }

// The team arrows wrap around the team list and start the team's ranking at its top.
void GameTeamScoreEventTopScene::stepTeam(int step) {
  const int count = static_cast<int>(teams.size());
  // Adding count keeps the left side from going negative, since % in C++ keeps the sign of its
  // left operand. With 4 teams, a step of -1 from index 0 gives (0 - 1 + 4) % 4 = 3, and a step of
  // 1 from index 3 gives 8 % 4 = 0. The test on count avoids a division by zero.
  if (count > 0) teamIndex = (teamIndex + step + count) % count;
  pointRankingOffset = 0;
  requestPointRanking();
}

void GameTeamScoreEventTopScene::showResult() {
  const FieldMap summary = DataServer::getInstance()->getTeamScoreEventSummaryData();
  auto* animation = NodeGameTeamScoreEventResultAnimation::createWithParent(
      this, {{"EVENT_ID", DataUser::getInstance()->eventId},
             {"POINT_RANKING", fieldOf(summary, "teampointranking").asInt()},
             {"POINT", fieldOf(summary, "totaleventpoint").asInt()},
             {"ALL_POINT_RANKING", fieldOf(summary, "allpointranking").asInt()},
             {"TEAM_RANKING", teamstanding::ownTeam().rank}});
  eventparts::showResult(*this, animation);
}

// The history row learns the team first; the server learns it from an empty score post.
void GameTeamScoreEventTopScene::onTeamDecided() {
  DataUser* user = DataUser::getInstance();
  const int team = teamSelect ? teamSelect->chosenTeamId : 0;
  FieldMap history = user->userTeamScoreEventHistory_get(user->eventId);
  history["TEAM_ID"] = team;
  history["SYSTEM_ACCESS_TIME"] = static_cast<int>(usertime::now());
  user->userTeamScoreEventHistory_update(history);
  // Points and score are both 0, so the post carries the team without adding a result. Its answer,
  // onPostTeamScoreEventDataComplete, is what enters the scene again.
  DataServer::getInstance()->postTeamScoreEventData(
      {{"EVENT_ID", user->eventId}, {"EVENT_POINT", 0}, {"SCORE", 0}, {"TEAM_ID", team}});
}

void GameTeamScoreEventTopScene::eventFromView(std::string name, engine::Ref* sender) {
  DataServer* server = DataServer::getInstance();
  if (onTopName(name, server->getTeamScoreEventPointRankingMetaData(), server->getTeamScoreEventHighScoreRankingMetaData())) {
    return;
  }
  if (name == "onGetTeamScoreEventSummaryComplete") {
    onSummary();
  } else if (name == "onRankingList") {
    // No list opens yet: this asks for a new summary, and onSummary opens the list when the answer
    // arrives.
    checkServerData();
  } else if (name == "onEventPointRankingList") {
    // The points list opens on the first team, whichever team the arrows had reached before.
    teamIndex = 0;
    requestPointRanking();
  } else if (name == "onPointRankingLeft3") {
    stepTeam(-1);
  } else if (name == "onPointRankingRight3") {
    stepTeam(1);
  } else if (name == "onGetTeamScoreEventPointRankingDataComplete") {
    updateRankingList("onPointRankingUpdate");
  } else if (name == "onHighScoreRankingList") {
    requestHighScoreRanking();
  } else if (name == "onGetTeamScoreEventHighScoreRankingDataComplete") {
    updateRankingList("onHighScoreRankingUpdate");
  } else if (name == "onTeamDecided") {
    onTeamDecided();
  } else if (name == "onPostTeamScoreEventDataComplete") {
    Manager::gotoScene(kTeamScoreEventScene);
  } else {
    Base::eventFromView(name, sender);
  }
}
