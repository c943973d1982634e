// Login events: stamp cards that master data opens for a period. Each processed login day
// stamps the open events one after the other, climbing by ID; a stamp day with a reward row
// sends its reward to the present box.
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"

namespace {

// The prefix picks which edge of the window is read: "START_" takes START_YEAR to START_MINUTE.
// Seconds are fixed at 0, so an edge set to 5:30 falls at exactly 5:30:00.
engine::LocalDate windowEdge(const FieldMap& event, const std::string& prefix) {
  return {fieldOf(event, prefix + "YEAR").asInt(),   fieldOf(event, prefix + "MONTH").asInt(),
          fieldOf(event, prefix + "DAY").asInt(),    fieldOf(event, prefix + "HOUR").asInt(),
          fieldOf(event, prefix + "MINUTE").asInt(), 0};
}

// A per-player event runs for the player's first LIMIT_DAY days; others follow their window.
bool isOpen(const FieldMap& event, int64_t firstStart, int64_t now) {
  const int limitDays = fieldOf(event, "LIMIT_DAY").asInt();
  // A LIMIT_DAY other than 0 decides alone and the START_/END_ columns are not read. The days run
  // from the exact second of firstStart, not from midnight: with LIMIT_DAY 7 the event is open
  // until firstStart + 7 * kSecondsPerDay, that second included.
  if (limitDays != 0) return now <= firstStart + limitDays * usertime::kSecondsPerDay;
  // The start counts as open and the end does not, so an event that begins the moment another ends
  // never overlaps it.
  return engine::Clock::fromLocalDate(windowEdge(event, "START_")) <= now &&
         now < engine::Clock::fromLocalDate(windowEdge(event, "END_"));
}

}  // namespace

// Returns the first open event in master list order whose ID lies above afterId. Climbing without
// skipping an event therefore relies on that list being in ascending ID order. An empty map means
// no further event is open.
FieldMap DataUser::getOpenLoginEvent(int afterId) {
  const int64_t now = usertime::now();
  const int64_t firstStart = leadingInt(fieldOf(userInfo_get(), "SYSTEM_FIRST_TIME").asString());
  for (const FieldMap& event : DataMaster::getInstance()->getLoginEvents()) {
    if (fieldOf(event, "ID").asInt() > afterId && isOpen(event, firstStart, now)) return event;
  }
  return {};
}

// The day's stamp and its present are one change: a day the store refused comes again.
FieldMap DataUser::loginEventCheck(int afterId) {
  // START_ID 0 tells the caller that nothing was open. Otherwise it is the event's ID, which can
  // be passed back as afterId to reach the next one.
  FieldMap answer = {{"DAY", 0}, {"START_ID", 0}};
  const FieldMap event = getOpenLoginEvent(afterId);
  if (event.empty()) return answer;
  const int id = fieldOf(event, "ID").asInt();
  answer["START_ID"] = id;
  // The change fills a separate map, so a refused change returns DAY 0 with START_ID still set,
  // and the caller can climb on.
  FieldMap stamped = answer;
  if (!inOneChange("login event", [&] { stamped = stampLoginEvent(event, std::move(stamped)); })) return answer;
  return stamped;
}

FieldMap DataUser::stampLoginEvent(const FieldMap& event, FieldMap answer) {
  const int id = fieldOf(event, "ID").asInt();

  FieldMap stamps = userLoginEvent_get(id);
  // The day is a count of stamps, not a date: a stored 2 becomes stamp day 3, however long the
  // player was away. Nothing here compares dates, so a second call on the same day stamps again.
  const int day = fieldOf(stamps, "LAST_LOGIN_DAY").asInt() + 1;
  stamps["LAST_LOGIN_DAY"] = std::to_string(day);
  userLoginEvent_update(stamps);

  for (const FieldMap& reward : DataMaster::getInstance()->getLoginEventDetail(id)) {
    // A stamp day without a reward row keeps DAY at 0 in the answer, though the stamp itself is
    // stored.
    if (fieldOf(reward, "DAY").asInt() != day) continue;
    answer["DAY"] = day;
    answer["EVENT_ID"] = id;
    answer["TITLE"] = fieldOf(event, "NAME").asString();
    const std::string now = usertime::nowText();
    userPresent_insert({{"EVENT", "LOGIN_EVENT"},
                        {"EVENT_ID", std::to_string(id)},
                        {"TITLE", fieldOf(reward, "TITLE").asString()},
                        {"MESSAGE", fieldOf(reward, "MESSAGE").asString()},
                        {"ITEM_TYPE", fieldOf(reward, "ITEM_TYPE").asInt()},
                        {"ITEM_ID", fieldOf(reward, "ITEM_ID").asInt()},
                        {"ITEM_NUM", fieldOf(reward, "ITEM_NUM").asInt()},
                        {"STATUS", "0"},
                        {"SYSTEM_FIRST_TIME", now},
                        {"SYSTEM_ACCESS_TIME", now}});
    // One reward per stamp day: later rows for the same DAY are ignored.
    break;
  }
  return answer;
}

// Creates the row with day 0 on first use, so the update that follows in stampLoginEvent has a row
// to match.
FieldMap DataUser::userLoginEvent_get(int id) {
  userdb::Connection db;
  const FieldMapList rows = db.query(
      "SELECT ID,LAST_LOGIN_DAY,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userLoginEvent WHERE ID = ?", {id});
  if (!rows.empty()) return rows.back();
  const int now = static_cast<int>(usertime::now());
  const FieldMap row = {{"ID", id}, {"LAST_LOGIN_DAY", 0}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}};
  userLoginEvent_insert(row);
  return row;
}

void DataUser::userLoginEvent_insert(const FieldMap& row) {
  userdb::Binds binds{Variant(fieldOf(row, "ID").asInt())};
  for (Variant& value : userdb::textBinds(row, {"LAST_LOGIN_DAY", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"})) {
    binds.push_back(std::move(value));
  }
  userdb::Connection db;
  db.exec("INSERT INTO userLoginEvent(ID,LAST_LOGIN_DAY,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME )VALUES(?,?,?,?)", binds);
}

void DataUser::userLoginEvent_update(const FieldMap& row) {
  userdb::Connection db;
  // ID is bound twice, first for SET and last for WHERE; the bind list must keep the order of the
  // placeholders.
  db.exec("UPDATE userLoginEvent SET ID = ? ,LAST_LOGIN_DAY = ? ,SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? "
          "WHERE ID = ?",
          userdb::textBinds(row, {"ID", "LAST_LOGIN_DAY", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "ID"}));
}
