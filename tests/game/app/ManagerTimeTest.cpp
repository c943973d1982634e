/*
 * Runs Manager's date, time-zone, rotation and stamina code under a fixed clock and a chosen zone,
 * so the results do not depend on the machine or the moment. Tokyo has no daylight saving and
 * serves as the plain case, while New York's 23-hour and 25-hour days expose arithmetic that
 * assumes 86400 seconds. Code that reads the current time needs the clock fixed first, whereas
 * conversions of a given time need just the zone. Tests that store settings also create a
 * temporary writable folder.
 */
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "core/HostActivity.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kTokyo = "Asia/Tokyo";
constexpr const char* kNewYork = "America/New_York";

// New York, 2026: clocks spring forward on 8 March at 02:00 and fall back on 1 November.
constexpr int64_t kNyMarch8Midnight = 1772946000;  // 00:00 EST
constexpr int64_t kNyMarch9Midnight = 1773028800;  // 00:00 EDT, 23 hours later
constexpr int64_t kNyNov1Midnight = 1793505600;    // 00:00 EDT
constexpr int64_t kNyNov2Midnight = 1793595600;    // 00:00 EST, 25 hours later
constexpr int64_t kTokyoNewYear9 = 1767225600;     // 2026-01-01 09:00 JST

class LocalTime : public ::testing::Test {
 protected:
  // Clock and zone are global, so both are undone after each test, even one that ended early on a
  // failed assertion. Otherwise later tests would run at a frozen time.
  ~LocalTime() override {
    engine::Clock::release();
    engine::Clock::setTimeZone("");
  }
  void at(const char* zone, int64_t unixTime) {
    engine::Clock::setTimeZone(zone);
    engine::Clock::fix(static_cast<double>(unixTime));
  }
};

}  // namespace

TEST_F(LocalTime, date_texts_follow_the_zone_and_its_daylight_saving) {
  struct Case {
    const char* zone;
    int64_t time;
    int style;
    const char* expected;
  };
  // In March, New York goes from 01:59:59 to 03:00:00 within one second. In November, one and two
  // hours after midnight both read 01:00:00, because that hour occurs twice.
  const Case cases[] = {
      {kTokyo, kTokyoNewYear9, 0, "2026-01-01 09:00:00"},
      {kTokyo, kTokyoNewYear9, 1, "2026年1月1日"},
      {kNewYork, kTokyoNewYear9, 0, "2025-12-31 19:00:00"},
      {kNewYork, kTokyoNewYear9, 1, "2025年12月31日"},
      {kNewYork, 1772953199, 0, "2026-03-08 01:59:59"},
      {kNewYork, 1772953200, 0, "2026-03-08 03:00:00"},
      {kNewYork, kNyNov1Midnight + 3600, 0, "2026-11-01 01:00:00"},
      {kNewYork, kNyNov1Midnight + 7200, 0, "2026-11-01 01:00:00"},
  };
  for (const Case& c : cases) {
    engine::Clock::setTimeZone(c.zone);
    EXPECT_EQ(Manager::getTimeString(c.time, c.style), c.expected) << c.zone << " " << c.time;
  }
}

TEST_F(LocalTime, time_stamps_read_local_time_on_both_sides_of_a_change) {
  struct Case {
    const char* zone;
    const char* text;
    int64_t expected;
  };
  // Fields are read by position, so the separators may differ. The noons on 7 and 9 March are 47
  // hours apart, not 48, which a single offset for both sides of the change would miss.
  const Case cases[] = {
      {kTokyo, "2026-01-01 09:00:00", kTokyoNewYear9},
      {kTokyo, "2026/01/01T09-00-00", kTokyoNewYear9},
      {kNewYork, "2026-03-07 12:00:00", 1772902800},
      {kNewYork, "2026-03-09 12:00:00", 1773072000},
      {kNewYork, "2026-07-01 12:00:00", 1782921600},
      {kNewYork, "2026-03-08 03:00:00", 1772953200},
  };
  for (const Case& c : cases) {
    engine::Clock::setTimeZone(c.zone);
    EXPECT_EQ(Manager::getTimeStamp(c.text), c.expected) << c.zone << " " << c.text;
    // Converts the stamp back and compares the clock part, which starts at character 11. The
    // expected text is rebuilt with colons because one input uses dashes.
    EXPECT_EQ(Manager::getTimeString(Manager::getTimeStamp(c.text), 0).substr(11), std::string(c.text).substr(11, 2) + ":" +
                                                                                     std::string(c.text).substr(14, 2) + ":" +
                                                                                     std::string(c.text).substr(17, 2));
  }
}

