#include "audio/LatencyEstimator.h"

namespace audio {
namespace {

// The device's buffering settles after its first few pulls; a fifth of a second of output
// is well past that on every backend we run.
constexpr int settleMs = 200;

}  // namespace

void LatencyEstimator::start() {
  state_ = LatencyState::measuring;
  observedFrames_ = 0;
  estimateMs_ = 0.0f;
}

void LatencyEstimator::observe(int frames, int latencyFrames) {
  if (state_ != LatencyState::measuring) return;
  observedFrames_ += frames;
  if (observedFrames_ * 1000 >= static_cast<int64_t>(settleMs) * sampleRate_) {
    estimateMs_ = latencyFrames * 1000.0f / sampleRate_;
    state_ = LatencyState::done;
  }
}

}  // namespace audio
