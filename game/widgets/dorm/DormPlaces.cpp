/*
 * Turns design coordinates into screen points and draws the random points that walks aim at. The
 * area version takes the corners' bounding box, draws whole-number offsets inside it and keeps the
 * first point that passes an odd-crossings test. Nothing is stored between calls; the draws come
 * from the shared engine generator.
 */
#include "widgets/dorm/DormPlaces.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace dormplaces {

namespace {

constexpr uint32_t kLineSteps = 100;
constexpr int kAreaTries = 9;

// An offset below the span; a span under one point gives 0.
float offsetWithin(float span) {
  const auto whole = static_cast<uint32_t>(std::max(span, 0.0f));
  return whole == 0 ? 0.0f : static_cast<float>(engine::Random::next() % whole);
}

// Whether the ray from the point to the right crosses the edge.
bool crosses(engine::Vec2 point, engine::Vec2 from, engine::Vec2 to) {
  const float low = std::min(from.y, to.y);
  const float high = std::max(from.y, to.y);
  if (point.y < low || point.y >= high) return false;
  // Level edges have low equal to high and were turned away above, so this never divides by zero.
  const float edgeX = from.x + (point.y - from.y) * (to.x - from.x) / (to.y - from.y);
  return point.x < edgeX;
}

bool isInside(engine::Vec2 point, const std::array<engine::Vec2, 4>& corners) {
  int crossings = 0;
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    if (crosses(point, corners[i], corners[i + 1])) ++crossings;
  }
  return crossings % 2 == 1;
}

}  // namespace

engine::Vec2 exchangeSystemPos(engine::Vec2 design, engine::Size visible) {
  // On a 1386 x 640 screen the design point (520, 400) becomes (520, 240): y is flipped, and
  // another screen size shifts the point without scaling it.
  return {std::trunc(design.x - kDesignWidth / 2 + visible.width / 2),
          std::trunc(kDesignHeight - design.y - kDesignHeight / 2 + visible.height / 2)};
}

engine::Vec2 getRandomPos(engine::Vec2 a, engine::Vec2 b) {
  // The remainder 0 to 99 plus 1 gives 0.01 to 1.00, so b can come up, but a only when both are
  // equal.
  const float share = static_cast<float>(engine::Random::next() % kLineSteps + 1) / kLineSteps;
  return a + (b - a) * share;
}

engine::Vec2 getRandomPos(const std::array<engine::Vec2, 4>& corners) {
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  const auto draw = [&] {
    const float x = minX + offsetWithin(maxX - minX);
    return engine::Vec2(x, minY + offsetWithin(maxY - minY));
  };
  for (int attempt = 0; attempt < kAreaTries; ++attempt) {
    const engine::Vec2 point = draw();
    if (isInside(point, corners)) return point;
  }
  draw();  // the tenth try is drawn but not looked at
  return corners[0];
}

}  // namespace dormplaces
