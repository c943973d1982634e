/*
 * Computes how far the eyes are open from the time since the current blink's start, and writes
 * that one value to both eyes.
 */
#include "model/EyeBlinkMotion.h"


#include "model/ALive2DModel.h"

namespace live2d {

float EyeBlinkMotion::openness(int64_t nowMs) {
  // A negative start means nothing is scheduled yet, so the first call returns open eyes.
  if (nextBlinkMs_ < 0) scheduleNextBlink(nowMs);
  constexpr int blinkMs = closingMs + closedMs + openingMs;
  // Blinks start one interval apart, also across frames that were never drawn.
  if (nowMs - nextBlinkMs_ >= blinkMs && intervalMs_ > 0) {
    // With a blink due at 4000 and an interval of 4000, time 12100 moves the start to 12000
    // (shut), while 12500 moves it on to 16000.
    nextBlinkMs_ += (nowMs - nextBlinkMs_) / intervalMs_ * intervalMs_;
    if (nowMs - nextBlinkMs_ >= blinkMs) nextBlinkMs_ += intervalMs_;
  }
  const int64_t t = nowMs - nextBlinkMs_;
  if (t < 0) return 1.0f;
  if (t < closingMs) return 1.0f - static_cast<float>(t) / closingMs;
  if (t < closingMs + closedMs) return 0.0f;
  if (t < blinkMs) return static_cast<float>(t - closingMs - closedMs) / openingMs;
  return 1.0f;
}

void EyeBlinkMotion::setParam(ALive2DModel& model, int64_t nowMs) {
  const float open = openness(nowMs);
  model.setParamFloat(leftEyeParam, open);
  model.setParamFloat(rightEyeParam, open);
}

}  // namespace live2d
