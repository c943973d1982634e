#include "engine/FewThreads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

void onFewThreads(size_t count, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t at = next++; at < count; at = next++) job(at);
  };
  std::vector<std::jthread> helpers;
  try {
    for (size_t helper = 1; helper < std::min(kFewThreads, count); ++helper) helpers.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
}

}  // namespace engine
