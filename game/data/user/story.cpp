// Main-story progress: the one progress row, a status row per opened stage, the reads the
// repairs use to find duplicates, and the hand-out of a stage's reward.
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"

namespace {

constexpr const char* kProgressColumns =
    "ID,CURRENT_ID,CURRENT_STORY,CURRENT_STAGE,IS_CLEAR,USER_OPEN_EXP,USER_OPEN_DISC_NUM,USER_BATTLE_SCORE,"
    "GAIN_OPEN_EXP,GAIN_OPEN_DISC_NUM,GAIN_BATTLE_SCORE";
// Used for both the SELECT and the INSERT, so the bind list in userMainStoryStatus_insert must
// keep this same order.
constexpr const char* kStatusColumns = "ID,STORY_ID,STAGE_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
// The stage status goes up from 1, which the unread query looks for, to 2 for read and 3 once the
// reward is taken.
constexpr int kStatusRead = 2;
constexpr int kStatusRewardTaken = 3;
// Stands in for a stage with no row, and lies outside the stored status values used here.
constexpr int kNoStatusRow = -1;

// The where text is joined into the SQL as it stands, so it should hold only fixed clauses; values
// belong in binds.
FieldMapList statusRows(const std::string& where, const userdb::Binds& binds) {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kStatusColumns + " FROM userMainStoryStatus " + where, binds);
}

// Passes each value through asInt, so the binds are whole-number texts in the order of the given
// columns.
userdb::Binds integerTexts(const FieldMap& row, std::initializer_list<const char*> columns) {
  userdb::Binds binds;
  for (const char* column : columns) binds.emplace_back(std::to_string(fieldOf(row, column).asInt()));
  return binds;
}

}  // namespace

FieldMap DataUser::userMainStoryProgress_get() {
  userdb::Connection db;
  // As with userInfo, there is no ORDER BY: the table is expected to hold one progress row besides
  // ID 0.
  return db.queryRowOrNulls(std::string("SELECT ") + kProgressColumns +
                                " FROM userMainStoryProgress WHERE ID != ? LIMIT 1",
                            {"0"});
}

void DataUser::userMainStoryProgress_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userMainStoryProgress SET ID = ? ,CURRENT_ID = ? ,CURRENT_STORY = ? ,CURRENT_STAGE = ? ,IS_CLEAR = ? ,"
          "USER_OPEN_EXP = ? ,USER_OPEN_DISC_NUM = ? ,USER_BATTLE_SCORE = ? ,GAIN_OPEN_EXP = ? ,"
          "GAIN_OPEN_DISC_NUM = ? ,GAIN_BATTLE_SCORE = ? WHERE ID = ?",
          userdb::textBinds(row, {"ID", "CURRENT_ID", "CURRENT_STORY", "CURRENT_STAGE", "IS_CLEAR", "USER_OPEN_EXP",
                                  "USER_OPEN_DISC_NUM", "USER_BATTLE_SCORE", "GAIN_OPEN_EXP", "GAIN_OPEN_DISC_NUM",
                                  "GAIN_BATTLE_SCORE", "ID"}));
}