TEST_F(LocalTime, days_start_at_local_midnight_even_on_short_and_long_days) {
  engine::Clock::setTimeZone(kNewYork);
  // The last second of the 23-hour day still belongs to 8 March, and the next second starts 9
  // March. The same pair follows for the 25-hour day.
  EXPECT_EQ(Manager::getLocalDayStart(kNyMarch8Midnight + 23 * 3600 - 1), kNyMarch8Midnight);
  EXPECT_EQ(Manager::getLocalDayStart(kNyMarch9Midnight), kNyMarch9Midnight);
  EXPECT_EQ(Manager::getLocalDayStart(kNyNov1Midnight + 25 * 3600 - 1), kNyNov1Midnight);
  EXPECT_EQ(Manager::getLocalDayStart(kNyNov2Midnight), kNyNov2Midnight);
}

// The store's day arithmetic and the screens' use one rule: in summer time too a day starts
// at local midnight, not at 01:00.
TEST_F(LocalTime, every_local_day_starts_at_midnight_in_summer_time_too) {
  engine::Clock::setTimeZone(kNewYork);
  const int64_t noon = 1782921600;  // 2026-07-01 12:00 EDT
  const int64_t midnight = noon - 12 * 3600;
  EXPECT_EQ(Manager::getLocalDayStart(noon), midnight);
  EXPECT_EQ(usertime::localMidnight(noon), midnight);
  EXPECT_EQ(usertime::localHourOfDay(noon, 6), midnight + 6 * 3600);
  // The day is the first of July, so the start of the month is the same midnight.
  EXPECT_EQ(usertime::localMonthStart(noon), midnight);
  // Compares 00:30 with 23:30 the evening before. If days began at 01:00, both would fall on 30
  // June and the result would be 0 instead of 2.
  EXPECT_EQ(usertime::compareDate(midnight + 1800, midnight - 1800, 0), 2);
  EXPECT_EQ(Manager::getTimeStamp("2026-07-01 00:00:00"), midnight);
}

TEST_F(LocalTime, compare_date_by_day_month_or_instant) {
  struct Case {
    const char* zone;
    int64_t a, b;
    int mode;
    int expected;
  };
  const int64_t tokyoJan1Midnight = kTokyoNewYear9 - 9 * 3600;
  // Mode 0 compares days, mode 1 months and mode 2 exact instants. The result is 0 for equal, 1
  // when the first is earlier and 2 when it is later. Two minutes around the midnight after 1
  // January thus give 1 by day but 0 by month.
  const Case cases[] = {
      {kTokyo, tokyoJan1Midnight + 86400 - 60, tokyoJan1Midnight + 86400 + 60, 0, 1},
      {kTokyo, tokyoJan1Midnight + 86400 - 60, tokyoJan1Midnight + 86400 + 60, 1, 0},
      {kTokyo, tokyoJan1Midnight + 86400 + 60, tokyoJan1Midnight + 86400 - 60, 0, 2},
      {kTokyo, tokyoJan1Midnight - 60, tokyoJan1Midnight + 60, 1, 1},
      {kTokyo, tokyoJan1Midnight + 60, tokyoJan1Midnight + 120, 2, 1},
      {kTokyo, tokyoJan1Midnight, tokyoJan1Midnight, 2, 0},
      // The first and the last minute of the 23-hour and of the 25-hour day.
      {kNewYork, kNyMarch8Midnight + 60, kNyMarch9Midnight - 60, 0, 0},
      {kNewYork, kNyMarch9Midnight - 60, kNyMarch9Midnight + 60, 0, 1},
      {kNewYork, kNyNov1Midnight + 60, kNyNov2Midnight - 60, 0, 0},
      {kNewYork, kNyNov2Midnight + 60, kNyNov2Midnight - 60, 0, 2},
      {kNewYork, kNyNov1Midnight - 60, kNyNov1Midnight + 60, 1, 1},
  };
  for (const Case& c : cases) {
    engine::Clock::setTimeZone(c.zone);
    EXPECT_EQ(Manager::compareDate(c.a, c.b, c.mode), c.expected) << c.zone << " " << c.a << " " << c.b;
  }
}

