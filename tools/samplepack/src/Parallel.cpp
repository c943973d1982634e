#include "Parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace parallel {
namespace {

// The cores this process may run on (fewer than the machine's under taskset or a container's limit).
size_t cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<size_t>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

}  // namespace

bool forEach(size_t count, const std::function<bool(size_t)>& job) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  const size_t workers = std::clamp<size_t>(cores(), 1, std::max<size_t>(count, 1));
  std::vector<std::jthread> threads;
  for (size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      for (size_t i = next++; i < count; i = next++) {
        if (!job(i)) ok = false;
      }
    });
  }
  threads.clear();
  return ok;
}

}  // namespace parallel
