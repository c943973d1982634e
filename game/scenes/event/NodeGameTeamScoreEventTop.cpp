/*
 * Puts the team-score event's data into the score event's top panel by overriding its reading,
 * settling and drawing steps. The master rows go into the inherited scoreEvent and
 * personalRewards, so the base's code works on them unchanged. The ranks stored by readSummary are
 * both drawn and settled, so it has to run before the other steps.
 */
#include "scenes/event/NodeGameTeamScoreEventTop.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "net/DataServer.h"
#include "scenes/event/TeamStanding.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace ep = eventparts;

namespace {
int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
}  // namespace

NodeGameTeamScoreEventTop* NodeGameTeamScoreEventTop::createWithParent(Base* scene) {
  return createForScene<NodeGameTeamScoreEventTop>(scene);
}

void NodeGameTeamScoreEventTop::readEvent() {
  DataMaster* master = DataMaster::getInstance();
  const int eventId = DataUser::getInstance()->eventId;
  scoreEvent = master->getTeamScoreEvent(eventId);
  personalRewards = master->getTeamScoreEventRewardPersonal(eventId);
}

// The inherited pointRank and highScoreRank take the ranks inside the team; the rank among all
// players goes into allPointRank.
void NodeGameTeamScoreEventTop::readSummary() {
  const FieldMap summary = DataServer::getInstance()->getTeamScoreEventSummaryData();
  points = intOf(summary, "totaleventpoint");
  highScore = intOf(summary, "highscore");
  pointRank = intOf(summary, "teampointranking");
  highScoreRank = intOf(summary, "teamhighscoreranking");
  allPointRank = intOf(summary, "allpointranking");
  const teamstanding::Team own = teamstanding::ownTeam();
  teamRank = own.rank;
  teamTotal = own.total;
}

FieldMap NodeGameTeamScoreEventTop::checkLogin() {
  return DataUser::getInstance()->teamScoreEventLoginCheck(DataUser::getInstance()->eventId);
}

std::string NodeGameTeamScoreEventTop::personalFrame(int board) const {
  return engine::formatText("image/event/team_score/frame_team_top_personal_%d.png", board);
}

// Once per event: the final rewards of each rank, the final values, then the animation.
void NodeGameTeamScoreEventTop::settle() {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userTeamScoreEventHistory_get(user->eventId);
  const int64_t now = usertime::now();
  // A player without points has the row marked and saved, with no final values, no rewards and no
  // result animation.
  if (points <= 0) {
    eventrules::markSettled(history, now);
    return user->userTeamScoreEventHistory_update(history);
  }
  // A status other than 0 means the event was settled on an earlier visit. It has to be read
  // before markSettled changes the row, or no reward would ever be granted.
  if (intOf(history, "PRESENT_STATUS") != 0) return;
  eventrules::markSettled(history, now);
  eventrules::keepFinalValues(history, {points, highScore, pointRank, highScoreRank, teamTotal});
  history["FINAL_TOTAL_USER_EVENT_POINT_RANK"] = allPointRank;
  history["FINAL_MY_TEAM_RANK"] = teamRank;
  // Not stored: the next visit settles again.
  const bool stored = user->settleTeamScoreEventRewards(history, teamRank, allPointRank, pointRank, highScoreRank);
  // The animation needs both a stored settlement and a team in the history row; with TEAM_ID 0 the
  // rewards may be settled but no result is shown.
  isResult = stored && intOf(history, "TEAM_ID") != 0;
}

void NodeGameTeamScoreEventTop::addTotalBoard(engine::Node* layer) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* board = ep::addPicture(layer, "image/event/team_score/frame_team_top_all_1.png", {cx - 484, cy + 83}, 0);
  board->setAnchorPoint({0, 1});
  slideLeftNodes.push_back(board);
  const FieldMapList teams = DataServer::getInstance()->getTeamScoreEventSummaryDatas();
  constexpr float kRowY[kShownTeams] = {77, 42.5f, 8};
  // Three lines are always written. During tallying all of them show the tallying text, even if
  // the summary has teams. Otherwise, with two teams in the summary, the third line shows the
  // unranked mark and a log entry is made.
  for (size_t i = 0; i < kShownTeams; ++i) {
    std::string name = ep::kUnranked;
    if (phase == eventrules::kTallying) {
      name = ep::kTallying;
    } else if (i < teams.size()) {
      name = teamstanding::nameOf(intOf(teams[i], "teamid"));
      // A team id without a name also falls back to the unranked mark, so the line is never blank.
      if (name.empty()) name = ep::kUnranked;
    } else {
      engine::log("サーバー上のチーム数が足りない");
    }
    ep::addLabel(board, name, 18, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {62, kRowY[i]});
  }
}

void NodeGameTeamScoreEventTop::addRanks(engine::Node* board) {
  const bool tallying = phase == eventrules::kTallying;
  // From top to bottom: the rank among all players, the points rank inside the team, the
  // high-score rank.
  for (const auto& [rank, y] : {std::pair{allPointRank, 74.0f}, std::pair{pointRank, 41.0f}, std::pair{highScoreRank, 7.0f}}) {
    ep::addLabel(board, ep::rankText(rank, tallying), 18, ep::kInk, {200, 30}, engine::TextHAlignment::CENTER, {154, y});
  }
}
