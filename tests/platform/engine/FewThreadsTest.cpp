#include "engine/FewThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using engine::onFewThreads;

namespace {

constexpr size_t kCalls = 300;

// How many times each job of one call ran.
std::vector<int> runsOfEachJob(size_t count) {
  std::vector<std::atomic<int>> runs(count);
  onFewThreads(count, [&](size_t at) { ++runs[at]; });
  return std::vector<int>(runs.begin(), runs.end());
}

}  // namespace

// Helpers kept from one call come late to the next: every job still runs once, and the call
// returns only when the last has ended.
TEST(FewThreads, every_job_runs_once_and_has_ended_when_the_call_returns) {
  for (size_t call = 0; call < kCalls; ++call) {
    const size_t count = call % 9;
    ASSERT_EQ(runsOfEachJob(count), std::vector<int>(count, 1)) << "call " << call;
  }
  std::atomic<int> ended{0};
  onFewThreads(engine::kFewThreads, [&](size_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++ended;
  });
  EXPECT_EQ(ended, static_cast<int>(engine::kFewThreads));
}

// Calls from several threads at once, and calls from within a job, share the helpers.
TEST(FewThreads, calls_at_once_and_calls_within_a_job_all_finish) {
  std::atomic<int> inner{0};
  std::vector<std::thread> callers;
  for (int caller = 0; caller < 3; ++caller) {
    callers.emplace_back([&] {
      for (size_t call = 0; call < kCalls / 10; ++call) {
        onFewThreads(4, [&](size_t) { onFewThreads(3, [&](size_t) { ++inner; }); });
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(inner, 3 * static_cast<int>(kCalls / 10) * 4 * 3);
}
