// Daily events: the player's share, the effects in force now and the next time-table slot.
#include <algorithm>
#include <cstdio>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"

namespace mr = masterrows;

namespace {

constexpr const char* kDailyFile = "master_event_daily.json";
constexpr const char* kTimeTableFile = "master_time_table.json";
// Groups 0 to 998 are exclusive: at most one row of each is in force.
constexpr int kGroupCount = 999;
constexpr int kEffectPassType = 1;
constexpr int kFirstDailyType = 5;
constexpr size_t kUserNumberDigits = 4;
// Ordered from Sunday to match tm_wday, which indexes it.
constexpr const char* kWeekdayColumns[7] = {"OPEN_SUN", "OPEN_MON", "OPEN_TUE", "OPEN_WED",
                                            "OPEN_THU", "OPEN_FRI", "OPEN_SAT"};

int64_t nextLocalMidnight(int64_t now) {
  const engine::LocalDate today = engine::Clock::localDate(now);
  // On the last day of a month this passes a day such as 32, so fromLocalDate has to carry it into
  // the next month.
  return engine::Clock::fromLocalDate({today.year, today.month, today.day + 1});
}

int dailyEventBaseId(int id) { return Manager::getDailyEventBaseId(id); }

// Today at hour:minute with the seconds of now.
int64_t todayAt(int64_t now, int hour, int minute) {
  engine::LocalDate today = engine::Clock::localDate(now);
  today.hour = hour;
  today.minute = minute;
  return engine::Clock::fromLocalDate(today);
}

// START_DAY is an offset here, not a calendar day: 0 means the slot is today, 1 tomorrow.
void copySlot(FieldMap& row, const FieldMap& slot, int startDay) {
  row["START_DAY"] = startDay;
  for (const char* key : {"START_HOUR", "START_MINUTE", "END_HOUR", "END_MINUTE"}) row[key] = mr::column(slot, key);
}

// The player's number is the last four characters of USER_ID, or the whole id when it is shorter.
// An id ending in 4567 gives 4567.
int userNumberOf(const FieldMap& info) {
  const std::string userId = fieldOf(info, "USER_ID").asString();
  return leadingInt(userId.size() > kUserNumberDigits ? userId.substr(userId.size() - kUserNumberDigits) : userId);
}

// A bought effect pass as a daily-event row in force until it expires.
FieldMap premiumEffectRow(const FieldMap& entry, int64_t now) {
  FieldMap row = entry;
  const int dailyType = mr::intOf(entry, "DAILY_TYPE");
  const std::tm start = engine::Clock::localTime(now);
  const std::tm end = engine::Clock::localTime(static_cast<int64_t>(fieldOf(entry, "EXPIRE_AT").asDouble()));
  // Type 5 passes sort ahead of rows with priority 0 or more and so claim their group first.
  row["PRIORITY"] = dailyType == kFirstDailyType ? -1 : 0;
  row["TYPE"] = dailyType;
  row["GROUP_ID"] = mr::intOf(entry, "DAILY_GROUP_ID");
  row["VALUE"] = mr::textOf(entry, "DAILY_VALUE");
  row["MUSIC_ID"] = 0;
  row["MUSIC_TYPE"] = -1;
  row["TIME_TABLE"] = 0;
  // With no weekday open and TIME_TABLE 0, the row reaches the last branch of the daily-event
  // filter, where IS_PREMIUM alone keeps it.
  for (const char* weekday : kWeekdayColumns) row[weekday] = 0;
  // std::tm counts years from 1900 and months from 0, while the row holds calendar values.
  row["START_YEAR"] = start.tm_year + 1900;
  row["START_MONTH"] = start.tm_mon + 1;
  row["START_DAY"] = 0;
  row["START_HOUR"] = start.tm_hour;
  row["START_MINUTE"] = start.tm_min;
  row["END_YEAR"] = end.tm_year + 1900;
  row["END_MONTH"] = end.tm_mon + 1;
  row["END_DAY"] = end.tm_mday;
  row["END_HOUR"] = end.tm_hour;
  row["END_MINUTE"] = end.tm_min;
  row["IS_PREMIUM"] = 1;
  row["TOP_ICON"] = "0";
  return row;
}

}  // namespace

const FieldMapList& DataMaster::getDailyEventData() { return shared(kDailyFile); }

// Splits players among events by remainder: number 4567 with USER_DIV 10 gets the rows whose
// USER_REST is 7.
FieldMapList DataMaster::getAllDailyEventDataByUserId() {
  const int userNumber = userNumberOf(user()->userInfo_get());
  return mr::rowsWhere(*table(kDailyFile), [userNumber](const FieldMap& row) {
    const int divisor = mr::intOf(row, "USER_DIV");
    // A zero divisor excludes the row and must be tested first, since the remainder would divide
    // by zero.
    return divisor != 0 && mr::intOf(row, "USER_REST") == userNumber % divisor;
  });
}

