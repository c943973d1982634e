#include "data/user/UserTime.h"

#include <ctime>

#include "engine/Clock.h"

namespace usertime {

int64_t now() { return engine::Clock::now(); }

std::string nowText() { return std::to_string(now()); }

int64_t localHourOfDay(int64_t t, int hour) {
  std::tm local = engine::Clock::localTime(t);
  local.tm_hour = hour;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = 0;
  return engine::Clock::fromLocalTime(local);
}

int64_t localMidnight(int64_t t) { return localHourOfDay(t, 0); }

int64_t localMonthStart(int64_t t) {
  std::tm local = engine::Clock::localTime(t);
  local.tm_mday = 1;
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = 0;
  return engine::Clock::fromLocalTime(local);
}

int compareDate(int64_t first, int64_t second, int mode) {
  if (mode == 0) {
    first = localMidnight(first);
    second = localMidnight(second);
  } else if (mode == 1) {
    first = localMonthStart(first);
    second = localMonthStart(second);
  }
  if (first == second) return 0;
  return first < second ? 1 : 2;
}

}  // namespace usertime
