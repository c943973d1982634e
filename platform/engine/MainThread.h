// The queue through which worker threads hand work back to the main thread.
// The director drains it once per frame; tests drain it themselves.
#pragma once

#include <functional>

namespace engine {

class MainThread {
 public:
  // Safe from any thread; the function runs later, on the main thread, exactly once.
  static void post(std::function<void()> function);
  // Runs everything posted so far (functions posted meanwhile wait for the next drain).
  // Returns how many ran.
  static int drain();
  // Marks the calling thread as the main thread (the director does it once).
  static void adoptCurrentThread();
  static bool isMainThread();
};

}  // namespace engine
