// Level of the output signal: RMS and peak per channel of the last mixed block, in dB.
#pragma once

#include <array>

namespace audio {

struct LevelInfo {
  static constexpr int channels = 8;
  static constexpr float floorDb = -96.0f;  // silence, and channels the mixer does not feed
  std::array<float, channels> rmsDb;
  std::array<float, channels> peakDb;
  LevelInfo() { rmsDb.fill(floorDb); peakDb.fill(floorDb); }
};

class LevelMeter {
 public:
  void measure(const float* stereo, int frames);
  const LevelInfo& info() const { return info_; }
  void reset() { info_ = LevelInfo(); }

 private:
  LevelInfo info_;
};

}  // namespace audio
