// A character model: named parameters and the parts they place. Motions, expressions, eye
// blink, pose and physics write parameters during a frame; update() turns them into the
// parts' placement. loadParam() at the start of a frame puts the parameters back to their
// saved values, so that additive writes do not pile up from frame to frame.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Types.h"

namespace live2d {

struct ModelParameter {
  std::string id;
  float min = 0;
  float max = 1;
  float defaultValue = 0;
};

struct PartBinding {
  enum class Property { x, y, scaleX, scaleY, rotation, opacity };
  std::string param;
  Property property = Property::opacity;
  float from = 0;
  float to = 1;
};

struct ModelPart {
  std::string id;
  int texture = 0;
  engine::Rect rect;  // canvas units, y down
  float opacity = 1;
  engine::Rect textureRect{0, 0, 1, 1};
  std::vector<PartBinding> bindings;
};

// One part ready to draw: the rectangle (0, 0, size) mapped by transform into canvas units.
struct PlacedPart {
  int texture;
  engine::AffineTransform transform;
  engine::Size size;
  float opacity;
  engine::Rect textureRect;
};

class ALive2DModel {
 public:
  virtual ~ALive2DModel() = default;

  float getCanvasWidth() const { return canvas_.width; }

  // value × weight + current × (1 − weight), clamped to the parameter's range.
  void setParamFloat(const std::string& id, float value, float weight = 1.0f);
  void addToParamFloat(const std::string& id, float value, float weight = 1.0f);
  void multParamFloat(const std::string& id, float value, float weight = 1.0f);
  // 0 for a parameter the model does not have.
  float getParamFloat(const std::string& id) const;

  void setPartsOpacity(const std::string& partId, float opacity);
  float getPartsOpacity(const std::string& partId) const;

  void saveParam();
  void loadParam();

  // 4 × 4 column-major; only the 2D part (m[0], m[1], m[4], m[5], m[12], m[13]) counts.
  void setMatrix(const float matrix[16]);
  const std::array<float, 16>& getMatrix() const { return matrix_; }
  engine::AffineTransform getMatrix2D() const;

  void update();
  // The parts in drawing order, as of the last update.
  const std::vector<PlacedPart>& placedParts() const { return placed_; }

 protected:
  bool parse(std::string_view json);

 private:
  struct ParamValue {
    ModelParameter info;
    float value;
    float saved;
  };
  float normalised(const std::string& id) const;
  PlacedPart place(const ModelPart& part) const;

  engine::Size canvas_;
  std::map<std::string, ParamValue> params_;
  std::vector<ModelPart> parts_;
  std::map<std::string, float> partOpacity_;
  std::array<float, 16> matrix_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::vector<PlacedPart> placed_;
};

// The model as drawn through the engine: textures by number.
class Live2DModelOpenGL : public ALive2DModel {
 public:
  // nullptr (and a log line) for data that is not a model.
  static Live2DModelOpenGL* loadModel(std::string_view bytes);

  // textureId is the engine's handle of the picture; the model only keeps it by number.
  void setTexture(int number, int textureId);
  // -1 when the number has no texture.
  int getTexture(int number) const;
  void setPremultipliedAlpha(bool on) { premultipliedAlpha_ = on; }
  bool isPremultipliedAlpha() const { return premultipliedAlpha_; }

 private:
  std::map<int, int> textures_;
  bool premultipliedAlpha_ = false;
};

}  // namespace live2d
