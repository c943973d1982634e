// Something that writes model parameters over time: a body motion or an expression. Its
// weight fades in from its start and out towards its end.
#pragma once

#include <cstdint>

namespace live2d {

class ALive2DModel;

class AMotion {
 public:
  static constexpr int defaultFadeMs = 1000;

  virtual ~AMotion() = default;

  void setFadeIn(int ms) { fadeInMs_ = ms; }
  void setFadeOut(int ms) { fadeOutMs_ = ms; }
  int getFadeIn() const { return fadeInMs_; }
  int getFadeOut() const { return fadeOutMs_; }
  // Length of one play in ms; -1 for a motion that runs until replaced.
  virtual int64_t getDurationMSec() const = 0;
  // Writes the parameters at elapsedMs since the start, at the given weight (0..1).
  virtual void updateParamExe(ALive2DModel& model, int64_t elapsedMs, float weight) = 0;

 private:
  int fadeInMs_ = defaultFadeMs;
  int fadeOutMs_ = defaultFadeMs;
};

}  // namespace live2d