TEST(TimeZoneText, offsets_as_sign_hours_and_minutes) {
  // The remainder is written as minutes, not as a fraction of an hour: 19800 seconds is 5.5 hours
  // and gives "+0530". The sign stands apart, so -12600 gives "-0330".
  const std::pair<long, const char*> cases[] = {{32400, "+0900"}, {3600, "+0100"}, {-18000, "-0500"},
                                                {19800, "+0530"}, {0, "+0000"},    {-12600, "-0330"}};
  for (const auto& [offset, expected] : cases) {
    EXPECT_EQ(Manager::getTimeZoneFormat(offset), expected) << offset;
  }
}

TEST_F(LocalTime, the_stored_time_zone_is_the_offset_now) {
  WritableDirFixture dir;
  const std::tuple<const char*, int64_t, const char*, int> cases[] = {
      {kTokyo, kTokyoNewYear9, "+0900", 32400},
      {kNewYork, kNyMarch8Midnight, "-0500", -18000},
      {kNewYork, kNyMarch9Midnight, "-0400", -14400},
  };
  for (const auto& [zone, time, text, seconds] : cases) {
    // The clock must be set before the call, because the offset depends on the date: New York
    // stores -0500 at one midnight and -0400 at the next.
    at(zone, time);
    Manager::setTimeZone();
    EXPECT_EQ(AppData::getString("timeZone"), text);
    EXPECT_EQ(AppData::getDouble("gmtoff"), seconds);
  }
}

TEST_F(LocalTime, day_parts_change_at_six_seventeen_and_twenty) {
  const int64_t midnight = kTokyoNewYear9 - 9 * 3600;
  // Minutes since midnight, on both sides of each limit. Part 3 wraps round midnight, from 20:00
  // to 05:59.
  const std::pair<int, int> cases[] = {{0, 3},           {6 * 60 - 1, 3},  {6 * 60, 1},  {17 * 60 - 1, 1},
                                       {17 * 60, 2},     {20 * 60 - 1, 2}, {20 * 60, 3}, {24 * 60 - 1, 3}};
  for (const auto& [minute, part] : cases) {
    at(kTokyo, midnight + minute * 60);
    EXPECT_EQ(Manager::getDayTimePart(), part) << minute;
  }
}

TEST_F(LocalTime, the_daily_rotation_moves_by_one_at_each_local_midnight) {
  for (const char* zone : {kTokyo, kNewYork}) {
    engine::Clock::setTimeZone(zone);
    int64_t midnight = Manager::getTimeStamp("2026-03-05 00:00:00");
    at(zone, midnight);
    int previous = Manager::getDailyEventBaseId(2);
    // Ten days from 5 March carry New York over its change on 8 March and take the cycle of five
    // round twice.
    for (int day = 0; day < 10; ++day) {
      // Thirty hours on is always inside the next day here, at 06:00 or 07:00, and the day start
      // brings it back to midnight. Adding 24 hours would give 01:00 after the 23-hour day.
      const int64_t next = Manager::getLocalDayStart(midnight + 30 * 3600);
      at(zone, next - 1);
      EXPECT_EQ(Manager::getDailyEventBaseId(2), previous) << zone << " day " << day;
      at(zone, next);
      const int current = Manager::getDailyEventBaseId(2);
      EXPECT_EQ(current, previous % 5 + 1) << zone << " day " << day;
      EXPECT_GE(current, 1);
      EXPECT_LE(current, 5);
      previous = current;
      midnight = next;
    }
  }
}

