/*
 * Derives local-calendar boundaries through engine::Clock and compares times after cutting both to
 * the same one.
 */
#include "data/user/UserTime.h"

#include <ctime>

#include "engine/Clock.h"

namespace usertime {

int64_t now() { return engine::Clock::now(); }

std::string nowText() { return std::to_string(now()); }

int64_t localHourOfDay(int64_t t, int hour) {
  const engine::LocalDate today = engine::Clock::localDate(t);
  // Built from the calendar date, as hours added to midnight would be off on a day of clock
  // change.
  return engine::Clock::fromLocalDate({today.year, today.month, today.day, hour});
}

int64_t localMidnight(int64_t t) { return engine::Clock::localDayStart(t); }

int64_t localMonthStart(int64_t t) {
  const engine::LocalDate today = engine::Clock::localDate(t);
  return engine::Clock::fromLocalDate({today.year, today.month, 1});
}

// By day, 23:59 against 00:01 the next day gives 1; by month, 3 May against 20 May gives 0.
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
