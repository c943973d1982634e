// Play records: the lifetime table (which also tells which songs are open) and the daily,
// weekly and event tables of the same shape, play and clear counting, the full-combo repairs.
#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"

namespace {

// recordBinds lists the same nine names in the same order, as values are bound by position.
// CELAR_COUNT is the column's real spelling.
constexpr const char* kRecordColumns =
    "MUSIC_ID,DIFFICULTY,PLAY_COUNT,HIGH_SCORE,MAX_COMBO,FULL_COMBO_COUNT,CELAR_COUNT,MISSION_CLEAR,OTHER";
constexpr int kDailyRecords = 1;
constexpr int kWeeklyRecords = 2;
constexpr int kEventRecords = 3;

// The table of a record type; nullptr where the type names no period table.
const char* periodTable(int type) {
  switch (type) {
    case kDailyRecords:
      return "userDailyMusic";
    case kWeeklyRecords:
      return "userWeeklyMusic";
    case kEventRecords:
      return "userEventMusic";
    default:
      return nullptr;
  }
}

std::string readTable(int type) {
  const char* table = periodTable(type);
  // Reads and updates fall back to the lifetime table for a type without a period table, whereas
  // inserting and deleting by type do nothing in that case.
  return table ? table : "userMusic";
}

userdb::Binds recordBinds(const FieldMap& record) {
  return userdb::textBinds(record, {"MUSIC_ID", "DIFFICULTY", "PLAY_COUNT", "HIGH_SCORE", "MAX_COMBO",
                                    "FULL_COMBO_COUNT", "CELAR_COUNT", "MISSION_CLEAR", "OTHER"});
}

FieldMap newRecord(int musicId, int difficulty) {
  FieldMap record;
  for (const char* key : {"PLAY_COUNT", "HIGH_SCORE", "MAX_COMBO", "FULL_COMBO_COUNT", "CELAR_COUNT", "MISSION_CLEAR",
                          "OTHER"}) {
    // Counters are kept as text like all fields of these maps, so sums go through asInt and
    // std::to_string.
    record[key] = "0";
  }
  record["MUSIC_ID"] = std::to_string(musicId);
  record["DIFFICULTY"] = std::to_string(difficulty);
  return record;
}

// recordIn gives a row of nulls when nothing is found, and those read as 0. Both keys have to be
// 0, so a record with difficulty 0 and a real song ID still counts as present.
bool isMissing(const FieldMap& record) {
  return fieldOf(record, "MUSIC_ID").asInt() == 0 && fieldOf(record, "DIFFICULTY").asInt() == 0;
}

int fullComboNeed(const FieldMap& record) {
  const FieldMap song = DataMaster::getInstance()->getMusic(fieldOf(record, "MUSIC_ID").asInt());
  // The master data holds one column per difficulty; difficulty 3 reads FULL_COMBO_3.
  return fieldOf(song, "FULL_COMBO_" + std::to_string(fieldOf(record, "DIFFICULTY").asInt())).asInt();
}

bool reachedFullCombo(const FieldMap& record) {
  const int need = fullComboNeed(record);
  // A need of 0 means the song data gives no note count. Without that test every record would
  // pass, as any combo is at least 0. With a need of 500, a best combo of 500 passes and 499 does
  // not.
  return need != 0 && fieldOf(record, "MAX_COMBO").asInt() >= need;
}

void insertInto(const std::string& table, const FieldMap& record) {
  userdb::Connection db;
  // REPLACE overwrites a row that conflicts on a unique key instead of failing, so whatever that
  // row held is lost.
  db.exec("REPLACE INTO " + table + "(" + kRecordColumns + ")VALUES(?,?,?,?,?,?,?,?,?)", recordBinds(record));
}

void updateIn(const std::string& table, const FieldMap& record) {
  // The nine values fill SET, and the song and difficulty are appended for WHERE, eleven in all.
  // If no row matches, nothing is written, so new records must be inserted first.
  userdb::Binds binds = recordBinds(record);
  binds.push_back(fieldOf(record, "MUSIC_ID").asString());
  binds.push_back(fieldOf(record, "DIFFICULTY").asString());
  userdb::Connection db;
  db.exec("UPDATE " + table +
              " SET MUSIC_ID = ?,DIFFICULTY = ?,PLAY_COUNT = ?,HIGH_SCORE = ?,MAX_COMBO = ?,FULL_COMBO_COUNT = ?,"
              "CELAR_COUNT = ?,MISSION_CLEAR = ?,OTHER = ? WHERE MUSIC_ID = ? AND DIFFICULTY = ?",
          binds);
}

FieldMap recordIn(const std::string& table, int musicId, int difficulty) {
  userdb::Connection db;
  return db.queryRowOrNulls(std::string("SELECT ") + kRecordColumns + " FROM " + table +
                                " WHERE MUSIC_ID = ? AND DIFFICULTY = ?",
                            {std::to_string(musicId), std::to_string(difficulty)});
}

FieldMapList recordsIn(const std::string& table, const std::string& where, const userdb::Binds& binds) {
  userdb::Connection db;
  // The condition becomes part of the SQL text, so it must be a fixed string; values belong in the
  // binds.
  return db.query(std::string("SELECT ") + kRecordColumns + " FROM " + table + " " + where, binds);
}

}  // namespace

