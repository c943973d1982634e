/*
 * Turns JSON value curves into a motion and plays them back with linear interpolation between
 * frames. loadMotion sets the frame rate, the curves and the longest curve's length, which the
 * other methods rely on. updateParamExe converts elapsed time to a fractional frame and samples
 * each curve through valueAt.
 */
#include "model/Live2DMotion.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "model/ALive2DModel.h"

namespace live2d {

Live2DMotion* Live2DMotion::loadMotion(std::string_view bytes) {
  try {
    const auto doc = nlohmann::json::parse(bytes);
    auto motion = std::make_unique<Live2DMotion>();
    motion->fps_ = doc.value("fps", 30.0f);
    // Both the duration and the frame position depend on a positive rate; the duration divides by
    // it.
    if (!(motion->fps_ > 0)) throw std::invalid_argument("fps must be positive");
    for (const auto& [id, values] : doc.at("curves").items()) {
      auto curve = values.get<std::vector<float>>();
      // valueAt subtracts one from the curve's size, which would wrap around for an empty curve.
      if (curve.empty()) continue;
      motion->frames_ = std::max(motion->frames_, curve.size());
      motion->curves_[id] = std::move(curve);
    }
    return motion.release();
  } catch (const std::exception& e) {
    engine::logWarning("model: bad motion file: %s", e.what());
    return nullptr;
  }
}

int64_t Live2DMotion::getDurationMSec() const {
  if (loop_) return -1;
  if (frames_ <= 1) return 0;
  // Counts the gaps between frames: 31 frames at 30 fps last 1000 ms.
  return static_cast<int64_t>(std::lround((frames_ - 1) * 1000.0 / fps_));
}

float Live2DMotion::valueAt(const std::vector<float>& curve, double frame) const {
  const double last = static_cast<double>(curve.size() - 1);
  // A curve shorter than the longest one holds its last value. Frame 2.25 gives a quarter of the
  // way from curve[2] to curve[3].
  const double at = std::clamp(frame, 0.0, last);
  const size_t a = static_cast<size_t>(at);
  const size_t b = std::min(a + 1, curve.size() - 1);
  const float t = static_cast<float>(at - a);
  return curve[a] + (curve[b] - curve[a]) * t;
}

void Live2DMotion::updateParamExe(ALive2DModel& model, int64_t elapsedMs, float weight) {
  double frame = elapsedMs * fps_ / 1000.0;
  // A loop wraps from its last frame back to its first.
  if (loop_ && frames_ > 1) frame = std::fmod(frame, static_cast<double>(frames_ - 1));
  for (const auto& [id, curve] : curves_) model.setParamFloat(id, valueAt(curve, frame), weight);
}

}  // namespace live2d
