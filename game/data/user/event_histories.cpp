// The per-event history rows of score, team-score and PvP events, the exchange and level-up
// counts and the level-up target: a reader creates the row the player never touched, with
// every value 0.
#include <string>
#include <vector>

#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Clock.h"

namespace {

// Shared by the score and PvP history tables. The list feeds the SELECT, the INSERT and the order
// of the binds, so both tables need each of these columns, and a column left out is neither read
// nor written.
const std::vector<std::string>& scoreColumns() {
  static const std::vector<std::string> columns = {"ID",
                                                   "PRESENT_STATUS",
                                                   "TEMP_TOTAL_EVENT_POINT",
                                                   "TEMP_HIGH_SCORE",
                                                   "FINAL_TOTAL_EVENT_POINT",
                                                   "FINAL_HIGH_SCORE",
                                                   "FINAL_TOTAL_EVENT_POINT_RANK",
                                                   "FINAL_HIGH_SCORE_RANK",
                                                   "FINAL_TOTAL_USER_EVENT_POINT",
                                                   "LAST_LOGIN_TIME",
                                                   "LAST_LOGIN_DAY",
                                                   "LOGIN_CONTINUE_COUNT",
                                                   "SYSTEM_FIRST_TIME",
                                                   "SYSTEM_ACCESS_TIME"};
  return columns;
}

// The score list plus TEAM_ID, FINAL_TOTAL_USER_EVENT_POINT_RANK and FINAL_MY_TEAM_RANK.
const std::vector<std::string>& teamScoreColumns() {
  static const std::vector<std::string> columns = {"ID",
                                                   "TEAM_ID",
                                                   "PRESENT_STATUS",
                                                   "TEMP_TOTAL_EVENT_POINT",
                                                   "TEMP_HIGH_SCORE",
                                                   "FINAL_TOTAL_EVENT_POINT",
                                                   "FINAL_HIGH_SCORE",
                                                   "FINAL_TOTAL_EVENT_POINT_RANK",
                                                   "FINAL_HIGH_SCORE_RANK",
                                                   "FINAL_TOTAL_USER_EVENT_POINT",
                                                   "FINAL_TOTAL_USER_EVENT_POINT_RANK",
                                                   "FINAL_MY_TEAM_RANK",
                                                   "LAST_LOGIN_TIME",
                                                   "LAST_LOGIN_DAY",
                                                   "LOGIN_CONTINUE_COUNT",
                                                   "SYSTEM_FIRST_TIME",
                                                   "SYSTEM_ACCESS_TIME"};
  return columns;
}

// "ID" and "TEAM_ID" with "," give "ID,TEAM_ID"; the separator is added only once out holds
// something.
std::string joined(const std::vector<std::string>& columns, const char* separator) {
  std::string out;
  for (const std::string& column : columns) out += (out.empty() ? "" : separator) + column;
  return out;
}

// verb is INSERT or REPLACE. REPLACE deletes a stored row with the same unique key and writes a
// new one, so row has to carry every column, not just the changed ones.
void writeRow(const char* verb, const std::string& table, const std::vector<std::string>& columns,
              const FieldMap& row) {
  userdb::Binds binds;
  // Binds, column names and marks all follow the same list, so value i lands in column i; three
  // columns give "?,?,?".
  for (const std::string& column : columns) binds.emplace_back(fieldOf(row, column).asString());
  std::string marks;
  for (size_t i = 0; i < columns.size(); ++i) marks += i == 0 ? "?" : ",?";
  userdb::Connection db;
  db.exec(std::string(verb) + " INTO " + table + "(" + joined(columns, ",") + ")VALUES(" + marks + ")", binds);
}

// Looks the event up by ID and, if nothing is found, stores a fresh row before returning it: a
// first read therefore writes to the database.
FieldMap readOrCreate(const std::string& table, const std::vector<std::string>& columns, int eventId) {
  FieldMap row;
  {
    // The block ends this connection before writeRow opens its own.
    userdb::Connection db;
    const FieldMapList rows =
        db.query("SELECT " + joined(columns, ",") + " FROM " + table + " WHERE ID = ?", {std::to_string(eventId)});
    if (!rows.empty()) row = rows.back();
  }
  if (!row.empty()) return row;
  const int64_t now = engine::Clock::now();
  // Zeroes ID and both times too, so their real values must be assigned after this loop.
  for (const std::string& column : columns) row[column] = 0;
  row["ID"] = eventId;
  row["SYSTEM_FIRST_TIME"] = static_cast<int>(now);
  row["SYSTEM_ACCESS_TIME"] = static_cast<int>(now);
  writeRow("INSERT", table, columns, row);
  return row;
}

// Shared by the exchange and level-up count tables, whose rows are found by the pair EVENT_ID and
// SUB_ID.
const std::vector<std::string>& countColumns() {
  static const std::vector<std::string> columns = {"EVENT_ID", "SUB_ID", "EXCHANGE_COUNT", "SYSTEM_FIRST_TIME",
                                                   "SYSTEM_ACCESS_TIME"};
  return columns;
}

// Serves reading and inserting only; userLevelUpEventData_update names its columns itself, so a
// new column that may change has to be added there as well.
const std::vector<std::string>& levelUpDataColumns() {
  static const std::vector<std::string> columns = {"EVENT_ID", "SUB_ID",  "TARGET_CHARA_ID",   "VALUE1",
                                                   "VALUE2",   "VALUE3", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"};
  return columns;
}

// A row keyed by (EVENT_ID, SUB_ID): the last one stored, or a new one with every value 0
// and both times now.
FieldMap readOrCreatePair(const std::string& table, const std::vector<std::string>& columns, int eventId, int subId) {
  {
    // As in readOrCreate, this connection ends before writeRow opens another.
    userdb::Connection db;
    const FieldMapList rows = db.query("SELECT " + joined(columns, ",") + " FROM " + table + " WHERE EVENT_ID = ? AND SUB_ID = ?",
                                       {std::to_string(eventId), std::to_string(subId)});
    if (!rows.empty()) return rows.back();
  }
  FieldMap row;
  // The key pair and the times are overwritten below, so this loop has to come first.
  for (const std::string& column : columns) row[column] = 0;
  const int now = static_cast<int>(engine::Clock::now());
  row["EVENT_ID"] = eventId;
  row["SUB_ID"] = subId;
  row["SYSTEM_FIRST_TIME"] = now;
  row["SYSTEM_ACCESS_TIME"] = now;
  writeRow("INSERT", table, columns, row);
  return row;
}

// Changes an existing row only: without a match the UPDATE does nothing, so the pair must have
// been read or inserted before. SYSTEM_FIRST_TIME keeps its stored value.
void updateCount(const std::string& table, const FieldMap& row) {
  userdb::Connection db;
  // The names given to textBinds stand in the order of the question marks, the two keys last.
  db.exec("UPDATE " + table + " SET EXCHANGE_COUNT = ?, SYSTEM_ACCESS_TIME = ? WHERE EVENT_ID = ? AND SUB_ID = ?",
          userdb::textBinds(row, {"EXCHANGE_COUNT", "SYSTEM_ACCESS_TIME", "EVENT_ID", "SUB_ID"}));
}

}  // namespace

// A plain INSERT, which unlike the update below does not replace a row stored under the same
// unique key.
void DataUser::userScoreEventHistory_insert(const FieldMap& row) {
  writeRow("INSERT", "userScoreEventHistory", scoreColumns(), row);
}
// Rewrites the whole row, so pass a complete one: participationCheck reads the row, changes some
// fields and hands all of it back.
void DataUser::userScoreEventHistory_update(const FieldMap& row) {
  writeRow("REPLACE", "userScoreEventHistory", scoreColumns(), row);
}
// For an event never entered the caller sees zeros rather than an empty map. getPastRankingData
// thus stores a zero row for each past score event the player missed.
FieldMap DataUser::userScoreEventHistory_get(int eventId) {
  return readOrCreate("userScoreEventHistory", scoreColumns(), eventId);
}

void DataUser::userTeamScoreEventHistory_insert(const FieldMap& row) {
  writeRow("INSERT", "userTeamScoreEventHistory", teamScoreColumns(), row);
}
// participationCheck calls this through a member pointer, as it does the score version, so the two
// signatures must stay alike.
void DataUser::userTeamScoreEventHistory_update(const FieldMap& row) {
  writeRow("REPLACE", "userTeamScoreEventHistory", teamScoreColumns(), row);
}
// A newly created row has TEAM_ID 0 until an update stores a team.
FieldMap DataUser::userTeamScoreEventHistory_get(int eventId) {
  return readOrCreate("userTeamScoreEventHistory", teamScoreColumns(), eventId);
}

void DataUser::userPvpEventHistory_insert(const FieldMap& row) {
  writeRow("INSERT", "userPvpEventHistory", scoreColumns(), row);
}
// PRESENT_STATUS travels inside row; once it is stored as non-zero, settlePvpEventRewards refuses
// the event.
void DataUser::userPvpEventHistory_update(const FieldMap& row) {
  writeRow("REPLACE", "userPvpEventHistory", scoreColumns(), row);
}
// A new row's PRESENT_STATUS of 0 is what lets the first settlement through.
FieldMap DataUser::userPvpEventHistory_get(int eventId) {
  return readOrCreate("userPvpEventHistory", scoreColumns(), eventId);
}

// The level-up event's chosen target, one row per (EVENT_ID, SUB_ID) as the screens pass them.
void DataUser::userLevelUpEventData_insert(const FieldMap& row) {
  writeRow("INSERT", "userLevelUpEventData", levelUpDataColumns(), row);
}

// The first call for a pair returns TARGET_CHARA_ID 0 and stores the row that the update below
// needs.
FieldMap DataUser::userLevelUpEventData_get(int eventId, int subId) {
  return readOrCreatePair("userLevelUpEventData", levelUpDataColumns(), eventId, subId);
}

void DataUser::userLevelUpEventData_update(const FieldMap& row) {
  userdb::Connection db;
  // Seven marks and seven names in the same order: five values to set, then the key pair.
  db.exec("UPDATE userLevelUpEventData SET TARGET_CHARA_ID = ?, VALUE1 = ?, VALUE2 = ?, VALUE3 = ?, SYSTEM_ACCESS_TIME = ?"
          " WHERE EVENT_ID = ? AND SUB_ID = ?",
          userdb::textBinds(row, {"TARGET_CHARA_ID", "VALUE1", "VALUE2", "VALUE3", "SYSTEM_ACCESS_TIME", "EVENT_ID", "SUB_ID"}));
}

// How often the player exchanged one reward of an exchange event, one row per (EVENT_ID, SUB_ID);
// the level-up event keeps the same counts.
void DataUser::userExchangeEventHistory_insert(const FieldMap& row) {
  writeRow("INSERT", "userExchangeEventHistory", countColumns(), row);
}

// A reward not exchanged yet reads as count 0, and its row is stored at once so that a later
// update finds it.
FieldMap DataUser::userExchangeEventHistory_get(int eventId, int subId) {
  return readOrCreatePair("userExchangeEventHistory", countColumns(), eventId, subId);
}

// EXCHANGE_COUNT is the new total, not an amount to add: going from 2 to 3 takes a row holding 3.
void DataUser::userExchangeEventHistory_update(const FieldMap& row) { updateCount("userExchangeEventHistory", row); }

void DataUser::userLevelUpEventHistory_insert(const FieldMap& row) {
  writeRow("INSERT", "userLevelUpEventHistory", countColumns(), row);
}

// Same layout as the exchange counts but a table of its own, so equal (EVENT_ID, SUB_ID) pairs of
// the two do not mix.
FieldMap DataUser::userLevelUpEventHistory_get(int eventId, int subId) {
  return readOrCreatePair("userLevelUpEventHistory", countColumns(), eventId, subId);
}

void DataUser::userLevelUpEventHistory_update(const FieldMap& row) { updateCount("userLevelUpEventHistory", row); }
