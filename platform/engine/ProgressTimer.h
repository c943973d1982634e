// ProgressTimer: shows part of a sprite by a percentage, as a bar growing from a midpoint
// (at the bar change rate per axis) or as a radial sweep clockwise from twelve o'clock.
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  // 0..1 of the sprite; where a bar grows from or a sweep turns around.
  void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
  const Vec2& getMidpoint() const { return midpoint_; }
  // 1 on an axis lets the bar grow along it, 0 keeps it full.
  void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  // The shown part of a bar, 0..1 of the sprite (y up).
  Rect getBarRect() const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 public:
  ProgressTimer();

 private:
  void drawBar(Renderer& renderer, const AffineTransform& nodeToWorld) const;
  void drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld) const;
  Vertex vertexAt(Vec2 unit, Color4B color) const;

  RefPtr<Sprite> sprite_;
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
  bool reverse_ = false;
  mutable std::vector<Vertex> fan_;
};

// Moves a progress timer's percentage to a value.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ProgressTo* clone() const override;

 public:
  ProgressTo(float duration, float percent);

 private:
  float from_ = 0;
  float to_;
};

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
  void update(float t) override;
  ProgressFromTo* clone() const override;

 public:
  ProgressFromTo(float duration, float fromPercent, float toPercent);

 private:
  float from_;
  float to_;
};

}  // namespace engine