void DataUser::userMusic_insert(const FieldMap& record) { insertInto("userMusic", record); }
void DataUser::userMusic_update(const FieldMap& record) { updateIn("userMusic", record); }

void DataUser::userMusic_insert_by_type(const FieldMap& record, int type) {
  if (const char* table = periodTable(type)) insertInto(table, record);
}

void DataUser::userMusic_update_by_type(const FieldMap& record, int type) { updateIn(readTable(type), record); }

void DataUser::userMusic_delete_by_type(int type) {
  const char* table = periodTable(type);
  // An unknown type stops here, so this method cannot empty the lifetime table.
  if (!table) return;
  userdb::Connection db;
  db.exec(std::string("DELETE FROM ") + table + "  WHERE '1' != ? ", {"0"});
}

FieldMap DataUser::userMusic_get(int musicId, int difficulty) { return recordIn("userMusic", musicId, difficulty); }

FieldMap DataUser::userMusic_get_by_type(int musicId, int difficulty, int type) {
  return recordIn(readTable(type), musicId, difficulty);
}

FieldMapList DataUser::userMusic_get() { return recordsIn("userMusic", "WHERE '1' != ? ", {"0"}); }

FieldMapList DataUser::userMusic_get(int difficulty) {
  return recordsIn("userMusic", "WHERE DIFFICULTY = ?", {std::to_string(difficulty)});
}

FieldMapList DataUser::userMusic_get_by_musicid(int musicId) {
  return recordsIn("userMusic", "WHERE MUSIC_ID = ?", {std::to_string(musicId)});
}

FieldMapList DataUser::userMusic_get_by_type(int type) { return recordsIn(readTable(type), "WHERE '1' != ? ", {"0"}); }

FieldMapList DataUser::userMusic_getOpened() {
  userdb::Connection db;
  // Gives one row per song that has at least one record of a difficulty below 5. A song with
  // records only from 5 upwards is not listed as open.
  return db.query("SELECT MUSIC_ID FROM userMusic WHERE DIFFICULTY < ? GROUP BY MUSIC_ID", {"5"});
}

FieldMapList DataUser::userMusicPlaySummary_get() {
  userdb::Connection db;
  // Adds up the clears of all songs, giving one row per difficulty; a difficulty without records
  // has no row.
  return db.query("SELECT DIFFICULTY,sum(CELAR_COUNT) AS CELAR_COUNT FROM userMusic WHERE '1' != ? GROUP BY DIFFICULTY",
                  {"0"});
}

