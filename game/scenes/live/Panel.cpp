/*
 * Places notes on a straight path: setPath stores the distance and angle between two points, and
 * positionAt walks that line by progress.
 */
#include "scenes/live/Panel.h"

namespace {
// Progress is not clamped: 1.1 lies a tenth of the distance beyond the judgement point.
engine::Vec2 along(engine::Vec2 start, float distance, float angle, float progress) {
  return start + engine::Vec2(std::cos(angle), std::sin(angle)) * (progress * distance);
}
}  // namespace

engine::Vec2 Panel::PanelInfo::positionAt(float progress) const {
  return along(startPos, travelDistance, travelAngle, progress);
}

void Panel::setPath(engine::Vec2 start, engine::Vec2 perfect) {
  startPos = start;
  perfectPos = perfect;
  travelDistance = start.distance(perfect);
  travelAngle = std::atan2(perfect.y - start.y, perfect.x - start.x);
}

engine::Vec2 Panel::positionAt(float progress) const {
  return along(startPos, travelDistance, travelAngle, progress);
}
