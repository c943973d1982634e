/*
 * Fills the score event's reward list with the team-score event's ranks, pictures and master rows
 * through overrides of the base class. The pages print what readSummary stored, so it has to run
 * before fillPages.
 */
#include "scenes/event/NodeGameTeamScoreEventRewardList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/TextFormat.h"
#include "net/DataServer.h"
#include "scenes/event/RewardPages.h"
#include "scenes/event/TeamStanding.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

NodeGameTeamScoreEventRewardList* NodeGameTeamScoreEventRewardList::createWithParent(Base* scene) {
  return createForScene<NodeGameTeamScoreEventRewardList>(scene);
}

// The inherited pointRank holds the rank inside the team here, while the rank among all players
// has its own field, allPointRank. The team's rank is not in the player's summary and comes from
// the team standing.
void NodeGameTeamScoreEventRewardList::readSummary() {
  const FieldMap summary = DataServer::getInstance()->getTeamScoreEventSummaryData();
  points = fieldOf(summary, "totaleventpoint").asInt();
  pointRank = fieldOf(summary, "teampointranking").asInt();
  highScoreRank = fieldOf(summary, "teamhighscoreranking").asInt();
  allPointRank = fieldOf(summary, "allpointranking").asInt();
  teamRank = teamstanding::ownTeam().rank;
}

FieldMap NodeGameTeamScoreEventRewardList::eventRowOf(int eventId) const {
  return DataMaster::getInstance()->getTeamScoreEvent(eventId);
}

std::string NodeGameTeamScoreEventRewardList::tabPicture(int tab, bool on) const {
  return engine::formatText("image/event/team_score/btn_team_reward_top_%d_%s.png", tab + 1, on ? "on" : "off");
}

std::string NodeGameTeamScoreEventRewardList::pageFrame(int tab) const {
  return engine::formatText("image/event/team_score/frame_reward_right_%d.png", tab + 1);
}

FieldMapList NodeGameTeamScoreEventRewardList::mainRewards() const {
  return DataMaster::getInstance()->getTeamScoreEventRewardMain(DataUser::getInstance()->eventId);
}

// The all-player rank shows 0 unranked; the ranks inside the team and by high score "---".
void NodeGameTeamScoreEventRewardList::fillPages() {
  DataMaster* master = DataMaster::getInstance();
  const int eventId = DataUser::getInstance()->eventId;
  const bool tallying = phase == eventrules::kTallying;
  // Tallying is tested first, so while the results are counted even a rank of 0 shows the tallying
  // text. Afterwards 0 gives the unranked mark and 1234 gives "1,234".
  const auto ranked = [tallying](int rank) {
    if (tallying) return std::string(eventparts::kTallying);
    return rank == 0 ? std::string(eventparts::kUnranked) : Manager::getCommaFormat(rank);
  };
  rewardpages::addPointList(*this, pages[0], master->getTeamScoreEventRewardPersonal(eventId), points, true);
  rewardpages::addRankList(*this, pages[1], master->getTeamScoreEventRewardAllPointRank(eventId), rankText(allPointRank));
  // This page needs two ranks: the team's selects among the team bars, and the player's counts
  // inside that team.
  rewardpages::addTeamRankList(*this, pages[2], master->getTeamScoreEventRewardPointRank(eventId), ranked(teamRank),
                               ranked(pointRank));
  rewardpages::addRankList(*this, pages[3], master->getTeamScoreEventRewardScoreRank(eventId), ranked(highScoreRank));
}
