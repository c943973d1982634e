/*
 * Loads an expression from JSON and applies its parameter changes in file order. The values stay
 * constant over time, so fading comes entirely from the weight passed to updateParamExe. The
 * duration of -1 keeps an expression in a motion queue until a later start replaces it or the
 * queue is stopped.
 */
#include "model/framework/L2DExpressionMotion.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "model/ALive2DModel.h"
#include "model/JsonWhole.h"

namespace live2d::framework {
namespace {

L2DExpressionMotion::Calc calcNamed(const std::string& name) {
  using C = L2DExpressionMotion::Calc;
  if (name == "add") return C::add;
  if (name == "multiply") return C::multiply;
  if (name == "set") return C::set;
  // Caught in loadJson, where one unknown name makes the entire file fail to load.
  throw std::invalid_argument("unknown calc " + name);
}

}  // namespace

L2DExpressionMotion* L2DExpressionMotion::loadJson(std::string_view bytes) {
  try {
    const auto doc = nlohmann::json::parse(bytes);
    auto expression = std::make_unique<L2DExpressionMotion>();
    // A missing fade takes the default, but one that is present must be a whole number: 250.5 or a
    // string is refused, not rounded.
    expression->setFadeIn(doc.contains("fadeIn") ? jsonWhole(doc.at("fadeIn")) : defaultFadeMs);
    expression->setFadeOut(doc.contains("fadeOut") ? jsonWhole(doc.at("fadeOut")) : defaultFadeMs);
    // A file without params still loads, as an expression that changes nothing.
    for (const auto& p : doc.value("params", nlohmann::json::array())) {
      expression->params_.push_back(
          {p.at("id").get<std::string>(), p.at("value").get<float>(), calcNamed(p.value("calc", std::string("add")))});
    }
    return expression.release();
  } catch (const std::exception& e) {
    engine::logWarning("model: bad expression file: %s", e.what());
    return nullptr;
  }
}

void L2DExpressionMotion::updateParamExe(ALive2DModel& model, int64_t, float weight) {
  for (const Param& p : params_) {
    switch (p.calc) {
      case Calc::add: model.addToParamFloat(p.id, p.value, weight); break;
      case Calc::multiply: model.multParamFloat(p.id, p.value, weight); break;
      case Calc::set: model.setParamFloat(p.id, p.value, weight); break;
    }
  }
}

}  // namespace live2d::framework
