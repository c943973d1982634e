#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace parallel {

bool forEach(size_t count, const std::function<bool(size_t)>& job) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(count, 1));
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
