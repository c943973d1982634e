/*
 * Posts tasks to the main-thread queue from other threads and counts how they run. The test thread
 * first adopts the main-thread role, then drains the queue while the workers are still filling it.
 * A death test covers the end of the program, where a detached thread goes on posting during exit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/MainThread.h"

TEST(MainThread, posts_from_eight_workers_run_once_each_on_the_main_thread) {
  engine::MainThread::adoptCurrentThread();
  constexpr int kWorkers = 8;
  constexpr int kPostsEach = 500;
  std::map<int, int> runs;
  std::atomic<int> offMain{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kPostsEach; ++i) {
        // Ids do not overlap between workers: post 3 of worker 2 is 2 * 500 + 3 = 1003. A task run
        // twice thus shows as a count of 2, and a lost one as a missing id.
        engine::MainThread::post([&, id = w * kPostsEach + i] {
          if (!engine::MainThread::isMainThread()) ++offMain;
          ++runs[id];
        });
      }
    });
  }
  int drained = 0;
  while (drained < kWorkers * kPostsEach) {
    drained += engine::MainThread::drain();
  }
  for (auto& worker : workers) worker.join();
  // After the joins nothing more can be posted, so this last drain would push the total above 4000
  // if a task had been queued twice.
  drained += engine::MainThread::drain();
  EXPECT_EQ(drained, kWorkers * kPostsEach);
  EXPECT_EQ(offMain.load(), 0);
  ASSERT_EQ(runs.size(), static_cast<size_t>(kWorkers * kPostsEach));
  for (const auto& [id, count] : runs) EXPECT_EQ(count, 1) << id;
}

// The HTTP worker is never joined at exit: it may still post while the program's statics are
// destroyed, so the queue must outlive them.
TEST(MainThreadDeathTest, a_worker_posting_through_the_end_of_the_program_finds_the_queue) {
  // The threadsafe style starts the child as a fresh run of the test program instead of continuing
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::thread([] {
          for (;;) {
            engine::MainThread::post([] {});
            std::this_thread::yield();
          }
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
