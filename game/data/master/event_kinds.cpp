// The tables of each event kind: settings rows, songs, earned numbers, teams, rewards, rules.
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"

namespace mr = masterrows;

namespace {

// These file names are each read by more than one getter below, so the whole-table and by-event
// lookups cannot drift apart to different tables.
constexpr const char* kScoreSongsFile = "master_title_score_event.json";
constexpr const char* kTeamSongsFile = "master_title_team_score_event.json";
constexpr const char* kTeamPointRankFile = "master_team_score_event_reward_point_r.json";

// Rows of the level-up tables by score rank: S, A, B, C, then any other rank.
int levelUpRowOfRank(int rank) { return (rank >= 1 && rank <= 4) ? 4 - rank : 4; }

}  // namespace

// Works on a copy of the rows, because the three fields written below belong to the song list and
// must not end up in the master rows passed in.
FieldMapList DataMaster::selectableEventSongs(const FieldMapList& songs) {
  FieldMapList result = songs;
  for (FieldMap& song : result) {
    song["IS_NEAREST"] = 0;
    song["OPEN_RANK"] = 0;
    // The count is looked up by ID and LEVEL together, so two levels of one song get separate
    // counts.
    song["PLAY_COUNT"] = playCountEnsuringRecord(mr::intOf(song, "ID"), mr::intOf(song, "LEVEL"));
  }
  return result;
}

// The overloads without arguments hand out a const reference to the whole table, while those with
// an id return their own copy of the matching data, which a caller may change.
const FieldMapList& DataMaster::getScoreEvent() { return shared("master_event_score.json"); }

// Stops at the first row with this EVENT_ID, so a duplicate further down the table is never seen.
FieldMap DataMaster::getScoreEvent(int eventId) {
  return mr::firstRow(*table("master_event_score.json"), mr::keyIs("EVENT_ID", eventId));
}

const FieldMapList& DataMaster::getScoreEventTitle() { return shared(kScoreSongsFile); }

// An event has many songs, hence a list; it is empty when no row carries this EVENT_ID.
FieldMapList DataMaster::getScoreEventTitle(int eventId) {
  return mr::rowsWhere(*table(kScoreSongsFile), mr::keyIs("EVENT_ID", eventId));
}

FieldMapList DataMaster::getMusicTitleScoreEventCanSelect(int eventId) {
  return selectableEventSongs(getScoreEventTitle(eventId));
}

// Searches within the rows of this event, so a song with the same ID and LEVEL in another event
// cannot be picked up.
FieldMap DataMaster::getMusicTitleScoreEvent(int eventId, int id, int level) {
  return mr::firstRow(getScoreEventTitle(eventId), mr::keysAre("ID", id, "LEVEL", level));
}

const FieldMapList& DataMaster::getScoreEventItemData() { return shared("master_score_event_item.json"); }

FieldMap DataMaster::getScoreEventItemData(int id) {
  return mr::firstRow(*table("master_score_event_item.json"), mr::keyIs("ID", id));
}

const FieldMapList& DataMaster::getExchangeEvent() { return shared("master_event_exchange.json"); }

FieldMap DataMaster::getExchangeEvent(int eventId) {
  return mr::firstRow(*table("master_event_exchange.json"), mr::keyIs("EVENT_ID", eventId));
}

const FieldMapList& DataMaster::getTeamScoreEvent() { return shared("master_event_team_score.json"); }

FieldMap DataMaster::getTeamScoreEvent(int eventId) {
  return mr::firstRow(*table("master_event_team_score.json"), mr::keyIs("EVENT_ID", eventId));
}

const FieldMapList& DataMaster::getTeamScoreEventTitle() { return shared(kTeamSongsFile); }

FieldMapList DataMaster::getTeamScoreEventTitle(int eventId) {
  return mr::rowsWhere(*table(kTeamSongsFile), mr::keyIs("EVENT_ID", eventId));
}

// Team-score songs go through the same preparation as score-event songs, so both lists carry
// IS_NEAREST, OPEN_RANK and PLAY_COUNT.
FieldMapList DataMaster::getMusicTitleTeamScoreEventCanSelect(int eventId) {
  return selectableEventSongs(getTeamScoreEventTitle(eventId));
}

FieldMap DataMaster::getMusicTitleTeamScoreEvent(int eventId, int id, int level) {
  return mr::firstRow(getTeamScoreEventTitle(eventId), mr::keysAre("ID", id, "LEVEL", level));
}

FieldMapList DataMaster::getTeamScoreEventTeam(int eventId) {
  return mr::rowsWhere(*table("master_team_name.json"), mr::keyIs("EVENT_ID", eventId));
}

const FieldMapList& DataMaster::getLevelUpEvent() { return shared("master_event_levelup.json"); }

FieldMap DataMaster::getLevelUpEvent(int eventId) {
  return mr::firstRow(*table("master_event_levelup.json"), mr::keyIs("EVENT_ID", eventId));
}

const FieldMapList& DataMaster::getPvpEvent() { return shared("master_event_pvp.json"); }
// Matches on the ID column, unlike the other settings getters here, which match on EVENT_ID.
FieldMap DataMaster::getPvpEvent(int id) { return mr::firstRow(*table("master_event_pvp.json"), mr::keyIs("ID", id)); }
FieldMap DataMaster::getPvpData(int id) { return getPvpEvent(id); }

FieldMap DataMaster::getPvpRankBonus(int eventId, int num) {
  const FieldMap row = mr::firstRow(*table("master_pvp_rank_bonus.json"), mr::keysAre("EVENT_ID", eventId, "NUM", num));
  // A missing bonus comes back as a row with BONUS 0 and no other field, so a caller can read
  // BONUS without testing for an empty map first.
  return row.empty() ? FieldMap{{"BONUS", 0}} : row;
}

