// Personal, event and side stories: a status row per stage and kind, the two login-day
// counters that release day stages, the girls' profile-sheet progress, the progress of a
// chain of stages, and the hand-out of a read stage's reward.
#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"

namespace {

constexpr const char* kPersonalColumns = "STORY_ID,STAGE_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr const char* kEventColumns = "EVENT_ID,STAGE_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr const char* kSideColumns = "SUB_ID,STORY_ID,STAGE_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
// Stands in for STATUS when a stage has no row, so callers can tell "never released" from a stored
// 0. The inserts in this code write 0, not this value.
constexpr int kNoStatusRow = -1;
// The status of a freshly inserted row: the stage may be opened but has not been. The progress
// methods count a stage only from a status above 0.
constexpr int kStatusOpenable = 0;
constexpr int kStatusRead = 2;
constexpr int kStatusRewardTaken = 3;
// Compared with a stage's OPEN_POINT, not with a status, although it has the same number as
// kNoStatusRow.
constexpr int kLockedOpenPoint = -1;

// Columns, table and where clause are pasted into the SQL, so they must come from constants in the
// code; player values go in through binds, one for each question mark in the where clause.
FieldMapList select(const char* columns, const std::string& table, const std::string& where, const userdb::Binds& binds) {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + columns + " FROM " + table + " " + where, binds);
}

// The row, or a map holding only "STATUS" -1 when the stage has none.
FieldMap rowOrLocked(const FieldMapList& rows) {
  // This map has no ids or times, so it must not be handed to an update, which binds the whole
  // row. receive() keeps to that by refusing every status but 2 first.
  if (rows.empty()) return {{"STATUS", kNoStatusRow}};
  return rows.front();
}

std::string text(int value) { return std::to_string(value); }

int statusOf(const FieldMap& row) { return fieldOf(row, "STATUS").asInt(); }

// A read stage's reward, granted once: status 2 becomes 3 in the same change as the grant.
template <typename Update>
bool receive(DataUser& user, FieldMap status, const FieldMap& stage, Update update) {
  // Statuses -1, 0, 1 and 3 all end here with nothing changed, so a second call for the same stage
  // returns false instead of granting again.
  if (statusOf(status) != kStatusRead) return false;
  // status is a copy of the stored row. Only STATUS and the access time are replaced, and the
  // update then writes SYSTEM_FIRST_TIME back as it was read.
  status["STATUS"] = text(kStatusRewardTaken);
  status["SYSTEM_ACCESS_TIME"] = usertime::nowText();
  // The update pointer selects the personal, event or side table. Grant and status belong in the
  // same change: a grant stored alone could be taken again, and a status stored alone would lose
  // the reward.
  return user.inOneChange("story reward", [&] {
    user.addItemByType(fieldOf(stage, "REWARD_ITEMTYPE").asInt(), fieldOf(stage, "REWARD_ITEMID").asInt(),
                       fieldOf(stage, "REWARD_ITEMNUM").asInt());
    (user.*update)(status);
  });
}

constexpr const char* kLoginColumns = "ID,LAST_LOGIN_DAY,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";

