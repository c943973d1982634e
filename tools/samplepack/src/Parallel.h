// Work of the pack that runs on every core: rendering music, encoding sound and movies.
#pragma once

#include <cstddef>
#include <functional>

namespace parallel {

// Runs job(0) ... job(count - 1), as many at once as the process has cores; false when one
// returned false (all run even so).
bool forEach(size_t count, const std::function<bool(size_t)>& job);

}  // namespace parallel
