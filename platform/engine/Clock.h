// The one seam for wall-clock time and the time zone, so tests can set both.
// Local-time conversions use the process time zone (TZ), which setTimeZone changes.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

// A local calendar date and clock time (month 1 to 12); fields may overflow as with mktime.
// Every conversion from one reads it by the zone's own daylight-saving rule, so a local day
// starts at the local midnight in every zone, summer or winter.
struct LocalDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  // Unix seconds now: the real time, or the time a test fixed.
  static int64_t now();
  // Unix time with sub-second precision.
  static double nowPrecise();
  // Seconds of a monotonic clock, for measuring intervals and stamping input and sound; a
  // fixed clock gives its fixed time here too, so tests move both together.
  static double steady();
  // Fixes the clock at a Unix time (tests); advance moves a fixed clock on.
  static void fix(double unixSeconds);
  static void advance(double seconds);
  // Back to the running clock.
  static void release();
  static bool isFixed();
  // The wall clock runs on from that instant, so a test's calendar day is the same whenever
  // it runs; fix and release work over it. steady is left as it is.
  static void runFrom(double unixSeconds);
  // Back to the real time: nothing fixed, nothing shifted.
  static void reset();

  // Sets TZ for the process ("Asia/Tokyo"); an empty name restores the original zone.
  static void setTimeZone(const std::string& zoneName);

  // Broken-down local time of a Unix time.
  static std::tm localTime(int64_t unixSeconds);
  static LocalDate localDate(int64_t unixSeconds);
  static int64_t fromLocalDate(const LocalDate& date);
  // The local midnight that starts the calendar day of a Unix time.
  static int64_t localDayStart(int64_t unixSeconds);
  // Seconds east of UTC at that instant.
  static long utcOffset(int64_t unixSeconds);

 private:
  struct State {
    std::optional<double> fixed;
    double shift = 0;
  };
  static State& state();
  // The fixed time, else the real clock's seconds (moved by the shift when shifted).
  template <typename RealClock>
  static double fixedOr(bool shifted);
};

}  // namespace engine
