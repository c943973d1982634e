#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/MainThread.h"
#include "engine/WorkerThread.h"
#include "support/MainThreadPump.h"

using engine::WorkerThread;

TEST(WorkerThread, jobs_run_off_the_main_thread_in_order_and_complete_on_it) {
  engine::MainThread::adoptCurrentThread();
  WorkerThread worker;
  std::vector<int> order;
  std::atomic<bool> jobOffMain{true};
  bool doneOnMain = true;
  for (int i = 0; i < 3; ++i) {
    worker.run([&] { jobOffMain = jobOffMain && !engine::MainThread::isMainThread(); },
               [&, i] {
                 doneOnMain = doneOnMain && engine::MainThread::isMainThread();
                 order.push_back(i);
               });
  }
  ASSERT_TRUE(pumpMainThreadUntil([&] { return order.size() == 3; }, std::chrono::seconds(10)));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(jobOffMain);
  EXPECT_TRUE(doneOnMain);
}

// What the unzip worker and the memorial update rely on: an owner that goes first is never
// reached by its job's completion, and its job is not cut off half-way.
TEST(WorkerThread, an_owner_gone_first_waits_for_its_job_and_drops_the_completion) {
  engine::MainThread::adoptCurrentThread();
  std::atomic<bool> finished{false};
  bool completed = false;
  {
    auto owner = std::make_unique<WorkerThread>();
    owner->run(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          finished = true;
        },
        [&] { completed = true; });
  }
  EXPECT_TRUE(finished);
  engine::MainThread::drain();
  EXPECT_FALSE(completed);
}