// A plain INSERT that does not look for an existing row of the same stage; the grouping read below
// is what brings such duplicates to light.
void DataUser::userMainStoryStatus_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userMainStoryStatus(") + kStatusColumns + ")VALUES(?,?,?,?,?,?)",
          userdb::textBinds(row, {"ID", "STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userMainStoryStatus_update(const FieldMap& row) {
  userdb::Connection db;
  // Rows are matched by ID alone, so the row passed in must be a complete one that was read
  // before: all six columns are overwritten.
  db.exec("UPDATE userMainStoryStatus SET ID = ? ,STORY_ID = ? ,STAGE_ID = ? ,STATUS = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE ID = ?",
          userdb::textBinds(row, {"ID", "STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "ID"}));
}

void DataUser::userMainStoryStatus_delete(const FieldMap& row) {
  userdb::Connection db;
  // All six columns must match, so a duplicate of the same stage that differs in any of them, such
  // as its ID or status, stays.
  db.exec("DELETE FROM userMainStoryStatus WHERE ID = ? AND STORY_ID = ? AND STAGE_ID = ? AND STATUS = ? AND "
          "SYSTEM_FIRST_TIME = ? AND SYSTEM_ACCESS_TIME = ?",
          integerTexts(row, {"ID", "STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

FieldMap DataUser::userMainStoryStatus_get(int storyId, int stageId) {
  const FieldMapList rows =
      statusRows("WHERE STORY_ID = ? AND STAGE_ID = ? LIMIT 1", {std::to_string(storyId), std::to_string(stageId)});
  // The result is never empty: a stage without a row gives STATUS -1. Callers have to test the
  // status, not whether the map is empty.
  if (rows.empty()) return {{"STATUS", kNoStatusRow}};
  return rows.back();
}

FieldMap DataUser::userMainStoryStatus_get_unread() {
  // The casts give numeric order; as text, story 10 would come before story 2. Unlike the lookup
  // by stage, this returns an empty map when nothing is unread.
  const FieldMapList rows =
      statusRows("WHERE STATUS = ? ORDER BY cast(STORY_ID as integer), cast(STAGE_ID as integer) LIMIT 1", {"1"});
  return rows.empty() ? FieldMap{} : rows.back();
}

// The condition compares '1' with a bound 0 and holds for each row, so this returns the whole
// table.
FieldMapList DataUser::userMainStoryStatus_get() { return statusRows("WHERE '1' != ?", {"0"}); }

// Gives one row per stage with its number of status rows; a COUNT above 1 marks a duplicate.
// userMainStoryStatus_getmulti then lists that stage's rows, from which userMainStoryStatus_delete
// can remove the surplus.
FieldMapList DataUser::userMainStoryStatus_getgrouping() {
  userdb::Connection db;
  return db.query("SELECT COUNT(*) AS COUNT,STORY_ID,STAGE_ID FROM userMainStoryStatus WHERE '1' != ? "
                  "GROUP BY STORY_ID,STAGE_ID",
                  {"0"});
}

FieldMapList DataUser::userMainStoryStatus_getmulti(int storyId, int stageId) {
  return statusRows("WHERE STORY_ID = ? AND STAGE_ID = ? ORDER BY SYSTEM_FIRST_TIME",
                    {std::to_string(storyId), std::to_string(stageId)});
}

// The reward and the stage's new status are one change: false, and both as they were, when
// the store refused it.
bool DataUser::toReceiveStoryPresent(int storyId, int stageId) {
  FieldMap status = userMainStoryStatus_get(storyId, stageId);
  // Only a stage that is read and not yet rewarded passes. Unread (1), already taken (3) and no
  // row (-1) all return false, so a second call after a success grants nothing.
  if (fieldOf(status, "STATUS").asInt() != kStatusRead) return false;
  const FieldMap stage = DataMaster::getInstance()->getMainStory(storyId, stageId);
  // This alters the local copy only; the stored row changes with the update inside the lambda.
  status["STATUS"] = std::to_string(kStatusRewardTaken);
  status["SYSTEM_ACCESS_TIME"] = usertime::nowText();
  // Both writes must stay inside the lambda: a reward stored while the status remained at 2 could
  // be collected again.
  return inOneChange("story reward", [&] {
    addItemByType(fieldOf(stage, "REWARD_ITEMTYPE").asInt(), fieldOf(stage, "REWARD_ITEMID").asInt(),
                  fieldOf(stage, "REWARD_ITEMNUM").asInt());
    userMainStoryStatus_update(status);
  });
}

// These rows come without an ID, so callers tell them apart by story and stage.
FieldMapList DataUser::userPersonalStoryStatus_get() {
  userdb::Connection db;
  return db.query("SELECT STORY_ID,STAGE_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userPersonalStoryStatus "
                  "WHERE '1' != ?",
                  {"0"});
}