// The id picks the row and the rank picks the column within it. An id that is not in the table
// earns 0 points.
int DataMaster::getLevelUpEventPointNum(int rank, int id) {
  const FieldMap row = mr::firstRow(*table("master_levelup_event_gain_point.json"), mr::keyIs("ID", id));
  return row.empty() ? 0 : mr::intOf(row, mr::resultRankColumn(rank));
}

// Reads its table the same way as getLevelUpEventPointNum: row by ID, column by rank, 0 without a
// row.
int DataMaster::getPvpEventPointNum(int rank, int id) {
  const FieldMap row = mr::firstRow(*table("master_pvp_event_gain_point.json"), mr::keyIs("ID", id));
  return row.empty() ? 0 : mr::intOf(row, mr::resultRankColumn(rank));
}

int DataMaster::getLevelUpEventExpNum(int rank, int difficulty) {
  // Here the rank picks the row by its position, not by a key, so the order of rows in the file
  // matters. Rank 4 reads row 0, rank 1 reads row 3, and a rank outside 1 to 4, such as 0 or 5,
  // reads row 4.
  const FieldMap row = mr::rowAt(*table("master_levelup_event_gain_exp.json"), levelUpRowOfRank(rank));
  // The column comes from the difficulty, using the column set of the level-up tables; items.cpp
  // passes a different set for its own table. A table too short for the row gives 0.
  return row.empty() ? 0 : mr::intOf(row, mr::difficultyColumn(difficulty, mr::kLevelUpColumns));
}

// Same row and column choice as getLevelUpEventExpNum, so both files must keep their rows in the
// same rank order.
int DataMaster::getLevelUpEventSkillUpPer(int rank, int difficulty) {
  const FieldMap row = mr::rowAt(*table("master_levelup_event_skillup_per.json"), levelUpRowOfRank(rank));
  return row.empty() ? 0 : mr::intOf(row, mr::difficultyColumn(difficulty, mr::kLevelUpColumns));
}

// Defines a getter that returns every row whose ID equals the argument, in the form of a list
// because one reward set spans several rows. It is undefined again after the last use so the name
// does not leak into later code.
#define VL_REWARD_TABLE(getter, file) \
  FieldMapList DataMaster::getter(int id) { return mr::rowsWhere(*table(file), mr::keyIs("ID", id)); }

VL_REWARD_TABLE(getScoreEventRewardPersonal, "master_score_event_reward_personal.json")
VL_REWARD_TABLE(getScoreEventRewardPointRank, "master_score_event_reward_point_rank.json")
VL_REWARD_TABLE(getScoreEventRewardScoreRank, "master_score_event_reward_score_rank.json")
VL_REWARD_TABLE(getScoreEventRewardSum, "master_score_event_reward_sum.json")
VL_REWARD_TABLE(getScoreEventRewardMain, "master_score_event_reward_main.json")
VL_REWARD_TABLE(getExchangeEventRewardMain, "master_exchange_event_reward_main.json")
VL_REWARD_TABLE(getExchangeEventRewardPersonal, "master_exchange_event_reward_personal.json")
VL_REWARD_TABLE(getTeamScoreEventRewardPersonal, "master_team_score_event_reward_person.json")
VL_REWARD_TABLE(getTeamScoreEventRewardAllPointRank, "master_team_score_event_reward_all_r.json")
VL_REWARD_TABLE(getTeamScoreEventRewardAllPointRankWithRank, "master_team_score_event_reward_all_r.json")
VL_REWARD_TABLE(getTeamScoreEventRewardPointRank, kTeamPointRankFile)
VL_REWARD_TABLE(getTeamScoreEventRewardScoreRank, "master_team_score_event_reward_score_r.json")
VL_REWARD_TABLE(getTeamScoreEventRewardMain, "master_team_score_event_reward_main.json")
VL_REWARD_TABLE(getLevelUpEventRewardPersonal, "master_levelup_event_reward_personal.json")
VL_REWARD_TABLE(getPvpEventRewardPersonal, "master_pvp_event_reward_personal.json")
VL_REWARD_TABLE(getPvpEventRewardPointRank, "master_pvp_event_reward_point_rank.json")
VL_REWARD_TABLE(getPvpEventRewardMain, "master_pvp_event_reward_main.json")
VL_REWARD_TABLE(getRuleData, "master_rule.json")

#undef VL_REWARD_TABLE

FieldMapList DataMaster::getTeamScoreEventRewardPointRankWithRank(int id, int teamRank) {
  // Keeps the table handle in a local variable, since the loop below searches the same rows again
  // and again.
  const Table rows = table(kTeamPointRankFile);
  // An empty table must leave here, because back() on an empty list is undefined.
  if (rows->empty()) return {};
  // The upper limit is read from the last row of the whole table, whatever its ID, so that row has
  // to carry the highest TEAM_RANK_NUM.
  const int lastRank = mr::intOf(rows->back(), "TEAM_RANK_NUM");
  // Looks for the given rank and then moves to higher rank numbers until some rows turn up. With
  // rows for this id at ranks 1, 3 and 5 and a last rank of 5, team rank 2 finds nothing at 2 and
  // returns the rows of rank 3.
  for (int rank = teamRank;; ++rank) {
    FieldMapList found = mr::rowsWhere(*rows, mr::keysAre("ID", id, "TEAM_RANK_NUM", rank));
    // The limit is tested after the search, so at least one lookup is made. Team rank 6 with a
    // last rank of 5 searches once and returns an empty list instead of looping on.
    if (!found.empty() || rank + 1 > lastRank) return found;
  }
}
