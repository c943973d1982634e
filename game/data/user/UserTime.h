// Local-calendar helpers of the store, on the engine's clock (local times by the zone's rules).
#pragma once

#include <cstdint>
#include <string>

namespace usertime {

inline constexpr int64_t kSecondsPerDay = 86400;

int64_t now();
std::string nowText();
// Local midnight of t's calendar day.
int64_t localMidnight(int64_t t);
// hour:00:00 local time of t's calendar day.
int64_t localHourOfDay(int64_t t, int hour);
// The first day of t's month at 00:00 local time.
int64_t localMonthStart(int64_t t);
// 0 equal, 1 first earlier, 2 first later: by local day (mode 0), by local month (mode 1),
// or by the values themselves (any other mode).
int compareDate(int64_t first, int64_t second, int mode);

}  // namespace usertime
