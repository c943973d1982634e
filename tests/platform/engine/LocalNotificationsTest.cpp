/*
 * Schedules notifications with delays of milliseconds and records what the notifier hands to its
 * show callback. The callback returns whether the notification was shown, and a false answer must
 * end as a line in the log. Since delivery happens on another thread, the tests poll with a
 * deadline and guard what they collect with a mutex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/LocalNotifications.h"
#include "engine/Log.h"

using namespace std::chrono_literals;

namespace {

struct Shown {
  std::mutex mutex;
  std::vector<std::string> bodies;
  // Returns a copy made under the lock, so the caller can compare it while further bodies arrive.
  std::vector<std::string> all() {
    const std::lock_guard lock(mutex);
    return bodies;
  }
};

// Generous: the notifier's thread may wait long for a core on a loaded machine.
bool waitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  // The condition is asked once more, so a result arriving just at the deadline still counts.
  return done();
}

}  // namespace

TEST(LocalNotifications, each_shows_once_when_due_in_order_and_a_newer_one_replaces_its_id) {
  Shown shown;
  engine::LocalNotifications notifications([&shown](const std::string&, const std::string& body) {
    const std::lock_guard lock(shown.mutex);
    shown.bodies.push_back(body);
    return true;
  });
  notifications.schedule(200, "t", "later", 120ms);
  notifications.schedule(100, "t", "first", 30ms);
  // This would be due first of all, so if the next call did not replace id 300 its body would
  // appear in the list. The calls are also out of due order, which shows that time decides and not
  // arrival.
  notifications.schedule(300, "t", "replaced", 10ms);
  notifications.schedule(300, "t", "third", 200ms);
  ASSERT_TRUE(waitFor([&] { return shown.all().size() == 3; }));
  EXPECT_EQ(shown.all(), (std::vector<std::string>{"first", "later", "third"}));
  EXPECT_EQ(notifications.pending(), 0u);
}

TEST(LocalNotifications, cancelling_withdraws_everything_waiting) {
  Shown shown;
  engine::LocalNotifications notifications([&shown](const std::string&, const std::string& body) {
    const std::lock_guard lock(shown.mutex);
    shown.bodies.push_back(body);
    return true;
  });
  notifications.schedule(1, "t", "a", 60ms);
  notifications.schedule(2, "t", "b", 3600s);
  notifications.cancelAll();
  EXPECT_EQ(notifications.pending(), 0u);
  // Waits past the 60 ms of the first notification, so one that survived the cancelling would have
  // shown by now.
  std::this_thread::sleep_for(120ms);
  EXPECT_TRUE(shown.all().empty());
}

TEST(LocalNotifications, one_nothing_could_show_is_written_to_the_log) {
  std::mutex mutex;
  std::vector<std::string> lines;
  const auto previous = engine::setLogSink([&](const std::string& line) {
    const std::lock_guard lock(mutex);
    lines.push_back(line);
  });
  {
    engine::LocalNotifications notifications([](const std::string&, const std::string&) { return false; });
    notifications.schedule(100, "スタミナ", "スタミナが全回復しました", 5ms);
    ASSERT_TRUE(waitFor([&] { return notifications.pending() == 0; }));
    // A count of zero does not by itself promise that the log line has been written, hence the
    // short pause.
    std::this_thread::sleep_for(20ms);
  }
  engine::setLogSink(previous);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "notification 100 not shown (no notification service): スタミナが全回復しました"),
            lines.end());
}
