#include <gtest/gtest.h>

#include <atomic>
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
  drained += engine::MainThread::drain();
  EXPECT_EQ(drained, kWorkers * kPostsEach);
  EXPECT_EQ(offMain.load(), 0);
  ASSERT_EQ(runs.size(), static_cast<size_t>(kWorkers * kPostsEach));
  for (const auto& [id, count] : runs) EXPECT_EQ(count, 1) << id;
}
