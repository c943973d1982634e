// Personal event rewards: every reward whose point threshold a confirmed total passed
// becomes a present.
#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"

namespace {

// Passes the field through int, so the present receives plain integer text.
std::string number(const FieldMap& row, const char* key) { return std::to_string(fieldOf(row, key).asInt()); }

// A threshold equal to oldPoints was passed by an earlier rise and is not granted again.
void grantPersonalRewards(DataUser& user, const FieldMapList& rewards, const char* kind, int eventId, int oldPoints,
                          int newPoints, bool logOtherRewards) {
  // Taken once, so all presents of one call carry the same time.
  const std::string now = std::to_string(usertime::now());
  for (const FieldMap& reward : rewards) {
    const int point = fieldOf(reward, "POINT").asInt();
    // A rise from 100 to 300 grants thresholds 101 to 300, both included. An unchanged or lower
    // total grants nothing.
    if (point <= oldPoints || point > newPoints) continue;
    // Both fields must be 0; a row with only one of them at 0 still becomes a present.
    if (fieldOf(reward, "ITEM_TYPE").asInt() == 0 && fieldOf(reward, "ITEM_ID").asInt() == 0) {
      // Such a row stands for a reward given elsewhere (a song opened).
      if (logOtherRewards) engine::log("楽曲開放など、別の報酬を考慮");
      continue;
    }
    user.userPresent_insert({{"EVENT", kind},
                             {"EVENT_ID", std::to_string(eventId)},
                             {"TITLE", fieldOf(reward, "TITLE").asString()},
                             {"MESSAGE", fieldOf(reward, "MESSAGE").asString()},
                             {"ITEM_TYPE", number(reward, "ITEM_TYPE")},
                             {"ITEM_ID", number(reward, "ITEM_ID")},
                             {"ITEM_NUM", number(reward, "ITEM_NUM")},
                             {"STATUS", "0"},
                             {"SYSTEM_FIRST_TIME", now},
                             {"SYSTEM_ACCESS_TIME", now}});
  }
}

}  // namespace

// oldPoints is the total before the rise and newPoints the one after it. Nothing here records the
// grant, so calling again with the same totals inserts the same presents again.
void DataUser::addScoreEventItemReward(int eventId, int oldPoints, int newPoints) {
  grantPersonalRewards(*this, DataMaster::getInstance()->getScoreEventRewardPersonal(eventId), "SCORE_EVENT_PERSONAL",
                       eventId, oldPoints, newPoints, true);
}

// Rows without an item are skipped here too, only without the log line.
void DataUser::addTeamScoreEventItemReward(int eventId, int oldPoints, int newPoints) {
  grantPersonalRewards(*this, DataMaster::getInstance()->getTeamScoreEventRewardPersonal(eventId),
                       "TEAM_SCORE_EVENT_PERSONAL", eventId, oldPoints, newPoints, false);
}

void DataUser::addLevelUpEventItemReward(int eventId, int oldPoints, int newPoints) {
  grantPersonalRewards(*this, DataMaster::getInstance()->getLevelUpEventRewardPersonal(eventId),
                       "LEVELUP_EVENT_PERSONAL", eventId, oldPoints, newPoints, true);
}

// The kind text goes into the present's EVENT field and, together with EVENT_ID, tells which event
// the present came from.
void DataUser::addPvpEventItemReward(int eventId, int oldPoints, int newPoints) {
  grantPersonalRewards(*this, DataMaster::getInstance()->getPvpEventRewardPersonal(eventId), "PVP_EVENT_PERSONAL",
                       eventId, oldPoints, newPoints, true);
}

namespace {

// Inserts without testing the item or the threshold; both callers check ITEM_ID and the points or
// rank first.
void insertFinalReward(DataUser& user, const FieldMap& reward, const char* kind, int eventId) {
  const int now = static_cast<int>(usertime::now());
  user.userPresent_insert({{"EVENT", kind},
                           {"EVENT_ID", eventId},
                           {"TITLE", fieldOf(reward, "TITLE").asString()},
                           {"MESSAGE", fieldOf(reward, "MESSAGE").asString()},
                           {"ITEM_TYPE", fieldOf(reward, "ITEM_TYPE").asInt()},
                           {"ITEM_ID", fieldOf(reward, "ITEM_ID").asInt()},
                           {"ITEM_NUM", fieldOf(reward, "ITEM_NUM").asInt()},
                           {"STATUS", 0},
                           {"SYSTEM_FIRST_TIME", now},
                           {"SYSTEM_ACCESS_TIME", now}});
}

// Every row of the first bracket whose last rank is at least the player's; a row without an
// item neither grants nor chooses the bracket.
void grantRankRewards(DataUser& user, const FieldMapList& rewards, const char* kind, int eventId, int rank) {
  // -1 means no bracket chosen yet. The settle methods pass ranks above 0, so a chosen bracket
  // cannot be -1.
  int bracket = -1;
  for (const FieldMap& reward : rewards) {
    const int last = fieldOf(reward, "RANK_NUM").asInt();
    if (last < rank || fieldOf(reward, "ITEM_ID").asInt() < 1) continue;
    // Rank 15 with rows 10, 50, 50, 100 skips 10, fixes the bracket at 50, grants both 50 rows and
    // passes over 100. This needs rewards in rising RANK_NUM order: with 100 first, rank 15 would
    // get the 100 bracket.
    if (bracket == -1) bracket = last;
    if (last != bracket) continue;
    insertFinalReward(user, reward, kind, eventId);
  }
}

}  // namespace

