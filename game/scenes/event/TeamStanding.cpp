/*
 * Answers questions about the player's team by searching the rows that DataUser, DataServer and
 * DataMaster hold at the time of the call, keeping nothing between calls.
 */
#include "scenes/event/TeamStanding.h"

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "net/DataServer.h"

namespace teamstanding {

Team ownTeam() {
  DataUser* user = DataUser::getInstance();
  Team team;
  team.id = fieldOf(user->userTeamScoreEventHistory_get(user->eventId), "TEAM_ID").asInt();
  for (const FieldMap& row : DataServer::getInstance()->getTeamScoreEventSummaryDatas()) {
    // The search goes on after a match, so a later row of the same team replaces the rank and
    // total.
    if (fieldOf(row, "teamid").asInt() != team.id) continue;
    team.rank = fieldOf(row, "ranking").asInt();
    team.total = fieldOf(row, "totalusereventpoint").asInt();
  }
  return team;
}

std::string nameOf(int teamId) {
  for (const FieldMap& row : DataMaster::getInstance()->getTeamScoreEventTeam(DataUser::getInstance()->eventId)) {
    if (fieldOf(row, "TEAM_ID").asInt() == teamId) return fieldOf(row, "TEAM_NAME").asString();
  }
  return "";
}

}  // namespace teamstanding
