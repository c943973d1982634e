// Jobs spread over the calling thread and a few helpers, kept from call to call, for work
// that is split in a few large parts.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// The most threads a call runs on, the calling thread included.
constexpr size_t kFewThreads = 4;

// Runs job(0) to job(count - 1) and returns when all have ended. With fewer helpers than
// asked for (threads refused), the calling thread does the rest.
void onFewThreads(size_t count, const std::function<void(size_t)>& job);

}  // namespace engine