void insertLoginCounter(const std::string& table, const FieldMap& counter) {
  userdb::Connection db;
  db.exec("INSERT INTO " + table + "(" + kLoginColumns + ")VALUES(?,?,?,?)",
          userdb::textBinds(counter, {"ID", "LAST_LOGIN_DAY", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

// A login-day counter, created with day 0 and both times now when missing.
FieldMap loginCounter(const std::string& table, int id) {
  {
    // The inner block ends this connection's life before insertLoginCounter opens its own.
    userdb::Connection db;
    const FieldMapList rows = db.query(std::string("SELECT ") + kLoginColumns + " FROM " + table + " WHERE ID = ?", {id});
    if (!rows.empty()) return rows.front();
  }
  // One reading of the clock serves both times. The fresh access time matters to
  // eventStoryOpenCheck, which does not count a day for a counter touched since local midnight.
  const int64_t now = usertime::now();
  const FieldMap counter = {{"ID", id}, {"LAST_LOGIN_DAY", 0}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}};
  insertLoginCounter(table, counter);
  return counter;
}

void updateLoginCounter(const std::string& table, const FieldMap& counter) {
  userdb::Connection db;
  // ID is bound twice, first for SET and last for WHERE, so the five names must stay in the order
  // of the question marks.
  db.exec("UPDATE " + table + " SET ID = ? ,LAST_LOGIN_DAY = ? ,SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? WHERE ID = ?",
          userdb::textBinds(counter, {"ID", "LAST_LOGIN_DAY", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "ID"}));
}

// storyKey is "STORY_ID" or "EVENT_ID", matching the table the row goes to. Side-story rows also
// need a SUB_ID, which this does not set.
FieldMap openableRow(const char* storyKey, int story, int stage) {
  const std::string now = usertime::nowText();
  return {{storyKey, text(story)}, {"STAGE_ID", text(stage)}, {"STATUS", text(kStatusOpenable)},
          {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}};
}

}  // namespace

// ---- Personal stories ----

void DataUser::userPersonalStoryStatus_insert(const FieldMap& row) {
  userdb::Connection db;
  // The names bound here must keep the order of kPersonalColumns, because the values are matched
  // to the columns by position.
  db.exec(std::string("INSERT INTO userPersonalStoryStatus(") + kPersonalColumns + ")VALUES(?,?,?,?,?)",
          userdb::textBinds(row, {"STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userPersonalStoryStatus_update(const FieldMap& row) {
  userdb::Connection db;
  // Rewrites the whole row, so the caller must pass all five fields, normally a row read before
  // and altered. The two keys are bound again at the end for the WHERE clause.
  db.exec("UPDATE userPersonalStoryStatus SET STORY_ID = ? ,STAGE_ID = ? ,STATUS = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE STORY_ID = ? AND STAGE_ID = ?",
          userdb::textBinds(row, {"STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME",
                                  "STORY_ID", "STAGE_ID"}));
}

FieldMap DataUser::userPersonalStoryStatus_get(int storyId, int stageId) {
  return rowOrLocked(select(kPersonalColumns, "userPersonalStoryStatus", "WHERE STORY_ID = ? AND STAGE_ID = ? LIMIT 1",
                            {text(storyId), text(stageId)}));
}

FieldMapList DataUser::userPersonalStoryStatus_get_opend(int storyId) {
  // Status 0 is left out: such a stage can be opened but has not been.
  return select(kPersonalColumns, "userPersonalStoryStatus", "WHERE STORY_ID = ? AND STATUS > ?", {text(storyId), "0"});
}

// Finds the highest opened stage of one story by matching the player's rows against the master
// list. The result is a stage number, not a count, and is 0 when nothing has been opened.
FieldMap DataUser::userPersonalStoryProgress_get(int storyId) {
  const FieldMapList masters = DataMaster::getInstance()->getPersonalStoryList(storyId);
  int best = 0;
  for (const FieldMap& row : userPersonalStoryStatus_get()) {
    if (fieldOf(row, "STORY_ID").asInt() != storyId || statusOf(row) <= 0) continue;
    const int stage = fieldOf(row, "STAGE_ID").asInt();
    for (const FieldMap& master : masters) {
      // Only stages with DAY_OPEN 0 count, so a stage released by login days does not push the
      // progress ahead. With stages 1 and 2 ordinary, stage 5 released by day and all three
      // opened, the result is 2.
      if (fieldOf(master, "DAY_OPEN").asInt() == 0 && fieldOf(master, "STAGE").asInt() == stage) {
        best = std::max(best, stage);
      }
    }
  }
  return {{"ID", storyId}, {"CURRENT_STAGE", best}};
}

// Returns false unless the stage's stored status is 2; the reward itself comes from the master row
// of the same story and stage.
bool DataUser::toReceivePersonalStoryPresent(int storyId, int stageId) {
  return receive(*this, userPersonalStoryStatus_get(storyId, stageId),
                 DataMaster::getInstance()->getPersonalStory(storyId, stageId), &DataUser::userPersonalStoryStatus_update);
}

// Adds a day to every campaign's counter and releases the stage tied to that day. There is no date
// test, so each call counts as one login day and the caller decides how often that happens.
void DataUser::personalStoryLoginCheck() {
  // Emptied first, so afterwards it describes this check alone; empty means no stage was newly
  // released.
  personalStoryDayOpen.clear();
  DataMaster* master = DataMaster::getInstance();
  for (const FieldMap& campaign : master->getPersonalStoryDayOpen()) {
    const int id = fieldOf(campaign, "ID").asInt();
    // A campaign seen for the first time gets a counter at 0 here, so its first check looks up day
    // 1.
    FieldMap counter = userPersonalStoryLogin_get(id);
    const int day = fieldOf(counter, "LAST_LOGIN_DAY").asInt() + 1;
    counter["LAST_LOGIN_DAY"] = day;
    // Stored before the lookup, so a day without a story, or with one already released, still
    // counts.
    userPersonalStoryLogin_update(counter);
    const int openId = master->getDayOpenDetailOpenId(id, day);
    if (openId == 0) continue;
    const FieldMap story = master->getPersonalStory(openId);
    // The master's GIRL is what the status table holds as STORY_ID, and its STAGE becomes
    // STAGE_ID.
    const int girl = fieldOf(story, "GIRL").asInt();
    const int stage = fieldOf(story, "STAGE").asInt();
    // A row of any status means the stage was released before; inserting again would add a second
    // row beside the player's progress.
    if (statusOf(userPersonalStoryStatus_get(girl, stage)) != kNoStatusRow) continue;
    userPersonalStoryStatus_insert(openableRow("STORY_ID", girl, stage));
    // Every newly released stage gets its row, but only the first one found is kept here.
    if (personalStoryDayOpen.empty()) personalStoryDayOpen = story;
  }
}

void DataUser::userPersonalStoryLogin_insert(const FieldMap& row) { insertLoginCounter("userPersonalStoryLogin", row); }
void DataUser::userPersonalStoryLogin_update(const FieldMap& row) { updateLoginCounter("userPersonalStoryLogin", row); }
FieldMap DataUser::userPersonalStoryLogin_get(int id) { return loginCounter("userPersonalStoryLogin", id); }

// ---- Profile sheets ----

void DataUser::userPersonalProfileProgress_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userPersonalProfileProgress(GIRL_ID,FRAME_ID,PROGRESS)VALUES(?,?,?)",
          userdb::textBinds(row, {"GIRL_ID", "FRAME_ID", "PROGRESS"}));
}

// Reading also creates: a sheet without a row is stored with progress 0, so a later update has a
// row to change.
FieldMap DataUser::userPersonalProfileProgress_get(int girlId, int frameId) {
  {
    userdb::Connection db;
    const FieldMapList rows = db.query(
        "SELECT GIRL_ID,FRAME_ID,PROGRESS FROM userPersonalProfileProgress WHERE GIRL_ID = ? AND FRAME_ID = ?",
        {text(girlId), text(frameId)});
    if (!rows.empty()) return rows.front();
  }
  const FieldMap row = {{"GIRL_ID", girlId}, {"FRAME_ID", frameId}, {"PROGRESS", 0}};
  userPersonalProfileProgress_insert(row);
  return row;
}

void DataUser::userPersonalProfileProgress_update(const FieldMap& row) {
  userdb::Connection db;
  // Changes only PROGRESS. An UPDATE adds no row, so the sheet must have been read through the
  // getter or inserted before.
  db.exec("UPDATE userPersonalProfileProgress SET PROGRESS = ? WHERE GIRL_ID = ? AND FRAME_ID = ?",
          userdb::textBinds(row, {"PROGRESS", "GIRL_ID", "FRAME_ID"}));
}

// ---- Event stories ----

void DataUser::userEventStoryStatus_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userEventStoryStatus(") + kEventColumns + ")VALUES(?,?,?,?,?)",
          userdb::textBinds(row, {"EVENT_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userEventStoryStatus_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userEventStoryStatus SET EVENT_ID = ? ,STAGE_ID = ? ,STATUS = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE EVENT_ID = ? AND STAGE_ID = ?",
          userdb::textBinds(row, {"EVENT_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME",
                                  "EVENT_ID", "STAGE_ID"}));
}

FieldMap DataUser::userEventStoryStatus_get(int eventId, int stageId) {
  return rowOrLocked(select(kEventColumns, "userEventStoryStatus", "WHERE EVENT_ID = ? AND STAGE_ID = ? LIMIT 1",
                            {text(eventId), text(stageId)}));
}

// The condition compares '1' with the bound "0" and is true for every row, so this returns the
// whole table.
FieldMapList DataUser::userEventStoryStatus_get() { return select(kEventColumns, "userEventStoryStatus", "WHERE '1' != ?", {"0"}); }

bool DataUser::toReceiveEventStoryPresent(int eventId, int stageId) {
  return receive(*this, userEventStoryStatus_get(eventId, stageId),
                 DataMaster::getInstance()->getEventStory(eventId, stageId), &DataUser::userEventStoryStatus_update);
}

// Works out how a stage is shown: its status, whether it has been opened and whether it can be. It
// is not a pure read, since an ordinary stage without a row gets one here.
FieldMap DataUser::getEventStageStatus(const FieldMap& stageMaster, int eventId, int stageId) {
  const int dayOpen = fieldOf(stageMaster, "DAY_OPEN").asInt();
  const int openPoint = fieldOf(stageMaster, "OPEN_POINT").asInt();
  int status = statusOf(userEventStoryStatus_get(eventId, stageId));
  const auto state = [dayOpen](int shown, bool opened, bool openable) {
    return FieldMap{{"STATUS", shown}, {"IS_OPEND", opened}, {"ENABLE_OPEN", openable}, {"DAY_OPEN", dayOpen}};
  };
  const FieldMap locked = state(kNoStatusRow, false, false);
  if (status < kNoStatusRow) return locked;
  // Tested before DAY_OPEN: such a stage shows only once its status is above 0, and a row with
  // status 0 still counts as locked.
  if (openPoint == kLockedOpenPoint) return status > 0 ? state(status, true, true) : locked;
  // A negative DAY_OPEN keeps the stage locked even when it has a row.
  if (dayOpen < 0) return locked;
  // DAY_OPEN 0 means no waiting, so the row is made on first sight. A stage with a positive
  // DAY_OPEN stays locked until eventStoryOpenCheck inserts its row.
  if (status == kNoStatusRow && dayOpen == 0) {
    userEventStoryStatus_insert(openableRow("EVENT_ID", eventId, stageId));
    status = kStatusOpenable;
  }
  if (status == kNoStatusRow) return locked;
  // Status 2 gives opened and openable both true; status 0 gives opened false and openable true.
  return status > 0 ? state(status, true, true) : state(kStatusOpenable, false, true);
}

void DataUser::userEventStoryLogin_insert(const FieldMap& row) { insertLoginCounter("userEventStoryLogin", row); }
void DataUser::userEventStoryLogin_update(const FieldMap& row) { updateLoginCounter("userEventStoryLogin", row); }
FieldMap DataUser::userEventStoryLogin_get(int id) { return loginCounter("userEventStoryLogin", id); }

// The event counterpart of personalStoryLoginCheck, but it can run many times a day: the counter's
// access time decides whether a day is added.
void DataUser::eventStoryOpenCheck() {
  eventStoryDayOpen.clear();
  DataMaster* master = DataMaster::getInstance();
  for (const FieldMap& campaign : master->getEventStoryDayOpen()) {
    const int id = fieldOf(campaign, "ID").asInt();
    FieldMap counter = userEventStoryLogin_get(id);
    int day = fieldOf(counter, "LAST_LOGIN_DAY").asInt();
    const int64_t now = usertime::now();
    // One day counted per local day, however often the home screen checks.
    if (fieldOf(counter, "SYSTEM_ACCESS_TIME").asInt() < usertime::localMidnight(now)) {
      // The raised day is both stored and used for the lookup below: a counter at 3 last touched
      // yesterday becomes 4, and day 4's stage is released. A counter created in this check stays
      // at 0 until the next local day.
      counter["LAST_LOGIN_DAY"] = ++day;
      counter["SYSTEM_ACCESS_TIME"] = now;
      userEventStoryLogin_update(counter);
    }
    // Runs even when no day was added; the row test below then skips a stage that an earlier check
    // released.
    const int openId = master->getEventDayOpenDetailOpenId(id, day);
    if (openId == 0) continue;
    const FieldMap story = master->getEventStory(openId);
    const int event = fieldOf(story, "EVENT_ID").asInt();
    const int stage = fieldOf(story, "STAGE").asInt();
    if (statusOf(userEventStoryStatus_get(event, stage)) != kNoStatusRow) continue;
    userEventStoryStatus_insert(openableRow("EVENT_ID", event, stage));
    // Since the field is cleared at the start, a repeated check on the same day leaves it empty,
    // so the story must be picked up before the next check.
    if (eventStoryDayOpen.empty()) eventStoryDayOpen = story;
  }
}

// ---- Side stories ----

void DataUser::userSideStoryStatus_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userSideStoryStatus(") + kSideColumns + ")VALUES(?,?,?,?,?,?)",
          userdb::textBinds(row, {"SUB_ID", "STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userSideStoryStatus_update(const FieldMap& row) {
  userdb::Connection db;
  // A side stage is identified by three keys together, so all three are bound again for the WHERE
  // clause.
  db.exec("UPDATE userSideStoryStatus SET SUB_ID = ? ,STORY_ID = ? ,STAGE_ID = ? ,STATUS = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE SUB_ID = ? AND STORY_ID = ? AND STAGE_ID = ?",
          userdb::textBinds(row, {"SUB_ID", "STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME",
                                  "SUB_ID", "STORY_ID", "STAGE_ID"}));
}

FieldMap DataUser::userSideStoryStatus_get(int subId, int storyId, int stageId) {
  return rowOrLocked(select(kSideColumns, "userSideStoryStatus",
                            "WHERE SUB_ID = ? AND STORY_ID = ? AND STAGE_ID = ? LIMIT 1",
                            {text(subId), text(storyId), text(stageId)}));
}

FieldMapList DataUser::userSideStoryStatus_get(int subId, int storyId) {
  // The cast sorts stages as numbers; compared as text, stage 10 would come before stage 2.
  return select(kSideColumns, "userSideStoryStatus",
                "WHERE SUB_ID = ? AND STORY_ID = ? ORDER BY cast(STAGE_ID as integer)", {text(subId), text(storyId)});
}

// Like the personal progress, but DAY_OPEN plays no part and the result carries no ID.
FieldMap DataUser::userSideStoryProgress_get(int subId, int storyId) {
  const FieldMapList masters = DataMaster::getInstance()->getSideStoryBySubIdAndStoryId(subId, storyId);
  int best = 0;
  for (const FieldMap& row : userSideStoryStatus_get(subId, storyId)) {
    const int stage = fieldOf(row, "STAGE_ID").asInt();
    // A stored stage that the master list does not contain is ignored.
    const bool listed = std::any_of(masters.begin(), masters.end(),
                                    [stage](const FieldMap& master) { return fieldOf(master, "STAGE").asInt() == stage; });
    // Takes the highest stage, not the number of them: stages 1 and 3 opened give 3, even with 2
    // still closed.
    if (statusOf(row) > 0 && listed) best = std::max(best, stage);
  }
  return {{"CURRENT_STAGE", best}};
}

bool DataUser::toReceiveSideStoryPresent(int subId, int storyId, int stageId) {
  return receive(*this, userSideStoryStatus_get(subId, storyId, stageId),
                 DataMaster::getInstance()->getSideStoryBySubIdAndStoryId(subId, storyId, stageId),
                 &DataUser::userSideStoryStatus_update);
}
