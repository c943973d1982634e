// Estimates the output latency once the device has played a while, so that callers can
// wait for a settled figure before they start something clocked by the sound.
#pragma once

#include <cstdint>

namespace audio {

enum class LatencyState { stopped, measuring, done, error };

class LatencyEstimator {
 public:
  explicit LatencyEstimator(int sampleRate) : sampleRate_(sampleRate) {}
  void start();
  void stop() { state_ = LatencyState::stopped; }
  void fail() { state_ = LatencyState::error; }
  // Called with every block the device pulls.
  void observe(int frames, int latencyFrames);
  LatencyState state() const { return state_; }
  float estimateMs() const { return estimateMs_; }

 private:
  int sampleRate_;
  LatencyState state_ = LatencyState::stopped;
  int64_t observedFrames_ = 0;
  float estimateMs_ = 0.0f;
};

}  // namespace audio
