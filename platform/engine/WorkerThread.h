// One job at a time off the main thread, its completion handed back to the main thread. The
// owner keeps the thread: destroying it waits for the running job and drops a completion that
// has not run yet, so neither ever reaches an owner that is gone.
#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace engine {

class WorkerThread {
 public:
  WorkerThread();
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // From the main thread. job runs on the worker (after the previous job has ended), then done
  // runs on the main thread.
  void run(std::function<void()> job, std::function<void()> done);

 private:
  struct Alive;
  std::shared_ptr<Alive> alive_;
  std::thread thread_;
};

}  // namespace engine