TEST_F(LocalTime, stamina_regenerates_one_point_per_whole_step) {
  struct Case {
    int stamina, max;
    double elapsed;
    int expectedStamina;
    double expectedShift;  // of the stamina-up time; NAN: moved to now
    bool changed;
  };
  // One point takes 360 seconds. After 1000 seconds two points are due, the time moves on by 720
  // and the other 280 seconds stay credited. At or above the maximum the time moves to now, so no
  // credit builds up, yet the call returns false. A start time in the future, the negative row,
  // changes nothing.
  const Case cases[] = {
      {5, 10, 1000, 7, 720, true},  {5, 10, 359, 5, 0, false},     {5, 10, 360, 6, 360, true},
      {9, 10, 1000, 10, 720, true}, {10, 10, 5000, 10, 5000, false}, {12, 10, 100, 12, 100, false},
      {5, 10, -700, 5, 0, false},
  };
  const int64_t now = kTokyoNewYear9;
  for (const Case& c : cases) {
    at(kTokyo, now);
    int stamina = c.stamina;
    double upTime = static_cast<double>(now) - c.elapsed;
    const double start = upTime;
    EXPECT_EQ(Manager::regenerateStamina(stamina, c.max, upTime), c.changed) << c.stamina << " " << c.elapsed;
    EXPECT_EQ(stamina, c.expectedStamina) << c.stamina << " " << c.elapsed;
    EXPECT_DOUBLE_EQ(upTime - start, c.expectedShift) << c.stamina << " " << c.elapsed;
  }
}

TEST_F(LocalTime, the_players_stamina_regenerates_up_to_now) {
  WritableDirFixture dir;
  at(kTokyo, kTokyoNewYear9);
  DataUser& user = *DataUser::getInstance();
  user.userStamina = 5;
  user.userStaminaMax = 10;
  user.systemStaminaUpTime = static_cast<double>(kTokyoNewYear9 - 1000);
  Manager::updateUserStamina();
  EXPECT_EQ(user.userStamina, 7);
  EXPECT_DOUBLE_EQ(user.systemStaminaUpTime, static_cast<double>(kTokyoNewYear9 - 280));
  user.userStamina = 10;
  Manager::updateUserStamina();
  EXPECT_DOUBLE_EQ(user.systemStaminaUpTime, static_cast<double>(kTokyoNewYear9));
  // DataUser is a shared instance, so the values are cleared for the tests that follow.
  user.userStamina = user.userStaminaMax = 0;
  user.systemStaminaUpTime = 0;
}

TEST(TutorialAnalytics, a_step_is_reported_once_then_as_a_retry) {
  WritableDirFixture dir;
  HostActivity::getInstance().reset();
  Manager::tutorialGA("id_3");
  // The first call stores true under the step's name, which turns this second one into a retry.
  Manager::tutorialGA("id_3");
  const auto record = HostActivity::getInstance().record();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0], (HostCommand{"nativeLaunch", "onGA", "Vivlune", "endTutorial", "id_3", 1, 0, 0}));
  EXPECT_EQ(record[1], (HostCommand{"nativeLaunch", "onGA", "Vivlune", "endTutorialRetry", "id_3", 1, 0, 0}));
  EXPECT_TRUE(AppData::getBool("id_3"));
  HostActivity::getInstance().reset();
}
