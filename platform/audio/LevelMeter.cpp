/*
 * Measures RMS and peak of a block for two interleaved channels; the remaining channels of info_
 * stay at the floor.
 */
#include "audio/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

float toDb(double amplitude) {
  if (amplitude <= 0.0) return LevelInfo::floorDb;
  return std::max(LevelInfo::floorDb, static_cast<float>(20.0 * std::log10(amplitude)));
}

}  // namespace

void LevelMeter::measure(const float* stereo, int frames) {
  // An empty block keeps the last levels and avoids a division by zero.
  if (frames <= 0) return;
  for (int c = 0; c < 2; ++c) {
    double sum = 0.0;
    double peak = 0.0;
    for (int i = 0; i < frames; ++i) {
      const double v = stereo[i * 2 + c];
      sum += v * v;
      peak = std::max(peak, std::abs(v));
    }
    info_.rmsDb[c] = toDb(std::sqrt(sum / frames));
    info_.peakDb[c] = toDb(peak);
  }
}

}  // namespace audio
