// The one seam for wall-clock time and the time zone, so tests can set both.
// Local-time conversions use the process time zone (TZ), which setTimeZone changes.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

// A local calendar date and clock time (month 1 to 12); fields may overflow as with mktime.
struct LocalDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// How a local calendar time is read: always as standard time, or as the zone rules say.
enum class DaylightSaving { standard, zoneRules };

class Clock {
 public:
  // Unix seconds now: the real time, or the time a test fixed.
  static int64_t now();
  // Unix time with sub-second precision.
  static double nowPrecise();
  // Fixes the clock at a Unix time (tests); advance moves a fixed clock on.
  static void fix(double unixSeconds);
  static void advance(double seconds);
  // Back to the real clock.
  static void release();
  static bool isFixed();

  // Sets TZ for the process ("Asia/Tokyo"); an empty name restores the original zone.
  static void setTimeZone(const std::string& zoneName);

  // Broken-down local time of a Unix time.
  static std::tm localTime(int64_t unixSeconds);
  // Unix time of a local broken-down time (mktime rules: fields may overflow; tm_isdst honoured).
  static int64_t fromLocalTime(std::tm local);
  static int64_t fromLocalDate(const LocalDate& date, DaylightSaving daylightSaving);
  // Seconds east of UTC at that instant.
  static long utcOffset(int64_t unixSeconds);

 private:
  static std::optional<double>& fixedTime();
};

}  // namespace engine
