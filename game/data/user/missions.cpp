// Mission and panel-mission states and the login-day counters of the week and of the event
// mission. Weeks start on Monday at 00:00 local time.
#include <cstdio>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

constexpr const char* kMissionColumns = "TYPE,EVENT_ID,MISSION_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
// This is a TYPE value in userMissionHistory, whereas the two constants below are record types for
// userMusic_delete_by_type and must agree with the ones in the play-record code.
constexpr int kWeeklyMission = 1;
constexpr int kWeeklyRecords = 2;
constexpr int kEventRecords = 3;

// Days from a weekday (0 Sunday) to the next Monday.
int daysToNextMonday(int weekday) { return weekday == 1 ? 7 : (8 - weekday) % 7; }

void logLocal(const char* label, int64_t t) {
  const std::tm local = engine::Clock::localTime(t);
  // std::tm counts years from 1900 and months from 0, hence the two additions.
  engine::log("%s %d年 %d月 %d日 || %d : %d : %d [%d 曜日]", label, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
              local.tm_hour, local.tm_min, local.tm_sec, local.tm_wday);
}

}  // namespace

void DataUser::userMissionHistory_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userMissionHistory(") + kMissionColumns + ")VALUES(?,?,?,?,?,?)",
          userdb::textBinds(row, {"TYPE", "EVENT_ID", "MISSION_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

// The three key columns are bound twice, for SET and for WHERE, from the same row. The key of a
// record therefore cannot be changed here, and a row that does not exist is not created.
void DataUser::userMissionHistory_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userMissionHistory SET TYPE = ? ,EVENT_ID = ? ,MISSION_ID = ? ,STATUS = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE TYPE = ? AND EVENT_ID = ? AND MISSION_ID = ?",
          userdb::textBinds(row, {"TYPE", "EVENT_ID", "MISSION_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME",
                                  "TYPE", "EVENT_ID", "MISSION_ID"}));
}

// Hands out the reward and the bonus and marks the mission as received. True also comes back when
// there was nothing to do, so it does not prove that items were given.
bool DataUser::receiveMissionReward(int type, int eventId, int missionId, const FieldMap& reward, const FieldMap& bonus) {
  constexpr int kReceived = 3;
  FieldMap history = userMissionHistory_get(type, eventId, missionId);
  // A mission with no record, or one already received, ends here; without this test a repeated
  // call would grant the items again.
  if (history.empty() || fieldOf(history, "STATUS").asInt() == kReceived) return true;
  history["STATUS"] = std::to_string(kReceived);
  history["SYSTEM_ACCESS_TIME"] = std::to_string(engine::Clock::now());
  // The items and the new status belong to the same change, and its result is what the caller
  // gets. Until then the status is altered only in the local copy.
  return inOneChange("mission reward", [&] {
    for (const FieldMap* item : {&reward, &bonus}) {
      // Either map may be empty, for example when a mission has no bonus, and is then passed over.
      if (item->empty()) continue;
      addItemByType(fieldOf(*item, "ITEM_TYPE").asInt(), fieldOf(*item, "ITEM_ID").asInt(),
                    fieldOf(*item, "ITEM_NUM").asInt());
    }
    userMissionHistory_update(history);
  });
}

void DataUser::userMissionHistory_delete(int type, int eventId) {
  userdb::Connection db;
  // Removes all missions of the type and event together; weeklyMissonLoginCheck uses it with event
  // 0 to start a new week.
  db.exec("DELETE FROM userMissionHistory WHERE TYPE = ? AND EVENT_ID = ?", {std::to_string(type), std::to_string(eventId)});
}

FieldMap DataUser::userMissionHistory_get(int type, int eventId, int missionId) {
  userdb::Connection db;
  const FieldMapList rows =
      db.query(std::string("SELECT ") + kMissionColumns +
                   " FROM userMissionHistory WHERE TYPE = ? AND EVENT_ID = ? AND MISSION_ID = ? LIMIT 1",
               {std::to_string(type), std::to_string(eventId), std::to_string(missionId)});
  return rows.empty() ? FieldMap{} : rows.back();
}

FieldMapList DataUser::userMissionHistory_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kMissionColumns + " FROM userMissionHistory WHERE '1' != ? ", {"0"});
}

FieldMap DataUser::userMissionSubInfo_get() {
  userdb::Connection db;
  const FieldMapList rows = db.query("SELECT ID,WEEKLAY_LOGIN_COUNT,WEEKLY_ACCESS_TIME,EVENT_ID,EVENT_ID_LOGIN_COUNT,"
                                     "EVENT_ACCESS_TIME FROM userMissionSubInfo WHERE '1' != ? ",
                                     {"0"});
  // An empty map means the table has no row. Its fields then read as 0, which the login checks
  // take for a first login.
  return rows.empty() ? FieldMap{} : rows.back();
}

// There is no WHERE, because the table is treated as holding a single row. The misspelt column
// name WEEKLAY_LOGIN_COUNT is part of the schema and has to be kept in the queries and maps alike.
void DataUser::userMissionSubInfo_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userMissionSubInfo SET WEEKLAY_LOGIN_COUNT = ? ,WEEKLY_ACCESS_TIME = ? ,EVENT_ID = ? ,"
          "EVENT_ID_LOGIN_COUNT = ? ,EVENT_ACCESS_TIME = ? ",
          userdb::textBinds(row, {"WEEKLAY_LOGIN_COUNT", "WEEKLY_ACCESS_TIME", "EVENT_ID", "EVENT_ID_LOGIN_COUNT",
                                  "EVENT_ACCESS_TIME"}));
}

