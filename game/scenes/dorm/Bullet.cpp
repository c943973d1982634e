/*
 * Moves one shot by a frame and tells when a straight or spiral one has run its course. The caller
 * steps it with move and then asks isOut, since move itself never ends a shot.
 */
#include "scenes/dorm/Bullet.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kFullTurn = 360;
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
}  // namespace

void Bullet::move() {
  switch (kind) {
    case kStraight:
      if (x > endX) x -= speed;
      break;
    case kAngled:
      // Heading 270 gives sine -1 and cosine 0, so the shot flies left at full speed.
      x += std::sin(radians(angle)) * speed;
      y += std::cos(radians(angle)) * speed;
      break;
    default:
      angle += turn;
      if (angle > kFullTurn) angle -= kFullTurn;
      radius += speed;
      x = centreX + std::sin(radians(angle)) * radius;
      y = centreY + std::cos(radians(angle)) * radius;
      break;
  }
}

bool Bullet::isOut(float screenWidth) const {
  // A shot that stops exactly on its end would otherwise stay for good.
  if (kind == kStraight) return x <= endX;
  if (kind == kSpiral) return radius > screenWidth;
  return false;
}
