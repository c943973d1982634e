/*
 * Loads groups of parts and, on each update, gives one part per group opacity 1 and the others 0.
 * The choice is worked out afresh from the group's parameter, so no state carries over between
 * updates.
 */
#include "model/framework/L2DPose.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "model/ALive2DModel.h"

namespace live2d::framework {

std::unique_ptr<L2DPose> L2DPose::load(std::string_view bytes) {
  try {
    const auto doc = nlohmann::json::parse(bytes);
    auto pose = std::make_unique<L2DPose>();
    for (const auto& g : doc.at("groups")) {
      Group group{g.at("param").get<std::string>(), g.at("parts").get<std::vector<std::string>>()};
      // A group without parts would make last -1 in updateParam, an invalid upper bound for the
      // clamp.
      if (!group.parts.empty()) pose->groups_.push_back(std::move(group));
    }
    return pose;
  } catch (const std::exception& e) {
    engine::logWarning("model: bad pose file: %s", e.what());
    return nullptr;
  }
}

void L2DPose::updateParam(ALive2DModel& model) const {
  for (const Group& group : groups_) {
    const long last = static_cast<long>(group.parts.size()) - 1;
    // With three parts, 1.4 shows index 1, 7 shows index 2 and -2 shows index 0.
    const long shown = std::clamp(std::lround(model.getParamFloat(group.param)), 0L, last);
    for (long i = 0; i <= last; ++i) model.setPartsOpacity(group.parts[i], i == shown ? 1.0f : 0.0f);
  }
}

}  // namespace live2d::framework
