/*
 * Shows a share of a sprite's picture by handing triangles to the renderer; the sprite lends its
 * texture and frame and is not drawn itself. draw() turns the percentage into one rectangle or a
 * fan of triangles around the midpoint. Both shapes are worked out in a unit square with y up, and
 * vertexAt() maps its points to node space and to the texture. The two actions change the
 * percentage through setPercentage(), so its clamp covers them too.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Renderer.h"

namespace engine {
namespace {

// The sweep is drawn as a fan with at most this many degrees per triangle; a corner
// between two samples is cut by a sliver too thin to see.
constexpr float kRadialStepDegrees = 3;

// Where a ray from the midpoint at the given angle (clockwise from up) leaves the unit square.
Vec2 edgePoint(Vec2 mid, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  // Sine goes to x and cosine to y, so 0 degrees points up and 90 points right.
  const Vec2 dir(std::sin(a), std::cos(a));
  // The nearest side the ray heads towards is where it leaves. The 1e-6 bounds skip sides almost
  // parallel to the ray, which would divide by nearly zero. From (0.5, 0.5) at 45 degrees both
  // distances are about 0.707, which gives the corner (1, 1).
  float t = 1e9f;
  if (dir.x > 1e-6f) t = std::min(t, (1 - mid.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, -mid.x / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (1 - mid.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, -mid.y / dir.y);
  return mid + dir * t;
}

}  // namespace

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = makeAutoreleased<ProgressTimer>();
  timer->setSprite(sprite);
  return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = RefPtr<Sprite>(sprite);
  // The size is copied here, while vertexAt() reads the texture rectangle at each draw, so a
  // sprite that changes size must be set again.
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

Rect ProgressTimer::getBarRect() const {
  const float alpha = percentage_ / 100;
  // Half of 1 - rate + alpha * rate on each axis. At 40 percent with rate (1, 0), the bar spans
  // 0.4 in x and all of y.
  const Vec2 half((1 - barChangeRate_.x + alpha * barChangeRate_.x) / 2,
                  (1 - barChangeRate_.y + alpha * barChangeRate_.y) / 2);
  Vec2 low = midpoint_ - half;
  Vec2 high = midpoint_ + half;
  // A span that sticks out is moved back inside, not cut, so its length still matches the
  // percentage: -0.2..0.2 becomes 0..0.4.
  if (low.x < 0) { high.x -= low.x; low.x = 0; }
  if (high.x > 1) { low.x -= high.x - 1; high.x = 1; }
  if (low.y < 0) { high.y -= low.y; low.y = 0; }
  if (high.y > 1) { low.y -= high.y - 1; high.y = 1; }
  return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

Vertex ProgressTimer::vertexAt(Vec2 unit, Color4B color) const {
  const Size& size = getContentSize();
  const Rect& r = sprite_->getTextureRect();
  const Size sheet = sprite_->getTexture()->getContentSize();
  // Texture rows run down, hence 1 - unit.y: unit (0, 1) lands on the rectangle's origin, its
  // top-left corner.
  const Vec2 uv((r.origin.x + unit.x * r.size.width) / sheet.width,
                (r.origin.y + (1 - unit.y) * r.size.height) / sheet.height);
  return Vertex{Vec2(unit.x * size.width, unit.y * size.height), color, uv};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  // vertexAt() uses the sprite and its texture unchecked, so both draw paths rely on this test.
  if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
  if (type_ == Type::BAR) {
    drawBar(renderer, nodeToWorld);
  } else {
    drawRadial(renderer, nodeToWorld);
  }
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& nodeToWorld) const {
  const Rect bar = getBarRect();
  const Color4B c{getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b, getDisplayedOpacity()};
  const Vertex bl = vertexAt(Vec2(bar.getMinX(), bar.getMinY()), c);
  const Vertex br = vertexAt(Vec2(bar.getMaxX(), bar.getMinY()), c);
  const Vertex tl = vertexAt(Vec2(bar.getMinX(), bar.getMaxY()), c);
  const Vertex tr = vertexAt(Vec2(bar.getMaxX(), bar.getMaxY()), c);
  const Vertex quad[] = {tl, bl, tr, tr, bl, br};
  renderer.drawTriangles(nodeToWorld, quad, 6, sprite_->getTexture());
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld) const {
  const Color4B c{getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b, getDisplayedOpacity()};
  const float sweep = percentage_ / 100 * 360;
  const float sign = reverse_ ? -1.0f : 1.0f;
  // A quarter sweep of 90 degrees takes 30 triangles, a full one 120.
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kRadialStepDegrees)));
  // The member buffer keeps its capacity between draws, which saves an allocation each frame.
  std::vector<Vertex>& fan = fan_;
  fan.clear();
  const Vertex centre = vertexAt(midpoint_, c);
  Vec2 previous = edgePoint(midpoint_, 0);
  for (int i = 1; i <= steps; ++i) {
    // Each angle is computed from the whole sweep, not added up, so the last one ends on the
    // percentage without accumulated error.
    const Vec2 next = edgePoint(midpoint_, sign * sweep * static_cast<float>(i) / static_cast<float>(steps));
    fan.push_back(centre);
    fan.push_back(vertexAt(previous, c));
    fan.push_back(vertexAt(next, c));
    previous = next;
  }
  renderer.drawTriangles(nodeToWorld, fan.data(), fan.size(), sprite_->getTexture());
}

ProgressTo* ProgressTo::create(float duration, float percent) { return makeAutoreleased<ProgressTo>(duration, percent); }
ProgressTo::ProgressTo(float duration, float percent) : ActionInterval(duration), to_(percent) {}
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The start is whatever the timer shows when the action begins, so clone() needs to copy only
  // the duration and the end value.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
  return makeAutoreleased<ProgressFromTo>(duration, fromPercent, toPercent);
}
ProgressFromTo::ProgressFromTo(float duration, float fromPercent, float toPercent)
    : ActionInterval(duration), from_(fromPercent), to_(toPercent) {}
// The start is fixed at construction, so unlike ProgressTo a clone must carry it along.
ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

void ProgressFromTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
