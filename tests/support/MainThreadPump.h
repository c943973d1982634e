// Waiting in real time for what worker threads hand to the main thread (HTTP completions,
// downloads), without a director.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/MainThread.h"
#include "engine/PendingWork.h"

// Runs the completions that the client's workers hand to the main thread until done holds;
// false when the time runs out first.
inline bool pumpMainThreadUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds limit = std::chrono::seconds(120)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine::MainThread::drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Lets late completions land before a test takes away what they report to.
inline void drainLateCompletions() {
  engine::PendingWork::waitForAll();
  engine::MainThread::drain();
}
