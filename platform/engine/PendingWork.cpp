/*
 * Keeps one deadline per held ticket in a registry shared by all threads. A ticket adds its entry
 * when made, moves it with renew and erases it with end, each under the mutex. A ticket's own id_
 * has no lock, so two threads must not use one ticket at once.
 */
#include "engine/PendingWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

namespace engine {
namespace {

using TimePoint = std::chrono::steady_clock::time_point;

struct Registry {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<uint64_t, TimePoint> deadlines;
  // Starts at 1, as 0 marks a ticket that holds nothing.
  uint64_t nextId = 1;
};

// Never destroyed: the HTTP client's worker may end a ticket while statics are torn down.
Registry& registry() {
  static Registry* instance = new Registry();
  return *instance;
}

std::atomic<bool> framesWaitForWork{false};

}  // namespace

void PendingWork::setFramesWait(bool wait) { framesWaitForWork = wait; }

bool PendingWork::framesWait() { return framesWaitForWork; }

PendingWork::Ticket::Ticket(Duration limit) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  id_ = r.nextId++;
  r.deadlines[id_] = std::chrono::steady_clock::now() + limit;
}

PendingWork::Ticket& PendingWork::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    // The old entry goes first; once its id is overwritten, nothing could erase it.
    end();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void PendingWork::Ticket::renew(Duration limit) {
  if (id_ == 0) return;
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  r.deadlines[id_] = std::chrono::steady_clock::now() + limit;
}

void PendingWork::Ticket::end() {
  if (id_ == 0) return;
  Registry& r = registry();
  {
    const std::lock_guard lock(r.mutex);
    r.deadlines.erase(id_);
  }
  id_ = 0;
  // Notified after the lock is dropped, so a woken waiter need not block on it.
  r.changed.notify_all();
}

void PendingWork::waitForAll() {
  Registry& r = registry();
  std::unique_lock lock(r.mutex);
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    TimePoint latest = now;
    // With deadlines 2 and 5 seconds away it sleeps towards the later one, and if that ticket ends
    // early it wakes and waits for the other.
    for (const auto& [id, deadline] : r.deadlines) latest = std::max(latest, deadline);
    if (latest <= now) return;
    // Renewals move a deadline on, so look again whenever a ticket changes.
    r.changed.wait_until(lock, latest);
  }
}

int PendingWork::outstanding() {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  return static_cast<int>(r.deadlines.size());
}

}  // namespace engine
