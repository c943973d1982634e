/*
 * Keeps timers in the order they were scheduled and runs the due ones from update(). advance()
 * adds the frame's time to one timer, fires it at most once and reports whether it is finished.
 * Removal only sets a flag, and update() erases flagged timers after its loop, so callbacks may
 * unschedule any timer, even their own.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times add up in floating point; a firing that is due within this margin counts.
constexpr double kDueMargin = 1e-6;

}  // namespace

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval, unsigned repeat,
                         float delay, const std::string& key, ActiveTest active) {
  for (Timer& timer : timers_) {
    // Timers flagged as removed do not match, so unscheduling and scheduling again within a frame
    // adds a fresh timer.
    if (!timer.removed && timer.target == target && timer.key == key) {
      // Rescheduling changes the interval only, as engines of this kind do.
      timer.interval = interval;
      return;
    }
  }
  Timer timer;
  timer.callback = std::move(callback);
  timer.target = target;
  timer.key = key;
  timer.active = std::move(active);
  timer.interval = interval;
  timer.delay = delay;
  timer.remaining = repeat;
  timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  for (Timer& timer : timers_) {
    if (timer.target == target && timer.key == key) {
      timer.removed = true;
    }
  }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (Timer& timer : timers_) {
    if (timer.target == target) {
      timer.removed = true;
    }
  }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    return !timer.removed && timer.target == target && timer.key == key;
  });
}

// Returns true when the timer has run for the last time.
bool Scheduler::advance(Timer& timer, double dt) {
  timer.elapsed += dt;
  if (!timer.started) {
    // The delay replaces the first interval and is not added to it: delay 2 with interval 0.5
    // fires at 2, then 2.5.
    const double wait = timer.delay > 0 ? timer.delay : timer.interval;
    if (timer.elapsed + kDueMargin < wait) {
      return false;
    }
    timer.started = true;
    const double fired = timer.elapsed;
    // The overshoot carries over so that timing does not drift: with interval 0.5 and steps of
    // 0.3, it fires at 0.6 and keeps 0.1.
    timer.elapsed = std::max(0.0, timer.elapsed - wait);
    timer.callback(static_cast<float>(timer.interval > 0 ? fired : dt));
    return timer.remaining == 0;
  }
  if (timer.elapsed + kDueMargin < timer.interval) {
    return false;
  }
  const double fired = timer.elapsed;
  // Only one interval is taken off, so a long frame's backlog fires once per update until it is
  // used up.
  timer.elapsed = timer.interval > 0 ? std::max(0.0, timer.elapsed - timer.interval) : 0;
  timer.callback(static_cast<float>(timer.interval > 0 ? fired : dt));
  // Tested before the decrement below, which would otherwise turn the marker into an ordinary
  // count.
  if (timer.remaining == REPEAT_FOREVER) {
    return false;
  }
  return timer.remaining-- == 1;
}

void Scheduler::update(float dt) {
  // At time scale 0, timers with interval 0 and no delay still run, with a step of 0.
  const double scaled = static_cast<double>(dt) * timeScale_;
  // Timers added by callbacks wait for the next frame.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer& timer = timers_[i];
    // An inactive target's timer gathers no time, so it resumes where it stopped. The removed flag
    // is tested first, so an unscheduled target is not passed to the active test.
    if (timer.removed || (timer.active && !timer.active(timer.target))) {
      continue;
    }
    if (advance(timer, scaled)) {
      timer.removed = true;
    }
  }
  std::erase_if(timers_, [](const Timer& timer) { return timer.removed; });
}

}  // namespace engine