// Adds to the count instead of setting it: a stored 7 with a count of 2 becomes 9. The lifetime
// record must already exist, because only the period records are created here.
void DataUser::setMusicPlayCount(int musicId, int difficulty, int count) {
  FieldMap lifetime = userMusic_get(musicId, difficulty);
  lifetime["PLAY_COUNT"] = std::to_string(fieldOf(lifetime, "PLAY_COUNT").asInt() + count);
  userMusic_update(lifetime);

  std::vector<int> periods = {kDailyRecords, kWeeklyRecords};
  // The event table takes part only while an event mission is open; otherwise plays would pile up
  // outside any event.
  if (!DataMaster::getInstance()->getOpenEventMissionData().empty()) periods.push_back(kEventRecords);
  for (const int type : periods) {
    FieldMap record = userMusic_get_by_type(musicId, difficulty, type);
    // The period tables are emptied regularly, so the first play after that finds no record and
    // starts one at the given count.
    if (isMissing(record)) {
      record = newRecord(musicId, difficulty);
      record["PLAY_COUNT"] = std::to_string(count);
      userMusic_insert_by_type(record, type);
    } else {
      record["PLAY_COUNT"] = std::to_string(fieldOf(record, "PLAY_COUNT").asInt() + count);
      userMusic_update_by_type(record, type);
    }
  }
}

void DataUser::addClearCount(int musicId, int difficulty, int count) {
  if (count < 0) return;
  FieldMap record = userMusic_get(musicId, difficulty);
  if (isMissing(record)) {
    record = newRecord(musicId, difficulty);
    // Inserted with zeros first, since the update below changes only rows that exist.
    userMusic_insert(record);
  }
  // The floor of 0 matters only if the stored count is negative: -3 plus 1 is saved as 0.
  record["CELAR_COUNT"] = std::to_string(std::max(fieldOf(record, "CELAR_COUNT").asInt() + count, 0));
  userMusic_update(record);
}

void DataUser::setCombo(int musicId, int difficulty, int combo) {
  if (combo < 0) return;
  FieldMap record = userMusic_get(musicId, difficulty);
  if (isMissing(record)) {
    record = newRecord(musicId, difficulty);
    record["MAX_COMBO"] = std::to_string(combo);
    userMusic_insert(record);
  }
  // Only a better combo replaces the stored one: with 120 stored, 95 leaves it at 120. For a
  // record just inserted, this writes the same value again.
  record["MAX_COMBO"] = std::to_string(std::max(combo, fieldOf(record, "MAX_COMBO").asInt()));
  userMusic_update(record);
}

// Not repeatable, since each run adds one to every qualifying record. That is why prepareDatabase
// marks repair 3 before calling it.
void DataUser::checkFullComboCountByMaxCombo() {
  for (FieldMap record : userMusic_get()) {
    if (!reachedFullCombo(record)) continue;
    // A record whose best combo is a full combo counts one more full combo.
    record["FULL_COMBO_COUNT"] = std::to_string(std::max(fieldOf(record, "FULL_COMBO_COUNT").asInt(), 0) + 1);
    userMusic_update(record);
  }
}

// The repeatable counterpart: it touches only records whose count is 0 and sets them to 1, so a
// second run finds nothing left. The result tells whether any record was changed.
bool DataUser::checkFullComboCountByMaxCombo2() {
  bool wrote = false;
  for (FieldMap record : userMusic_get()) {
    // The cheap tests on the record come first, which spares the song lookup in reachedFullCombo
    // for most records that cannot qualify.
    if (fieldOf(record, "FULL_COMBO_COUNT").asInt() != 0 || fieldOf(record, "MAX_COMBO").asInt() <= 0) continue;
    if (!reachedFullCombo(record)) continue;
    record["FULL_COMBO_COUNT"] = "1";
    userMusic_update(record);
    wrote = true;
  }
  return wrote;
}

// True as soon as one filter differs from its neutral value, which is 0 for the girl and false for
// the switches. A new filter has to be added here too, or it will not be noticed when set alone.
bool DataUser::isMusicFilterSeted() const {
  return musicFilterGirl != 0 || musicFilterAllOff || musicFilterCuteOff || musicFilterCoolOff || musicFilterFineOff ||
         musicFilterEasyOff || musicFilterNormalOff || musicFilterHardOff || musicFilterExpertOff ||
         musicFilterMotherOff;
}
