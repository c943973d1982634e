#include "engine/FewThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// One call's jobs, shared with the helpers that come to it.
struct Call {
  Call(size_t count, const std::function<void(size_t)>& job) : count(count), job(job) {}
  const size_t count;
  const std::function<void(size_t)>& job;
  std::atomic<size_t> next{0};
  std::atomic<size_t> ended{0};

  void work() {
    for (size_t at = next++; at < count; at = next++) {
      job(at);
      if (++ended == count) ended.notify_all();
    }
  }
  void waitForTheTaken() {
    for (size_t seen = ended; seen < count; seen = ended) ended.wait(seen);
  }
};

// Helpers kept from call to call. One that comes late finds the jobs taken and leaves the
// call alone, so a caller on a busy machine never waits for a thread to be started or to
// be given a core: only for jobs a helper has begun.
class Helpers {
 public:
  void offer(const std::shared_ptr<Call>& call) {
    {
      std::lock_guard lock(mutex_);
      startUpTo(std::min(kFewThreads, call->count) - 1);
      calls_.push_back(call);
    }
    ready_.notify_all();
  }
  void withdraw(const std::shared_ptr<Call>& call) {
    std::lock_guard lock(mutex_);
    std::erase(calls_, call);
  }

 private:
  void startUpTo(size_t helpers) {
    try {
      for (size_t started = threads_; started < helpers; ++started, ++threads_) std::thread([this] { serve(); }).detach();
    } catch (const std::system_error&) {
    }
  }
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return !calls_.empty(); });
      const std::shared_ptr<Call> call = calls_.front();
      lock.unlock();
      call->work();
      lock.lock();
      std::erase(calls_, call);
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::shared_ptr<Call>> calls_;
  size_t threads_ = 0;
};

// Never destroyed: its threads wait on it until the process ends.
Helpers& helpers() {
  static Helpers* kept = new Helpers;
  return *kept;
}

}  // namespace

void onFewThreads(size_t count, const std::function<void(size_t)>& job) {
  const auto call = std::make_shared<Call>(count, job);
  if (count > 1) helpers().offer(call);
  call->work();
  call->waitForTheTaken();
  if (count > 1) helpers().withdraw(call);
}

}  // namespace engine
