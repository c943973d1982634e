/*
 * Steers the craft by dragging one held finger. putFingerDown comes first, then one steer or crash
 * a frame, then liftFinger; all of them share finger_, the last point touched.
 */
#include "support/ShootingPilot.h"

#include <algorithm>

#include "scenes/dorm/VevevedaShootingScene.h"

namespace {
constexpr int kFinger = 1;
constexpr float kLowLane = 200;
constexpr float kMaxStep = 6;
}  // namespace

void ShootingPilot::putFingerDown() { backend_.touchBegan(kFinger, finger_); }

void ShootingPilot::steer(VevevedaShootingScene& game) {
  steerFor(game, [](const FlyingObject& object) { return object.kind == FlyingObject::kCoin; });
}

void ShootingPilot::crash(VevevedaShootingScene& game) {
  steerFor(game, [](const FlyingObject& object) {
    return object.kind == FlyingObject::kEnemy || object.kind == FlyingObject::kBlock;
  });
}

void ShootingPilot::steerFor(VevevedaShootingScene& game, const std::function<bool(const FlyingObject&)>& wanted) {
  ShootingField& field = game.field();
  const engine::Vec2 craft = field.player->getPosition();
  // The goal stays here when nothing wanted is active and ahead; objects level with the craft or
  // behind it do not count.
  float goal = kLowLane;
  float nearest = 1e9f;
  for (const auto& object : field.objects) {
    if (!wanted(*object) || object->state != FlyingObject::kActive) continue;
    const float ahead = object->x - craft.x;
    if (ahead > 0 && ahead < nearest) {
      nearest = ahead;
      goal = object->y;
    }
  }
  // The finger moves by the craft's remaining height difference, at most kMaxStep: from 180 to a
  // goal of 200 it moves 6, from 197 it moves 3.
  finger_ += engine::Vec2(0, std::clamp(goal - craft.y, -kMaxStep, kMaxStep));
  backend_.touchMoved(kFinger, finger_);
}

void ShootingPilot::liftFinger() { backend_.touchEnded(kFinger, finger_); }
