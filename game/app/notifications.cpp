/*
 * Rebuilds the local notifications: a check first asks the native side to cancel, then leaves
 * early if the player has turned them off or not finished the tutorial. Otherwise the helpers work
 * out a delay from the current time for event, stamina, come-back, start-support and free-scout
 * messages, and hand those still ahead to schedule. Fixed ids or id bases keep the kinds apart.
 * The events take one of two routes, a single stored reminder or five days of time tables, chosen
 * by a stored setting.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "core/AppData.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"

namespace {

// Start of the range used for daily events: the single reminder takes 300 itself, and time-table
// slots add ten per day plus their row.
constexpr int kDailyReminderId = 300;
constexpr int kStaminaFullId = 100;
constexpr int kComeBackId = 200;
constexpr int kFreeScoutBaseId = 10000;
constexpr int kSecondsPerStamina = 360;
constexpr int kMinimumStaminaDelay = 60;
// Three days: 3 * 86400 seconds.
constexpr int kComeBackDelay = 259200;
constexpr int kSecondsPerDay = 86400;
constexpr int kDailyDays = 5;
constexpr int kDailyTimeTables = 5;
constexpr int kTimeTableEventType = 3;

constexpr const char* kEventStarted = "%sが開始しました！";
constexpr const char* kStaminaFull = "スタミナが全回復しました";
constexpr const char* kScoutReady = "%sが引けるよ！";
constexpr const char* kStartSupport = "【スタート応援中】毎日、コアジュエルプレゼント中！ログインしてGETしよう！";
constexpr const char* kStartSupportLastDay = "【本日まで】ライブクリアで、レアアイテムのドロップ確率が大幅UP中！";

// Random values 1 to 7 pick lines 1 to 7; 0 picks the eighth.
constexpr std::array<const char*, 8> kComeBackLines = {
    "ミナ「先生、最近会えなくてさみしいな……また一緒に歌おうね！」",
    "ユイ「先生！新しい振り付け、見てほしいんです。早く戻ってきてください！」",
    "サクラ「先生がいないと、レッスンに身が入らないよ～」",
    "レナ「先生、私たちのステージ、忘れてないですよね？」",
    "アオイ「……先生。待ってる。ずっと」",
    "ヒカリ「先生ー！今日もライブしよっ！みんな待ってるよ！」",
    "カエデ「先生、お茶を淹れて待っていますね。お早いお帰りを」",
    "ノゾミ「先生がいない寮はなんだか静かすぎて……帰ってきてくださいね」",
};

// One message of the start-support series, with the highest login-day count at which it is still
// sent.
struct StartSupportDay {
  int id;
  int maxLoginDays;
  int dayOffset;  // days after the first start, less the login-day count
  int hour;
  const char* text;
};

constexpr std::array<StartSupportDay, 4> kStartSupportDays = {{
    {401, 1, 2, 20, kStartSupport},
    {402, 3, 4, 20, kStartSupport},
    {403, 5, 6, 20, kStartSupport},
    {404, 7, 8, 18, kStartSupportLastDay},
}};

// The text is sent twice, in two string arguments of the call. The delay is in seconds from now
// and is narrowed to int; callers pass positive values.
void schedule(const std::string& text, int64_t delay, int id) {
  NativeLauncher::nativeLaunch("onLocalNotification", text.c_str(), text.c_str(), "", static_cast<int>(delay), id, 0);
}

// The local date of an instant at a clock time.
int64_t atClockTime(int64_t instant, int hour) {
  const engine::LocalDate today = engine::Clock::localDate(instant);
  return engine::Clock::fromLocalDate({today.year, today.month, today.day, hour});
}

void scheduleDailyReminder(int64_t now) {
  const std::string title = AppData::getString("dailyEventNotificationTitle");
  // A missing time reads as 0, which makes the delay negative and leads to the clearing below.
  const int64_t delay = AppData::getInt("dailyEventNotificationTime") - now;
  if (delay > 0) {
    schedule(engine::formatText(kEventStarted, title.c_str()), delay, kDailyReminderId);
    return;
  }
  // The stored event has already started, so its flag, time and title are cleared.
  AppData::setBool("isDailyEventNotification", false);
  AppData::setInt("dailyEventNotificationTime", 0);
  AppData::setString("dailyEventNotificationTitle", "");
}

void scheduleStaminaFull(const DataUser& user) {
  if (user.userStamina >= user.userStaminaMax) {
    return;
  }
  // Each missing point takes 360 seconds: with 40 of 50 points the delay is 10 * 360 = 3600.
  const int delay = (user.userStaminaMax - user.userStamina) * kSecondsPerStamina;
  if (delay > kMinimumStaminaDelay) {
    schedule(kStaminaFull, delay, kStaminaFullId);
  }
}

void scheduleComeBack() {
  // The mask gives 0 to 7, matching the eight lines; if the number of lines changes, it must
  // change too.
  const uint32_t pick = engine::Random::next() & 7u;
  const size_t line = pick == 0 ? kComeBackLines.size() - 1 : pick - 1;
  schedule(kComeBackLines[line], kComeBackDelay, kComeBackId);
}

void scheduleStartSupport(DataUser& user, int64_t now) {
  const FieldMap info = user.userInfo_get();
  const int loginDays = fieldOf(info, "LAST_LOGIN_DAY").asInt();
  const int64_t firstStart = fieldOf(info, "SYSTEM_FIRST_TIME").asInt();
  for (const StartSupportDay& day : kStartSupportDays) {
    if (loginDays > day.maxLoginDays) {
      continue;
    }
    // Counts from the local day of the first start, at the row's hour. With one login day, row 402
    // lies 4 - 1 = 3 days after that day at 20:00; with three, 4 - 3 = 1 day.
    const int64_t at = atClockTime(firstStart, day.hour) + static_cast<int64_t>(day.dayOffset - loginDays) * kSecondsPerDay;
    if (at - now > 0) {
      schedule(day.text, at - now, day.id);
    }
  }
}

void scheduleFreeScouts(DataUser& user, int64_t now) {
  for (const FieldMap& row : user.userScoutHistory_get()) {
    // Rows count when they use no jewels and have status 1.
    if (fieldOf(row, "IS_USE_JEWEL").asInt() != 0 || fieldOf(row, "STATUS").asInt() != 1) {
      continue;
    }
    const FieldMap scout = DataMaster::getInstance()->getScoutData(fieldOf(row, "MID").asInt());
    const int64_t delay = fieldOf(row, "OPEN_TIME").asInt() - now;
    if (delay > 0) {
      // The row's own ID is added to the base, so scouts open at the same time keep separate
      // notifications: ID 7 gives 10007.
      schedule(engine::formatText(kScoutReady, fieldOf(scout, "NAME").asString().c_str()), delay, kFreeScoutBaseId + fieldOf(row, "ID").asInt());
    }
  }
}

// The time table of a day rotates through the five tables with the local date.
int timeTableOfDay(int day, int timeTable, int64_t midnight) {
  const auto days = static_cast<int64_t>(std::floor(static_cast<float>(midnight + 1) / static_cast<float>(kSecondsPerDay)));
  // The remainder is 0 to 4, so adding 1 gives tables 1 to 5. With time table 2 and day number
  // 20000, day 0 gives 20002 % 5 + 1 = 3, and day 1 gives 4.
  return static_cast<int>((day + timeTable + days) % kDailyTimeTables) + 1;
}

}  // namespace

void GameApplication::checkLocalNotifications() {
  // Comes before the early return, so that turning notifications off also cancels those scheduled
  // earlier. It must also stay ahead of the scheduling, or the new ones would be cancelled with
  // the old.
  NativeLauncher::nativeLaunch("cancelLocalNotification", "", "", "", 0, 0, 0);
  DataUser* user = DataUser::getInstance();
  if (user->isLocalNotificationDisable || !user->isTutorialEnd) {
    return;
  }
  const int64_t now = engine::Clock::now();
  // The stored type picks one route: 1 the single reminder, 2 the time-table slots in full, 3 the
  // same without slots of SUB_ID 1. Other values, such as 0 for a missing key, schedule no event.
  switch (AppData::getInt("dailyEventNotificationType")) {
    case 1: scheduleDailyReminder(now); break;
    case 2: onDailyNotify(true); break;
    case 3: onDailyNotify(false); break;
    default: break;
  }
  scheduleStaminaFull(*user);
  scheduleComeBack();
  scheduleStartSupport(*user, now);
  scheduleFreeScouts(*user, now);
}

// Walks today and the next four days for events of type 3 with a positive time table, and
// schedules the slots that have not started. The flag false leaves out slots whose SUB_ID is 1.
void GameApplication::onDailyNotify(bool all) {
  const int64_t now = engine::Clock::now();
  const int64_t midnight = atClockTime(now, 0);
  for (const FieldMap& event : DataMaster::getInstance()->getAllDailyEventDataByUserId()) {
    const int timeTable = fieldOf(event, "TIME_TABLE").asInt();
    if (fieldOf(event, "TYPE").asInt() != kTimeTableEventType || timeTable <= 0) {
      continue;
    }
    const std::string title = fieldOf(event, "TITLE").asString();
    for (int day = 0; day < kDailyDays; ++day) {
      const FieldMapList slots = DataMaster::getInstance()->getDailyEventTimeTable(timeTableOfDay(day, timeTable, midnight));
      for (size_t row = 0; row < slots.size(); ++row) {
        if (!all && fieldOf(slots[row], "SUB_ID").asInt() == 1) {
          continue;
        }
        engine::LocalDate start = engine::Clock::localDate(now);
        start.hour = fieldOf(slots[row], "START_HOUR").asInt();
        start.minute = fieldOf(slots[row], "START_MINUTE").asInt();
        // The day can run past the end of the month, such as 30 + 4 = 34, so fromLocalDate has to
        // accept such dates.
        start.day += day;
        const int64_t delay = engine::Clock::fromLocalDate(start) - now;
        if (delay > 0) {
          // Day 2, row 3 gives 300 + 20 + 3 = 323. Skipped rows still count, so a slot has the
          // same id with either flag. A table of more than ten rows would run into the next day's
          // ids.
          schedule(engine::formatText(kEventStarted, title.c_str()), delay, kDailyReminderId + 10 * day + static_cast<int>(row));
        }
      }
    }
  }
}
