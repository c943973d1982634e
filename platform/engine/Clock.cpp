/*
 * Gives wall and monotonic time that can be fixed or shifted, and converts between Unix and local
 * time in the process zone. Both time readings go through fixedOr, where a fixed time wins over
 * the real clock and the shift applies to wall time alone. One mutex guards the fixed time, the
 * shift and changes of TZ.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// The mutex isn't recursive, so code holding it must not call another Clock method that locks.
std::mutex& clockMutex() {
  static std::mutex mutex;
  return mutex;
}

// The zone the process started with, so setTimeZone("") can restore it.
struct OriginalZone {
  bool had = false;
  std::string value;
  OriginalZone() {
    if (const char* tz = std::getenv("TZ")) {
      had = true;
      value = tz;
    }
  }
};

OriginalZone& originalZone() {
  static OriginalZone zone;
  return zone;
}

}  // namespace

Clock::State& Clock::state() {
  static State clockState;
  return clockState;
}

// The cast drops the fraction: 1000.9 gives 1000.
int64_t Clock::now() { return static_cast<int64_t>(nowPrecise()); }

template <typename RealClock>
double Clock::fixedOr(bool shifted) {
  double shift = 0;
  {
    const std::lock_guard lock(clockMutex());
    if (state().fixed) {
      return *state().fixed;
    }
    if (shifted) shift = state().shift;
  }
  return std::chrono::duration<double>(RealClock::now().time_since_epoch()).count() + shift;
}

double Clock::nowPrecise() { return fixedOr<std::chrono::system_clock>(true); }

double Clock::steady() { return fixedOr<std::chrono::steady_clock>(false); }

void Clock::fix(double unixSeconds) {
  const std::lock_guard lock(clockMutex());
  state().fixed = unixSeconds;
}

void Clock::advance(double seconds) {
  const std::lock_guard lock(clockMutex());
  // Without a fixed time this does nothing; the running clock can't be pushed on.
  if (state().fixed) {
    *state().fixed += seconds;
  }
}

void Clock::release() {
  const std::lock_guard lock(clockMutex());
  state().fixed.reset();
}

bool Clock::isFixed() {
  const std::lock_guard lock(clockMutex());
  return state().fixed.has_value();
}

void Clock::runFrom(double unixSeconds) {
  const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::lock_guard lock(clockMutex());
  // The shift is taken from the unshifted clock, so repeated calls don't add up. If real time is
  // 1000 and the start is 400, the shift is -600, and five seconds later the clock reads 405.
  state().shift = unixSeconds - real;
}

void Clock::reset() {
  const std::lock_guard lock(clockMutex());
  state() = State{};
}

void Clock::setTimeZone(const std::string& zoneName) {
  const std::lock_guard lock(clockMutex());
  // Must come before any setenv: the first call captures TZ, and a later capture would record the
  // replaced zone.
  const OriginalZone& original = originalZone();
  if (!zoneName.empty()) {
    setenv("TZ", zoneName.c_str(), 1);
  } else if (original.had) {
    setenv("TZ", original.value.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // localtime_r isn't required to reread TZ by itself, so the change is applied here.
  tzset();
}

std::tm Clock::localTime(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm result{};
  localtime_r(&t, &result);
  return result;
}

LocalDate Clock::localDate(int64_t unixSeconds) {
  const std::tm local = localTime(unixSeconds);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t Clock::fromLocalDate(const LocalDate& date) {
  std::tm local{};
  local.tm_year = date.year - 1900;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = date.hour;
  local.tm_min = date.minute;
  local.tm_sec = date.second;
  // -1 lets mktime decide whether daylight saving applies on that date. mktime also normalizes
  // overflow, so 32 January becomes 1 February.
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

int64_t Clock::localDayStart(int64_t unixSeconds) {
  const LocalDate today = localDate(unixSeconds);
  // Rebuilding the date at hour 0 stays right on days that aren't 24 hours long. If clocks skip an
  // hour at 02:00, noon is 11 hours after midnight, and subtracting 12 would land on the day
  // before.
  return fromLocalDate({today.year, today.month, today.day});
}

long Clock::utcOffset(int64_t unixSeconds) { return localTime(unixSeconds).tm_gmtoff; }

}  // namespace engine
