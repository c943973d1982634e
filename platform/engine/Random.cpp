/*
 * Hands out random numbers from one process-wide state behind a mutex. next() serves scripted
 * values first and then the generator; uniform() builds on next(), so scripts steer it too. seed()
 * and reset() replace the generator's state and drop leftover scripted values.
 */
#include "engine/Random.h"

#include <deque>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct RandomState {
  std::mutex mutex;
  std::mt19937_64 generator{std::random_device{}()};
  std::deque<uint32_t> scripted;
};

RandomState& state() {
  static RandomState instance;
  return instance;
}

}  // namespace

uint32_t Random::next() {
  RandomState& s = state();
  const std::lock_guard lock(s.mutex);
  if (!s.scripted.empty()) {
    const uint32_t value = s.scripted.front();
    s.scripted.pop_front();
    return value;
  }
  return static_cast<uint32_t>(s.generator() >> 32);
}

uint32_t Random::uniform(uint32_t upperBound) {
  // Returns before next(), so a zero bound uses up no value.
  if (upperBound == 0) {
    return 0;
  }
  // A scripted 7 with bound 5 gives 2.
  return next() % upperBound;
}

void Random::seed(uint64_t value) {
  RandomState& s = state();
  const std::lock_guard lock(s.mutex);
  s.generator.seed(value);
  s.scripted.clear();
}

void Random::script(std::vector<uint32_t> values) {
  RandomState& s = state();
  const std::lock_guard lock(s.mutex);
  s.scripted.assign(values.begin(), values.end());
}

void Random::reset() {
  RandomState& s = state();
  const std::lock_guard lock(s.mutex);
  s.generator.seed(std::random_device{}());
  s.scripted.clear();
}

}  // namespace engine
