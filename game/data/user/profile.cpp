// The profile row, the numbered log slots several features keep numbers in, patch history,
// and the small checks built on them: rename once a month, the store-review prompt, the
// title movie once per launch and the beginner period.
#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/LogSlot.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"

namespace {

// Shared by the insert and the select of userLogData. The insert's binds follow this order by
// position.
constexpr const char* kLogColumns =
    "ID,VALUE_1,VALUE_2,VALUE_3,VALUE_4,VALUE_5,VALUE_6,VALUE_7,VALUE_8,VALUE_9,VALUE_10,SYSTEM_FIRST_TIME,"
    "SYSTEM_ACCESS_TIME";
// In this slot VALUE_1 is 1 once the prompt must not come back, and VALUE_2 is the time it was
// last put off, or 0.
constexpr int kReviewSlot = 1;
// VALUE_1 of this slot is read as the time of the last rename.
constexpr int kRenameSlot = 6;
// Fourteen days of 86400 seconds.
constexpr int kReviewSuspendSeconds = 1209600;
constexpr int kReviewMinRank = 10;
// Eight days of 86400 seconds.
constexpr int kBeginnerSeconds = 691200;
constexpr int kStoreReviewMode = 2;

// Adds up the full combos over all songs, so three on one song count as much as one on each of
// three.
int fullCombosOfDifficulty(DataUser& user, int difficulty) {
  int sum = 0;
  for (const FieldMap& record : user.userMusic_get(difficulty)) sum += fieldOf(record, "FULL_COMBO_COUNT").asInt();
  return sum;
}

bool isScoreLikeEventRunning() {
  const FieldMap event = DataMaster::getInstance()->getEventOpenData();
  const int type = fieldOf(event, "eventType").asInt();
  return type >= 1 && type <= 3 && fieldOf(event, "eventStatus").asInt() == 1;
}

}  // namespace

// Reads a slot and creates it with ten zeros when it is missing. Writers must come through here
// first, because userLogData_update changes existing rows and would do nothing for a missing one.
// The result is a copy: a changed value is kept only after userLogData_update.
FieldMap logSlot(DataUser& user, int id) {
  FieldMap slot = user.userLogData_get(id);
  if (!slot.empty()) return slot;
  const std::string now = usertime::nowText();
  slot = {{"ID", std::to_string(id)}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}};
  for (int i = 1; i <= 10; ++i) slot["VALUE_" + std::to_string(i)] = "0";
  user.userLogData_insert(slot);
  return slot;
}

// REPLACE puts the defaults over whatever is stored under this ID, so calling it on a player with
// a profile resets that profile.
void DataUser::userProfileData_init() {
  const std::string now = usertime::nowText();
  userdb::Connection db;
  db.exec("REPLACE INTO userProfileData(ID,PROFILE_CHARA_ID,PROFILE_CHARA_STATUS,LINK_LEADER_TO_PROFILE,"
          "SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)VALUES(?,?,?,?,?,?)",
          {"x00001", "1", "0", "0", now, now});
}

// Creates the default row on first use and reads it back, so callers get what is really stored.
// The result can still be empty if that write did not go through.
FieldMap DataUser::userProfileData_get() {
  auto read = [] {
    userdb::Connection db;
    const FieldMapList rows = db.query("SELECT ID,PROFILE_CHARA_ID,PROFILE_CHARA_STATUS,LINK_LEADER_TO_PROFILE,"
                                       "SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userProfileData WHERE ID != ? LIMIT 1",
                                       {"0"});
    return rows.empty() ? FieldMap{} : rows.back();
  };
  FieldMap row = read();
  if (!row.empty()) return row;
  userProfileData_init();
  return read();
}

// ID is bound twice, first as the new value and last for the WHERE. This updates an existing row
// and adds none.
void DataUser::userProfileData_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userProfileData SET ID = ? ,PROFILE_CHARA_ID = ? ,PROFILE_CHARA_STATUS = ? ,"
          "LINK_LEADER_TO_PROFILE = ? ,SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? WHERE ID = ?",
          userdb::textBinds(row, {"ID", "PROFILE_CHARA_ID", "PROFILE_CHARA_STATUS", "LINK_LEADER_TO_PROFILE",
                                  "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "ID"}));
}

void DataUser::userLogData_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userLogData(") + kLogColumns + " )VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"ID", "VALUE_1", "VALUE_2", "VALUE_3", "VALUE_4", "VALUE_5", "VALUE_6", "VALUE_7",
                                  "VALUE_8", "VALUE_9", "VALUE_10", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userLogData_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userLogData SET ID = ? ,VALUE_1 = ? ,VALUE_2 = ? ,VALUE_3 = ? ,VALUE_4 = ? ,VALUE_5 = ? ,"
          "VALUE_6 = ? ,VALUE_7 = ? ,VALUE_8 = ? ,VALUE_9 = ? ,VALUE_10 = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE ID = ?",
          userdb::textBinds(row, {"ID", "VALUE_1", "VALUE_2", "VALUE_3", "VALUE_4", "VALUE_5", "VALUE_6", "VALUE_7",
                                  "VALUE_8", "VALUE_9", "VALUE_10", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "ID"}));
}

