// Scouts: a received scout resolved into cards and items from its draw tables, and the
// player's scout history.
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "data/user/DrawTransaction.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// A scout row carries up to four draw lists, GAIN_LIST_1 to GAIN_LIST_4, each with its own
// GAIN_MIN and GAIN_MAX column. doScout counts them from 1 to match.
constexpr int kScoutLists = 4;
constexpr int kScoutDrawKind = 201;
constexpr int kItemRow = 1;
constexpr int kCardRow = 2;
constexpr int kReceivedStatus = 99;
constexpr const char* kHistoryColumns[] = {"ID",     "MID",    "STATUS",            "OPEN_TIME",
                                           "IS_USE_JEWEL", "RESULT", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"};

// The test is on the text, so an unused list column is recognised whether its zero was stored as
// an integer or as a float.
bool namesNoList(const std::string& name) { return name.empty() || name == "0" || name == "0.0000000"; }

// The columns by position under the history's names, whatever the table calls them.
FieldMapList historyRows(const std::string& sql, const userdb::Binds& binds) {
  userdb::Connection db;
  FieldMapList rows;
  for (const FieldMap& raw : db.query(sql, binds)) {
    FieldMap row;
    for (const char* column : kHistoryColumns) row[column] = fieldOf(raw, column);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

FieldMap DataUser::getScoutResult(const std::string& tableName) {
  return masterrows::weightedDraw(DataMaster::getInstance()->getGachaDetail(tableName));
}

FieldMap DataUser::doScout(int scoutId, FieldMap* receivedHistory) {
  const FieldMap scout = DataMaster::getInstance()->getScoutData(scoutId);
  gachaDrawType = kScoutDrawKind;
  // Cleared before the transaction is tried, so a scout that cannot start does not leave the
  // previous draw's results on show.
  gachaResults.clear();
  DrawTransaction draw(*this);
  if (!draw.isOpen()) return {};
  std::string result;
  bool firstList = true;
  bool firstToken = true;
  for (int n = 1; n <= kScoutLists; ++n) {
    const std::string name = fieldOf(scout, "GAIN_LIST_" + std::to_string(n)).asString();
    if (namesNoList(name)) continue;
    int count = fieldOf(scout, "GAIN_MIN" + std::to_string(n)).asInt();
    const int spread = fieldOf(scout, "GAIN_MAX" + std::to_string(n)).asInt() - count;
    // A minimum of 2 and a maximum of 4 give a spread of 2; next() % 3 adds 0 to 2, so the count
    // is 2 to 4. A maximum at or below the minimum draws exactly the minimum.
    if (spread > 0) count += static_cast<int>(engine::Random::next() % static_cast<uint32_t>(spread + 1));
    if (!firstList) result += "__";
    for (int i = 0; i < count; ++i) {
      FieldMap row = getScoutResult(name);
      if (row.empty()) {
        engine::logWarning("scout %d: its table %s has nothing to draw", scoutId, name.c_str());
        return {};
      }
      const int type = fieldOf(row, "TYPE").asInt();
      // Taken from the table's own row, before storeDrawnCard replaces it below.
      const std::string token = std::to_string(type) + "-" + std::to_string(fieldOf(row, "ID").asInt());
      // firstToken covers the whole scout, not one list: 1-5 and 2-7 from one list and 1-3 from
      // the next give 1-5:2-7__:1-3.
      result = firstToken ? token : result + ":" + token;
      if (type == kItemRow) addItemByType(1, fieldOf(row, "ID").asInt(), 1);
      if (type == kCardRow) row = storeDrawnCard(row, true);
      // A row of another type grants nothing here but still has its token and its place in the
      // results.
      gachaResults.push_back(std::move(row));
      firstToken = false;
    }
    firstList = false;
  }
  // The receipt is kept with the cards: a scout whose cards were granted is never open again.
  if (receivedHistory) {
    (*receivedHistory)["STATUS"] = std::to_string(kReceivedStatus);
    (*receivedHistory)["RESULT"] = result;
    (*receivedHistory)["SYSTEM_ACCESS_TIME"] = usertime::nowText();
    userScoutHistory_update(*receivedHistory);
  }
  if (!draw.keep()) return {};
  // Success is a map that has RESULT, even if no list was named and the text is empty; failure is
  // an empty map.
  return {{"RESULT", result}};
}

void DataUser::userScoutHistory_update(const FieldMap& row) {
  userdb::Connection db;
  // VALUES names no columns, so the order of the binds must match the column order of the table
  // itself.
  db.exec("REPLACE INTO userScoutHistory VALUES(?,?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"ID", "MID", "STATUS", "OPEN_TIME", "IS_USE_JEWEL", "RESULT", "SYSTEM_FIRST_TIME",
                                  "SYSTEM_ACCESS_TIME"}));
}

FieldMap DataUser::userScoutHistory_get_by_id(int id) {
  const FieldMapList rows = historyRows("SELECT * FROM userScoutHistory WHERE ID = ?", {std::to_string(id)});
  return rows.empty() ? FieldMap{} : rows.front();
}

// doScout sets STATUS to 99 on the receipt it stores, which takes that scout out of this list.
FieldMapList DataUser::userScoutHistoryOpening_get() {
  return historyRows("SELECT * FROM userScoutHistory WHERE STATUS = ?", {"1"});
}
