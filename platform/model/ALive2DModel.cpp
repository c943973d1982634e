/*
 * Reads a character model from JSON and turns its parameter values into placed parts. parse fills
 * params_ and parts_, the setters change values within their ranges, and update rebuilds placed_
 * by passing each part through place. A changed parameter or part opacity therefore shows only
 * after the next update. saveParam and loadParam cover parameters alone; part opacities set by the
 * caller stay until they are set again.
 */
#include "model/ALive2DModel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/Log.h"
#include "model/JsonWhole.h"

namespace live2d {
namespace {

using nlohmann::json;

PartBinding::Property propertyNamed(const std::string& name) {
  using P = PartBinding::Property;
  static const std::map<std::string, P> names{{"x", P::x},           {"y", P::y},
                                              {"scaleX", P::scaleX}, {"scaleY", P::scaleY},
                                              {"rotation", P::rotation}, {"opacity", P::opacity}};
  const auto it = names.find(name);
  // The exception is caught in parse, so one misspelt property rejects the whole model.
  if (it == names.end()) throw std::invalid_argument("unknown part property " + name);
  return it->second;
}

ModelPart readPart(const json& j) {
  ModelPart part;
  // Keys read with at() are required and throw when missing. Opacity, textureRect and bindings may
  // be left out and then take defaults.
  part.id = j.at("id").get<std::string>();
  part.texture = jsonWhole(j.at("texture"));
  part.rect = engine::Rect(j.at("x").get<float>(), j.at("y").get<float>(), j.at("width").get<float>(),
                           j.at("height").get<float>());
  part.opacity = j.value("opacity", 1.0f);
  if (j.contains("textureRect")) {
    const auto r = j.at("textureRect").get<std::vector<float>>();
    if (r.size() != 4) throw std::invalid_argument("textureRect needs four numbers");
    part.textureRect = engine::Rect(r[0], r[1], r[2], r[3]);
  }
  for (const auto& b : j.value("bindings", json::array())) {
    part.bindings.push_back({b.at("param").get<std::string>(), propertyNamed(b.at("property").get<std::string>()),
                             b.at("from").get<float>(), b.at("to").get<float>()});
  }
  return part;
}

engine::AffineTransform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

}  // namespace

// On failure the members may be half filled, so the object is not to be used; loadModel deletes
// it.
bool ALive2DModel::parse(std::string_view text) {
  try {
    const json doc = json::parse(text);
    const json& canvas = doc.at("canvas");
    canvas_ = engine::Size(canvas.at("width").get<float>(), canvas.at("height").get<float>());
    if (!(canvas_.width > 0 && canvas_.height > 0)) throw std::invalid_argument("the canvas needs a size");
    for (const auto& p : doc.value("parameters", json::array())) {
      ModelParameter info{p.at("id").get<std::string>(), p.value("min", 0.0f), p.value("max", 1.0f), 0};
      // normalised divides by max - min, so an empty range must not get in.
      if (!(info.min < info.max)) throw std::invalid_argument("parameter " + info.id + " has no range");
      // A missing default becomes min, and one out of range is pulled in: 45 in a range of -30 to
      // 30 becomes 30.
      info.defaultValue = std::clamp(p.value("default", info.min), info.min, info.max);
      // saved starts at the default too, so a loadParam before the first saveParam gives the
      // defaults. A repeated id replaces the earlier parameter.
      params_[info.id] = ParamValue{info, info.defaultValue, info.defaultValue};
    }
    for (const auto& p : doc.value("parts", json::array())) parts_.push_back(readPart(p));
    return true;
  } catch (const std::exception& e) {
    engine::logWarning("model: bad model file: %s", e.what());
    return false;
  }
}

void ALive2DModel::setParamFloat(const std::string& id, float value, float weight) {
  const auto it = params_.find(id);
  // An id the model lacks is ignored, so a motion may name parameters that this model does not
  // have.
  if (it == params_.end()) return;
  ParamValue& p = it->second;
  // The clamp comes after the blend: in a range of 0 to 1, current 0.2 with value 1 and weight 0.5
  // gives 0.1 + 0.5 = 0.6.
  p.value = std::clamp(p.value * (1 - weight) + value * weight, p.info.min, p.info.max);
}

void ALive2DModel::addToParamFloat(const std::string& id, float value, float weight) {
  // The weight scales only the added amount, then the sum is set at full weight: 0.8 + 0.5 × 0.5 =
  // 1.05, which a range of 0 to 1 cuts to 1.
  setParamFloat(id, getParamFloat(id) + value * weight);
}

void ALive2DModel::multParamFloat(const std::string& id, float value, float weight) {
  // The weight moves the factor between 1 and value. Current 0.8 with value 0.5 and weight 0.5 is
  // multiplied by 0.75 and gives 0.6; weight 0 changes nothing.
  setParamFloat(id, getParamFloat(id) * (1 + (value - 1) * weight));
}

float ALive2DModel::getParamFloat(const std::string& id) const {
  const auto it = params_.find(id);
  return it == params_.end() ? 0.0f : it->second.value;
}

void ALive2DModel::setPartsOpacity(const std::string& partId, float opacity) {
  // Stored without checking that such a part exists; place looks it up by the part's id.
  partOpacity_[partId] = std::clamp(opacity, 0.0f, 1.0f);
}

float ALive2DModel::getPartsOpacity(const std::string& partId) const {
  const auto it = partOpacity_.find(partId);
  // 1 is neutral where place multiplies it in.
  return it == partOpacity_.end() ? 1.0f : it->second;
}

void ALive2DModel::saveParam() {
  for (auto& [id, p] : params_) p.saved = p.value;
}

void ALive2DModel::loadParam() {
  // With 0.5 saved, adding 0.2 after each load gives 0.7 every time instead of 0.7, then 0.9.
  for (auto& [id, p] : params_) p.value = p.saved;
}

void ALive2DModel::setMatrix(const float matrix[16]) { std::copy(matrix, matrix + 16, matrix_.begin()); }

engine::AffineTransform ALive2DModel::getMatrix2D() const {
  // In column-major order the first two columns carry the 2D axes, and elements 12 and 13 the
  // offset.
  return {matrix_[0], matrix_[1], matrix_[4], matrix_[5], matrix_[12], matrix_[13]};
}

float ALive2DModel::normalised(const std::string& id) const {
  const auto it = params_.find(id);
  // An unknown parameter reads as 0, which holds its bindings at their from value.
  if (it == params_.end()) return 0.0f;
  const ModelParameter& info = it->second.info;
  // A value of 15 in -30 to 30 gives 45 / 60 = 0.75.
  return (it->second.value - info.min) / (info.max - info.min);
}

PlacedPart ALive2DModel::place(const ModelPart& part) const {
  // Each start value is neutral for its operation: offsets and rotation add up, scales and opacity
  // multiply, so several bindings may drive one property in any order.
  float dx = 0, dy = 0, sx = 1, sy = 1, rotation = 0, opacity = part.opacity * getPartsOpacity(part.id);
  for (const PartBinding& b : part.bindings) {
    // from may be larger than to, which reverses the effect. From -10 to 10 at 0.75 gives 5.
    const float v = b.from + (b.to - b.from) * normalised(b.param);
    switch (b.property) {
      case PartBinding::Property::x: dx += v; break;
      case PartBinding::Property::y: dy += v; break;
      case PartBinding::Property::scaleX: sx *= v; break;
      case PartBinding::Property::scaleY: sy *= v; break;
      case PartBinding::Property::rotation: rotation += v; break;
      case PartBinding::Property::opacity: opacity *= v; break;
    }
  }
  const float r = rotation * std::numbers::pi_v<float> / 180.0f;
  // The transform below applies its last step first: the rectangle's centre moves to the origin,
  // is scaled, turned, and then carried to its place on the canvas. Scale and rotation thus work
  // about the centre; in another order the part would swing around a corner.
  const engine::Size size = part.rect.size;
  // Canvas y points down, so a positive angle turns clockwise on screen.
  const engine::AffineTransform transform = translate(part.rect.getMidX() + dx, part.rect.getMidY() + dy)
                                                .concat({std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0})
                                                .concat({sx, 0, 0, sy, 0, 0})
                                                .concat(translate(-size.width / 2, -size.height / 2));
  // Bindings can push the product past 1 or below 0, so it is clamped only at the end.
  return PlacedPart{part.texture, transform, size, std::clamp(opacity, 0.0f, 1.0f), part.textureRect};
}

void ALive2DModel::update() {
  placed_.clear();
  // Parts keep the order of the model file, which is also the drawing order.
  for (const ModelPart& part : parts_) placed_.push_back(place(part));
}

Live2DModelOpenGL* Live2DModelOpenGL::loadModel(std::string_view bytes) {
  // The caller owns the returned model and has to delete it.
  auto* model = new Live2DModelOpenGL();
  if (model->parse(bytes)) return model;
  delete model;
  return nullptr;
}

void Live2DModelOpenGL::setTexture(int number, int textureId) { textures_[number] = textureId; }

int Live2DModelOpenGL::getTexture(int number) const {
  const auto it = textures_.find(number);
  return it == textures_.end() ? -1 : it->second;
}

}  // namespace live2d
