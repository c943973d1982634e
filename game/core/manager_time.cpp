// Manager: dates, the device time zone, the daily rotation, stamina and tutorial analytics.
// Every time comes from engine::Clock, which reads local times by the zone's own rules.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "engine/Clock.h"
#include "engine/TextFormat.h"

namespace {

constexpr int kDailyEventKinds = 5;
constexpr double kSecondsPerDay = 86400.0;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr const char* kTimeZoneKey = "timeZone";
constexpr const char* kUtcOffsetKey = "gmtoff";

int64_t localMonthStart(int64_t unixTime) {
  const engine::LocalDate today = engine::Clock::localDate(unixTime);
  return engine::Clock::fromLocalDate({today.year, today.month, 1});
}

int fieldAt(const std::string& text, size_t position, size_t length) {
  // The position is checked because substr throws beyond the end. A missing field reads as 0.
  return position < text.size() ? leadingInt(text.substr(position, length)) : 0;
}

// The result is a code, not a sign: 0 for equal, 1 when a is the earlier, 2 when a is the later.
int compareValues(int64_t a, int64_t b) {
  if (a == b) return 0;
  return a < b ? 1 : 2;
}

}  // namespace

int64_t Manager::getLocalDayStart(int64_t unixTime) { return engine::Clock::localDayStart(unixTime); }

std::string Manager::getTimeString(int64_t unixTime, int style) {
  const std::tm local = engine::Clock::localTime(unixTime);
  const int year = local.tm_year + 1900;
  const int month = local.tm_mon + 1;
  if (style == 1) {
    return engine::formatText("%d年%d月%d日", year, month, local.tm_mday);
  }
  return engine::formatText("%d-%02d-%02d %02d:%02d:%02d", year, month, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec);
}

// Reads fields by fixed position, in the layout getTimeString writes by default; the separators
// are not checked. A text with the date alone gives hour, minute and second 0.
int64_t Manager::getTimeStamp(const std::string& text) {
  return engine::Clock::fromLocalDate({fieldAt(text, 0, 4), fieldAt(text, 5, 2), fieldAt(text, 8, 2), fieldAt(text, 11, 2),
                        fieldAt(text, 14, 2), fieldAt(text, 17, 2)});
}

// Mode 0 compares local days and mode 1 local months by bringing both times to the start of their
// period, so two times on the same day are equal in mode 0. Other modes compare to the second.
int Manager::compareDate(int64_t a, int64_t b, int mode) {
  switch (mode) {
    case 0:
      return compareValues(getLocalDayStart(a), getLocalDayStart(b));
    case 1:
      return compareValues(localMonthStart(a), localMonthStart(b));
    default:
      return compareValues(a, b);
  }
}

std::string Manager::getTimeZoneFormat(long utcOffsetSeconds) {
  // The sign is set aside so that the parts stay positive: -19800 gives 5 hours and 30 minutes,
  // hence "-0530".
  const long magnitude = std::labs(utcOffsetSeconds);
  const int hours = static_cast<int>(magnitude / kSecondsPerHour);
  const int minutes = static_cast<int>((magnitude - static_cast<long>(kSecondsPerHour) * hours) / kSecondsPerMinute);
  return engine::formatText(utcOffsetSeconds >= 0 ? "+%02d%02d" : "-%02d%02d", hours, minutes);
}

void Manager::setTimeZone() {
  // The offset is the one in force now, so it changes with daylight saving time. Both entries come
  // from this single reading and therefore agree.
  const long offset = engine::Clock::utcOffset(engine::Clock::now());
  AppData::setString(kTimeZoneKey, getTimeZoneFormat(offset));
  AppData::setDouble(kUtcOffsetKey, static_cast<double>(offset));
}

int Manager::getDayTimePart() {
  const int hour = engine::Clock::localTime(engine::Clock::now()).tm_hour;
  // Hours count whole: 16:59 is still part 1, 19:59 still part 2, and 20:00 to 5:59 is part 3.
  if (hour >= 6 && hour <= 16) return 1;
  if (hour >= 17 && hour <= 19) return 2;
  return 3;
}

int Manager::getDailyEventBaseId(int id) {
  const int64_t midnight = getLocalDayStart(engine::Clock::now());
  // Single precision on purpose: every device must land on the same rotation.
  const double days = std::floor(static_cast<double>(static_cast<float>(midnight + 1)) / kSecondsPerDay);
  // Moves on by one a day and returns 1 to 5 for ids from 0 up: id 3 on day 19999 gives 20002 % 5
  // + 1 = 3.
  return static_cast<int>((id + static_cast<int64_t>(days)) % kDailyEventKinds) + 1;
}

bool Manager::regenerateStamina(int& stamina, int staminaMax, double& staminaUpTime) {
  const double now = static_cast<double>(engine::Clock::now());
  if (stamina >= staminaMax) {
    // While full, the start of the count moves along with the clock, so no time is saved up for
    // later.
    staminaUpTime = now;
    return false;
  }
  const double elapsed = now - staminaUpTime;
  double steps = std::floor(elapsed / kStaminaStepSeconds);
  // The time of the last whole step, so that the part of a step already waited is kept. With a
  // step of 300 and 700 seconds elapsed, two steps are due and this is 100 seconds ago.
  const double lastStep = now - (elapsed - steps * kStaminaStepSeconds);
  bool added = false;
  // A clock set back makes steps negative, and nothing is added.
  for (; steps > 0 && stamina < staminaMax; --steps) {
    ++stamina;
    staminaUpTime = lastStep;
    added = true;
  }
  return added;
}

void Manager::tutorialGA(const std::string& step) {
  // The step name itself is the settings key, so it must not match the key of another setting.
  const bool reported = AppData::getBool(step);
  NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory,
                               reported ? "endTutorialRetry" : "endTutorial", step.c_str(), 1, 0, 0);
  if (!reported) {
    AppData::setBool(step, true);
  }
}
