/*
 * Keeps a map of delayed notifications and shows them from a thread of its own. The calling
 * threads only edit the map or set the stop flag under the mutex, then signal the condition
 * variable. The timer thread wakes, picks the earliest entry again, and either sleeps until it is
 * due or takes it out and shows it.
 */
#include "engine/LocalNotifications.h"

#include <libnotify/notify.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {
constexpr const char* kApplicationName = "vivlune";
}

// The thread starts in the initialiser list. It is declared last in the class, so the mutex, map
// and flag that run() uses exist before it.
LocalNotifications::LocalNotifications(Show show) : show_(std::move(show)), thread_([this] { run(); }) {}

// Entries still waiting are dropped unshown, and the join waits for a notification that is just
// being shown.
LocalNotifications::~LocalNotifications() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void LocalNotifications::schedule(int id, const std::string& title, const std::string& body,
                                  std::chrono::milliseconds delay) {
  {
    const std::lock_guard lock(mutex_);
    waiting_[id] = {std::chrono::steady_clock::now() + delay, title, body};
  }
  // Wakes the timer because the new entry may be the earliest: with one due in 500 ms, another
  // added for 200 ms must shorten the sleep.
  changed_.notify_all();
}

void LocalNotifications::cancelAll() {
  {
    const std::lock_guard lock(mutex_);
    waiting_.clear();
  }
  changed_.notify_all();
}

// An entry being shown has already left the map and no longer counts.
size_t LocalNotifications::pending() const {
  const std::lock_guard lock(mutex_);
  return waiting_.size();
}

void LocalNotifications::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const auto next = std::min_element(waiting_.begin(), waiting_.end(),
                                       [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    if (next == waiting_.end()) {
      changed_.wait(lock);
      continue;
    }
    const auto due = next->second.due;
    if (due > std::chrono::steady_clock::now()) {
      // A copy: the entry may be cancelled while the lock is released. Woken early by a change
      // or a stop, the loop looks again.
      changed_.wait_until(lock, due);
      continue;
    }
    // The id and texts are copied before erase() invalidates the iterator.
    const int id = next->first;
    const Waiting shown = next->second;
    waiting_.erase(next);
    // Shown outside the lock: the service may take its time.
    lock.unlock();
    const bool done = show_ && show_(shown.title, shown.body);
    if (!done) log("notification %d not shown (no notification service): %s", id, shown.body.c_str());
    // Taken again before the loop reads the stop flag and the map.
    lock.lock();
  }
}

bool LocalNotifications::showOnDesktop(const std::string& title, const std::string& body) {
  if (!notify_is_initted() && !notify_init(kApplicationName)) return false;
  NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
  GError* error = nullptr;
  const bool shown = notify_notification_show(notification, &error);
  if (error) g_error_free(error);
  g_object_unref(G_OBJECT(notification));
  return shown;
}

}  // namespace engine