void DataUser::userPanelMissionHistory_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userPanelMissionHistory(PANEL_MISSION_ID,MISSION_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)"
          "VALUES(?,?,?,?,?)",
          userdb::textBinds(row, {"PANEL_MISSION_ID", "MISSION_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userPanelMissionHistory_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userPanelMissionHistory SET PANEL_MISSION_ID = ? ,MISSION_ID = ? ,STATUS = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE PANEL_MISSION_ID = ? AND MISSION_ID = ?",
          userdb::textBinds(row, {"PANEL_MISSION_ID", "MISSION_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME",
                                  "PANEL_MISSION_ID", "MISSION_ID"}));
}

// Unlike userMissionHistory_get, this writes on a miss: it stores a record with status 0 and
// returns it, so callers do not get an empty map.
FieldMap DataUser::userPanelMissionHistory_get(int panelMissionId, int missionId) {
  FieldMapList rows;
  {
    userdb::Connection db;
    rows = db.query("SELECT PANEL_MISSION_ID,MISSION_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM "
                    "userPanelMissionHistory WHERE PANEL_MISSION_ID = ? AND MISSION_ID = ?",
                    {std::to_string(panelMissionId), std::to_string(missionId)});
  }
  if (!rows.empty()) return rows.back();
  const int now = static_cast<int>(usertime::now());
  const FieldMap row = {{"PANEL_MISSION_ID", std::to_string(panelMissionId)},
                        {"MISSION_ID", std::to_string(missionId)},
                        {"STATUS", "0"},
                        {"SYSTEM_FIRST_TIME", now},
                        {"SYSTEM_ACCESS_TIME", now}};
  userPanelMissionHistory_insert(row);
  return row;
}

// Each call within the same week adds one, with no test for the day, so it is up to the caller to
// call it once per login day.
void DataUser::weeklyMissonLoginCheck() {
  FieldMap info = userMissionSubInfo_get();
  const int64_t now = usertime::now();
  int count = fieldOf(info, "WEEKLAY_LOGIN_COUNT").asInt();
  int64_t last = fieldOf(info, "WEEKLY_ACCESS_TIME").asInt();
  // On the first login the present moment stands in for the last access. The next Monday is then
  // still ahead, and the count goes from 0 to 1.
  if (last == 0) {
    last = now;
    count = 0;
  }
  logLocal("最後のアクセス", last);
  const int weekday = engine::Clock::localTime(last).tm_wday;
  // Counted from the last access and not from now, which shows whether a Monday has passed since.
  // From Wednesday (3) it is (8 - 3) % 7 = 5 days, from Sunday (0) it is 1. Monday gives 7, since
  // the formula alone would yield 0 and end the week at once.
  const int64_t next = usertime::localMidnight(last) + daysToNextMonday(weekday) * usertime::kSecondsPerDay;
  logLocal("次は ->", next);
  if (now < next) {
    ++count;
  } else {
    // A new week drops the weekly play records and the weekly mission states, and this login is
    // its first, so the count restarts at 1 and not 0.
    userMusic_delete_by_type(kWeeklyRecords);
    userMissionHistory_delete(kWeeklyMission, 0);
    count = 1;
  }
  info["WEEKLAY_LOGIN_COUNT"] = std::to_string(count);
  info["WEEKLY_ACCESS_TIME"] = std::to_string(now);
  userMissionSubInfo_update(info);
}

void DataUser::eventMissonLoginCheck() {
  if (!isTutorialEnd) return;
  FieldMap info = userMissionSubInfo_get();
  const int64_t now = usertime::now();
  const int eventMission = fieldOf(info, "EVENT_ID").asInt();
  int count = fieldOf(info, "EVENT_ID_LOGIN_COUNT").asInt();
  const int64_t last = fieldOf(info, "EVENT_ACCESS_TIME").asInt();
  const FieldMap open = DataMaster::getInstance()->getOpenEventMissionData();
  // With no event mission open everything goes back to 0. The zero access time makes the first
  // login of the next event count.
  if (open.empty()) {
    userMusic_delete_by_type(kEventRecords);
    info["EVENT_ID"] = "0";
    info["EVENT_ID_LOGIN_COUNT"] = "0";
    info["EVENT_ACCESS_TIME"] = "0";
    userMissionSubInfo_update(info);
    return;
  }
  const int id = fieldOf(open, "ID").asInt();
  // A first access or a change of event discards the play records and the count that belonged to
  // the previous one.
  if (last == 0 || id != eventMission) {
    userMusic_delete_by_type(kEventRecords);
    count = 0;
    info["EVENT_ID_LOGIN_COUNT"] = "0";
  }
  info["EVENT_ID"] = std::to_string(id);
  bool countDay = last == 0;
  if (!countDay) {
    // 0 means the same day, 1 a clock set back before the last access, and anything else a last
    // access on an earlier day. Only the last counts: with a count of 2 and an access yesterday,
    // the count becomes 3.
    switch (usertime::compareDate(now, last, 0)) {
      case 0:
        engine::log("同じ日->既にログイン処理済み");
        break;
      case 1:
        engine::log("日付をずらして、過去に戻した");
        break;
      default:
        engine::log("昨日以前に処理してるのでログイン処理する");
        countDay = true;
        break;
    }
  }
  // The access time moves only with a counted day. After the clock is set back the later date
  // stays stored, so the same days cannot be counted twice.
  if (countDay) {
    info["EVENT_ID_LOGIN_COUNT"] = std::to_string(count + 1);
    info["EVENT_ACCESS_TIME"] = std::to_string(now);
  }
  // Written even if no day was counted, because the event ID may have changed.
  userMissionSubInfo_update(info);
}
