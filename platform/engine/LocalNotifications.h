// LocalNotifications: notifications the program asks for with a delay, shown when they fall
// due while it runs (in the background, as a minimised window). A timer thread waits for the
// earliest; showing goes through a function the owner gives, by default the desktop's
// notification service, and a notification nothing could show is written to the log.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class LocalNotifications {
 public:
  // True when the notification was shown.
  using Show = std::function<bool(const std::string& title, const std::string& body)>;

  explicit LocalNotifications(Show show = &showOnDesktop);
  ~LocalNotifications();
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  // One notification per id: a new one replaces the one waiting under the same id.
  void schedule(int id, const std::string& title, const std::string& body, std::chrono::milliseconds delay);
  void cancelAll();
  size_t pending() const;

  // The desktop's notification service (through D-Bus); false when there is none.
  static bool showOnDesktop(const std::string& title, const std::string& body);

 private:
  struct Waiting {
    std::chrono::steady_clock::time_point due;
    std::string title;
    std::string body;
  };
  void run();

  Show show_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int, Waiting> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