// Gives an empty map for a missing slot and creates nothing, which suits a plain question; logSlot
// is the variant that creates.
FieldMap DataUser::userLogData_get(int id) {
  userdb::Connection db;
  const FieldMapList rows =
      db.query(std::string("SELECT ") + kLogColumns + " FROM userLogData WHERE ID = ? LIMIT 1", {std::to_string(id)});
  return rows.empty() ? FieldMap{} : rows.back();
}

void DataUser::patchHistory_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO patchHistory(ID,SYSTEM_FIRST_TIME )VALUES(?,?)",
          {fieldOf(row, "ID").asInt(), fieldOf(row, "SYSTEM_FIRST_TIME").asString()});
}

// An empty list means the patch with this ID is not on record.
FieldMapList DataUser::patchHistory_get(int id) {
  userdb::Connection db;
  return db.query("SELECT ID,SYSTEM_FIRST_TIME FROM patchHistory WHERE ID = ?", {id});
}

// A value of 0, which a newly created slot holds, means no rename is on record and allows one.
bool DataUser::canEditName() {
  const int last = fieldOf(logSlot(*this, kRenameSlot), "VALUE_1").asInt();
  return last == 0 || usertime::compareDate(last, usertime::now(), 1) == 1;
}

// Each test can only turn the prompt down, until the last line asks for a sign of progress. The
// first test returns before logSlot, so in that case no slot row is created.
bool DataUser::toShowStoreReviewPop() {
  if (AppData::getInt("systemMode") == kStoreReviewMode || storeReviewPop == 0) return false;
  const FieldMap slot = logSlot(*this, kReviewSlot);
  if (fieldOf(slot, "VALUE_1").asInt() == 1) return false;
  const int later = fieldOf(slot, "VALUE_2").asInt();
  // Widened to 64 bits because a time near the top of the int range plus fourteen days would
  // overflow. Put off at 1000000000, the prompt may return from 1001209600 on.
  if (later != 0 && usertime::now() < static_cast<int64_t>(later) + kReviewSuspendSeconds) return false;
  if (userRank < kReviewMinRank || isScoreLikeEventRunning()) return false;
  // One of three is enough: main story entry (1, 15) with a status above 1, three full combos on
  // difficulty 3, or two on difficulty 4.
  return fieldOf(userMainStoryStatus_get(1, 15), "STATUS").asInt() > 1 || fullCombosOfDifficulty(*this, 3) > 2 ||
         fullCombosOfDifficulty(*this, 4) > 1;
}

// Changes one value of a freshly read row, because the update writes all ten and would lose the
// others. A later call restarts the fourteen days.
void DataUser::setReviewSuspend() {
  FieldMap slot = logSlot(*this, kReviewSlot);
  slot["VALUE_2"] = usertime::nowText();
  userLogData_update(slot);
}

void DataUser::setReviewNeverShow() {
  FieldMap slot = logSlot(*this, kReviewSlot);
  slot["VALUE_1"] = "1";
  userLogData_update(slot);
}

// Present and mark are stored together: with the present alone, the prompt could come back and
// give it a second time.
bool DataUser::receiveReviewPresent(const FieldMap& present) {
  return inOneChange("review present", [&] {
    userPresent_insert(present);
    setReviewNeverShow();
  });
}

// Answers and marks in one go: a true result already counts the movie as shown, so call it when
// the movie will really be started. The next scene and the movie's name are set in that case
// alone; on false they keep their old values.
bool DataUser::toShowTitleMovie(int nextScene) {
  DataMaster* master = DataMaster::getInstance();
  master->deleteTitleMovie();
  const FieldMap movie = master->getOpenTitleMovie();
  if (movie.empty()) return false;
  const std::string key = "TITLE_MOVIE_" + std::to_string(fieldOf(movie, "ID").asInt());
  if (fieldOf(shownTitleMovies, key).asBool()) return false;
  sceneAfterMovie = nextScene;
  titleMovieName = fieldOf(movie, "MOVIE").asString();
  shownTitleMovies[key] = true;
  return true;
}

// Counts from the player's first time and includes the last second: a start at 1000000 still
// passes at 1691200 and fails one second later. The constant is widened so the sum cannot overflow
// an int.
bool DataUser::isBeginerItemDrop() {
  return fieldOf(userInfo_get(), "SYSTEM_FIRST_TIME").asInt() + static_cast<int64_t>(kBeginnerSeconds) >= usertime::now();
}
