// Automatic blinking: both eyes close and open again once per interval.
#pragma once

#include <cstdint>

namespace live2d {

class ALive2DModel;

class EyeBlinkMotion {
 public:
  static constexpr const char* leftEyeParam = "PARAM_EYE_L_OPEN";
  static constexpr const char* rightEyeParam = "PARAM_EYE_R_OPEN";
  static constexpr int closingMs = 100;
  static constexpr int closedMs = 50;
  static constexpr int openingMs = 150;

  void setInterval(int ms) { intervalMs_ = ms; }
  // The next blink begins one interval after nowMs.
  void scheduleNextBlink(int64_t nowMs) { nextBlinkMs_ = nowMs + intervalMs_; }
  // Writes the eye openness for nowMs (1 open, 0 shut).
  void setParam(ALive2DModel& model, int64_t nowMs);

 private:
  float openness(int64_t nowMs);

  int intervalMs_ = 4000;
  int64_t nextBlinkMs_ = -1;
};

}  // namespace live2d
