// Scheduler: per-frame updates and timed callbacks, keyed by target and name.
// A callback runs only while its target is active (a running node, or any non-node target).
#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <string>

namespace engine {

class Scheduler {
 public:
  static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();
  // Tells whether a target is active this frame; nodes answer isRunning().
  using ActiveTest = std::function<bool(const void* target)>;

  // interval 0 runs every frame; repeat counts the runs after the first; delay postpones the first.
  void schedule(std::function<void(float)> callback, const void* target, float interval, unsigned repeat,
                float delay, const std::string& key, ActiveTest active = {});
  void unschedule(const std::string& key, const void* target);
  void unscheduleAllForTarget(const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // Runs the due callbacks in the order they were scheduled.
  void update(float dt);

 private:
  struct Timer {
    std::function<void(float)> callback;
    const void* target = nullptr;
    std::string key;
    ActiveTest active;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned remaining = 0;  // runs still allowed after the first, or REPEAT_FOREVER
    bool started = false;
    bool removed = false;
  };
  bool advance(Timer& timer, double dt);

  // A deque keeps references valid while callbacks schedule more timers.
  std::deque<Timer> timers_;
  float timeScale_ = 1;
};

}  // namespace engine
