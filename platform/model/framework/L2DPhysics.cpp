/*
 * Moves each target parameter towards its scaled source with a damped spring. Position and
 * velocity persist between calls, so updateParam needs times from one advancing clock. Springs run
 * in file order, and a later one reads its source after earlier ones have written their targets.
 */
#include "model/framework/L2DPhysics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "model/ALive2DModel.h"

namespace live2d::framework {
namespace {

// Longer steps are cut into these so that a stiff spring stays stable after a stall.
constexpr float maxStepSeconds = 1.0f / 120;
// A stall longer than this is not simulated at all.
constexpr float maxElapsedSeconds = 0.5f;

}  // namespace

std::unique_ptr<L2DPhysics> L2DPhysics::load(std::string_view bytes) {
  try {
    const auto doc = nlohmann::json::parse(bytes);
    auto physics = std::make_unique<L2DPhysics>();
    for (const auto& s : doc.at("springs")) {
      physics->springs_.push_back(Spring{s.at("source").get<std::string>(), s.at("target").get<std::string>(),
                                         s.value("scale", 1.0f), s.value("stiffness", 60.0f), s.value("damping", 8.0f)});
    }
    return physics;
  } catch (const std::exception& e) {
    engine::logWarning("model: bad physics file: %s", e.what());
    return nullptr;
  }
}

void L2DPhysics::updateParam(ALive2DModel& model, int64_t nowMs) {
  // The first call has no earlier time, so it simulates nothing and writes the initial value 0.
  // After a two-second stall the springs advance by half a second.
  float elapsed = lastMs_ < 0 ? 0.0f : std::min(maxElapsedSeconds, (nowMs - lastMs_) / 1000.0f);
  lastMs_ = nowMs;
  for (Spring& s : springs_) {
    const float goal = model.getParamFloat(s.source) * s.scale;
    // An elapsed 0.02 s becomes two steps of 1/120 s and a remainder of about 0.0033 s.
    for (float left = elapsed; left > 0; left -= maxStepSeconds) {
      const float dt = std::min(left, maxStepSeconds);
      // Velocity is updated first and the new velocity moves the value; swapping these two lines
      // would change the integration and its stability.
      s.velocity += (s.stiffness * (goal - s.value) - s.damping * s.velocity) * dt;
      s.value += s.velocity * dt;
    }
    model.setParamFloat(s.target, s.value);
  }
}

}  // namespace live2d::framework
