// A lock that is fair to whoever has waited long. Whoever finds it free takes it, so that
// short steps follow each other without a thread switch in between; but once the first of
// its waiters has waited kPatience, the lock goes to it straight from the hand that lets it
// go. A request that works in steps, taking the lock for each, therefore holds up another
// request by at most one step and the patience, however many steps it takes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace devserver {

class TurnMutex {
 public:
  static constexpr std::chrono::microseconds kPatience{1000};

  void lock() {
    std::unique_lock guard(mutex_);
    if (!held_) {
      held_ = true;
      return;
    }
    Waiter me;
    me.since = std::chrono::steady_clock::now();
    waiters_.push_back(&me);
    me.turn.wait(guard, [this, &me] { return me.granted || (!held_ && waiters_.front() == &me); });
    if (!me.granted) {
      waiters_.pop_front();
      held_ = true;
    }
  }

  void unlock() {
    const std::lock_guard guard(mutex_);
    if (waiters_.empty()) {
      held_ = false;
      return;
    }
    Waiter* first = waiters_.front();
    if (std::chrono::steady_clock::now() - first->since >= kPatience) {
      // Handed over held: nobody can take it in between.
      waiters_.pop_front();
      first->granted = true;
    } else {
      held_ = false;
    }
    first->turn.notify_one();
  }

 private:
  struct Waiter {
    std::chrono::steady_clock::time_point since;
    std::condition_variable turn;
    bool granted = false;
  };
  std::mutex mutex_;
  std::deque<Waiter*> waiters_;
  bool held_ = false;
};

}  // namespace devserver