// kind chooses the reward table and the meaning of value: total points for 0, the player's rank
// for 1 and 2. Other kinds grant nothing.
void DataUser::addScoreEventReward(int eventId, int kind, int value) {
  DataMaster* master = DataMaster::getInstance();
  switch (kind) {
    case 0:
      for (const FieldMap& reward : master->getScoreEventRewardSum(eventId)) {
        // Each threshold reached is granted, not just the highest: 500 points bring the rewards at
        // 100, 300 and 500.
        if (fieldOf(reward, "POINT").asInt() <= value && fieldOf(reward, "ITEM_ID").asInt() >= 1) {
          insertFinalReward(*this, reward, "SCORE_EVENT_SUM", eventId);
        }
      }
      break;
    case 1:
      grantRankRewards(*this, master->getScoreEventRewardPointRank(eventId), "SCORE_EVENT_POINT_RANK", eventId, value);
      break;
    case 2:
      grantRankRewards(*this, master->getScoreEventRewardScoreRank(eventId), "SCORE_EVENT_HIGHS_CORE_RANK", eventId,
                       value);
      break;
    default:
      break;
  }
}

// rank is the player's rank for all three kinds; teamRank matters for kind 1 alone, where it
// selects the reward rows.
void DataUser::addTeamScoreEventReward(int eventId, int teamRank, int kind, int rank) {
  DataMaster* master = DataMaster::getInstance();
  switch (kind) {
    case 0:
      grantRankRewards(*this, master->getTeamScoreEventRewardAllPointRankWithRank(eventId),
                       "TEAM_SCORE_EVENT_ALL_POINT_RANK", eventId, rank);
      break;
    case 1:
      grantRankRewards(*this, master->getTeamScoreEventRewardPointRankWithRank(eventId, teamRank),
                       "TEAM_SCORE_EVENT_POINT_RANK", eventId, rank);
      break;
    case 2:
      grantRankRewards(*this, master->getTeamScoreEventRewardScoreRank(eventId), "TEAM_SCORE_EVENT_HIGHS_CORE_RANK",
                       eventId, rank);
      break;
    default:
      break;
  }
}

// 1 means the point rank, as in addScoreEventReward; any other kind returns without a grant.
void DataUser::addPvpEventReward(int eventId, int kind, int rank) {
  if (kind != 1) return;
  grantRankRewards(*this, DataMaster::getInstance()->getPvpEventRewardPointRank(eventId), "PVP_EVENT_POINT_RANK", eventId,
                   rank);
}

// An ended event's final rewards and its history row, which the caller has marked settled,
// are one change: kept together or not at all. The stored row decides, so they come once.
bool DataUser::settleScoreEventRewards(const FieldMap& history, int allPoints, int pointRank, int highScoreRank) {
  // eventId is the DataUser member here, so history must belong to that event. The stored row is
  // tested because history already carries the settled mark and would stop the first settlement as
  // well.
  if (fieldOf(userScoreEventHistory_get(eventId), "PRESENT_STATUS").asInt() != 0) return false;
  return inOneChange("score event: final rewards", [&] {
    // Zero means no points or no rank. The tests matter for ranks: grantRankRewards would place
    // rank 0 in the first bracket, the one for the best players.
    if (allPoints > 0) addScoreEventReward(eventId, 0, allPoints);
    if (pointRank > 0) addScoreEventReward(eventId, 1, pointRank);
    if (highScoreRank > 0) addScoreEventReward(eventId, 2, highScoreRank);
    // Written even when nothing was granted, so that a later call stops at the status test.
    userScoreEventHistory_update(history);
  });
}

bool DataUser::settleTeamScoreEventRewards(const FieldMap& history, int teamRank, int allPointRank, int pointRank,
                                           int highScoreRank) {
  // These values must match the case labels in addTeamScoreEventReward.
  enum RewardKind { kAllPlayers = 0, kInsideTeam = 1, kHighScore = 2 };
  if (fieldOf(userTeamScoreEventHistory_get(eventId), "PRESENT_STATUS").asInt() != 0) return false;
  return inOneChange("team score event: final rewards", [&] {
    if (allPointRank > 0) addTeamScoreEventReward(eventId, teamRank, kAllPlayers, allPointRank);
    // teamRank 0 gives no team placement to fetch reward rows for, so the rank inside the team is
    // not rewarded.
    if (pointRank > 0 && teamRank != 0) addTeamScoreEventReward(eventId, teamRank, kInsideTeam, pointRank);
    if (highScoreRank > 0) addTeamScoreEventReward(eventId, teamRank, kHighScore, highScoreRank);
    userTeamScoreEventHistory_update(history);
  });
}

bool DataUser::settlePvpEventRewards(const FieldMap& history, int pointRank) {
  // False covers both an event settled earlier and a change that was not stored.
  if (fieldOf(userPvpEventHistory_get(eventId), "PRESENT_STATUS").asInt() != 0) return false;
  return inOneChange("PvP event: final rewards", [&] {
    // 1 is the only kind addPvpEventReward acts on.
    if (pointRank > 0) addPvpEventReward(eventId, 1, pointRank);
    userPvpEventHistory_update(history);
  });
}
