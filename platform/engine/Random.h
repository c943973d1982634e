// The one seam for randomness (the platform's arc4random), so tests can fix the sequence.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Random {
 public:
  // A uniformly distributed 32-bit value.
  static uint32_t next();
  // A value in [0, upperBound); 0 when upperBound is 0.
  static uint32_t uniform(uint32_t upperBound);

  // Tests: a deterministic generator from this seed.
  static void seed(uint64_t value);
  // Tests: these values come out first, in order, before the generator resumes.
  static void script(std::vector<uint32_t> values);
  // Back to a generator seeded from the system.
  static void reset();
};

}  // namespace engine