const FieldMapList& DataMaster::getDailyEventTimeTable() { return shared(kTimeTableFile); }

FieldMapList DataMaster::getDailyEventTimeTable(int id) {
  return mr::rowsWhere(*table(kTimeTableFile), mr::keyIs("ID", id));
}

// Returns the first event in file order that has a coming slot, which need not be the earliest
// slot over all events. Later slots of today are tried before the first slot of the following
// table, which stands for tomorrow.
FieldMap DataMaster::getNextDailyTimeTableEventDataByUserId() {
  const int64_t now = engine::Clock::now();
  for (const FieldMap& event : getAllDailyEventDataByUserId()) {
    const int timeTable = mr::intOf(event, "TIME_TABLE");
    if (timeTable <= 0) continue;
    for (const FieldMap& slot : getDailyEventTimeTable(dailyEventBaseId(timeTable))) {
      // todayAt keeps the current seconds, so the comparison works in whole minutes: at 10:00:30 a
      // slot starting at 10:00 no longer counts as coming.
      if (now < todayAt(now, mr::intOf(slot, "START_HOUR"), mr::intOf(slot, "START_MINUTE"))) {
        FieldMap row = event;
        copySlot(row, slot, 0);
        return row;
      }
    }
    const FieldMapList tomorrow = getDailyEventTimeTable(dailyEventBaseId(timeTable + 1));
    if (!tomorrow.empty()) {
      FieldMap row = event;
      copySlot(row, tomorrow.front(), 1);
      return row;
    }
  }
  return {};
}

// Gathers the player's events and bought passes, orders them by priority, drops those for other
// music or not in force, and keeps one row per group. Times are taken from a single reading of the
// clock.
FieldMapList DataMaster::getEnableDailyEventDataByUserIdAndMusicId(int musicId, int musicType) {
  const int64_t now = engine::Clock::now();
  const int weekday = engine::Clock::localTime(now).tm_wday;
  FieldMapList candidates = getAllDailyEventDataByUserId();
  for (const FieldMap& entry : user()->getOpenPremiumShopDataByType(kEffectPassType)) {
    candidates.push_back(premiumEffectRow(entry, now));
  }
  // Lower numbers come first. The sort must be stable so that equal priorities keep events in file
  // order and ahead of passes, because order decides which row wins a group.
  std::stable_sort(candidates.begin(), candidates.end(), [](const FieldMap& a, const FieldMap& b) {
    return mr::intOf(a, "PRIORITY") < mr::intOf(b, "PRIORITY");
  });
  std::vector<bool> groupTaken(kGroupCount, false);
  FieldMapList result;
  for (FieldMap& row : candidates) {
    const int rowMusic = mr::intOf(row, "MUSIC_ID");
    const int rowType = mr::intOf(row, "MUSIC_TYPE");
    // MUSIC_ID 0 and MUSIC_TYPE -1 in a row match any music; other values must equal the argument.
    if ((rowMusic != 0 && rowMusic != musicId) || (rowType != -1 && rowType != musicType)) continue;
    const bool premium = mr::optionalIntOf(row, "IS_PREMIUM") == 1;
    bool taken = false;
    const int timeTable = mr::intOf(row, "TIME_TABLE");
    if (timeTable > 0) {
      for (const FieldMap& slot : getDailyEventTimeTable(dailyEventBaseId(timeTable))) {
        const int64_t start = todayAt(now, mr::intOf(slot, "START_HOUR"), mr::intOf(slot, "START_MINUTE"));
        const int64_t end = todayAt(now, mr::intOf(slot, "END_HOUR"), mr::intOf(slot, "END_MINUTE"));
        if (start <= now && now < end) {
          copySlot(row, slot, 0);
          taken = true;
        }
      }
      taken = taken || premium;
    } else if (mr::intOf(row, kWeekdayColumns[weekday]) >= 1) {
      row["IS_WDAY_OPEN"] = true;
      row["END_AT"] = static_cast<double>(nextLocalMidnight(now));
      taken = true;
    } else {
      taken = premium || (mr::instantOf(row, "START") <= now && now < mr::instantOf(row, "END"));
    }
    const int group = mr::intOf(row, "GROUP_ID");
    // A group outside the table cannot exclude anything: such a row stands alone.
    if (!taken) continue;
    // Only a row in force gets here, so a closed row of higher priority does not block its group.
    // Of two open rows in group 7, the one sorted first is kept.
    if (group >= 0 && group < kGroupCount) {
      if (groupTaken[static_cast<size_t>(group)]) continue;
      groupTaken[static_cast<size_t>(group)] = true;
    }
    result.push_back(std::move(row));
  }
  return result;
}

// Music 0 and type -1 let through only the rows that are not tied to particular music.
FieldMapList DataMaster::getEnableDailyEventDataByUserId() { return getEnableDailyEventDataByUserIdAndMusicId(0, -1); }
