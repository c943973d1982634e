/*
 * Checks that the clock can be started from a chosen instant, held at a fixed time, released and
 * reset, while the monotonic clock stays unshifted.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::Clock;

class ClockTest : public ::testing::Test {
 protected:
  // The clock's state is shared by the whole process, so a shift left behind would reach later
  // tests.
  void TearDown() override { Clock::reset(); }
};

TEST_F(ClockTest, a_clock_run_from_an_instant_goes_on_from_it_under_fixed_times_until_reset) {
  constexpr double kSunday = 1798372800;  // 2026-12-27 12:00 UTC
  Clock::runFrom(kSunday);
  const double steadyBefore = Clock::steady();
  EXPECT_NEAR(Clock::nowPrecise(), kSunday, 1.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GT(Clock::nowPrecise(), kSunday) << "the shifted clock runs";
  EXPECT_LT(Clock::steady() - steadyBefore, 60.0) << "the monotonic clock is not shifted";

  Clock::fix(kSunday + 86400);
  EXPECT_EQ(Clock::now(), static_cast<int64_t>(kSunday) + 86400);
  Clock::release();
  // The fixed time was a full day ahead, so even a tolerance of 60 s tells the two apart.
  EXPECT_NEAR(Clock::nowPrecise(), kSunday, 60.0) << "release goes back to the shifted clock";

  Clock::reset();
  const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(Clock::nowPrecise(), real, 1.0);
}

}  // namespace
