// ShootingPilot: a finger on the shooting game's craft that steers it, a few points a frame,
// for the nearest coin ahead (with none ahead it keeps to the low lanes), or into the nearest
// enemy or block to lose the game. Its touches go through the backend's touch dispatch, as a
// player's do.
#pragma once

#include <functional>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Types.h"

class FlyingObject;
class VevevedaShootingScene;

class ShootingPilot {
 public:
  explicit ShootingPilot(engine::headless::HeadlessBackend& backend) : backend_(backend) {}

  void putFingerDown();
  // One frame's move of the finger towards the next coin.
  void steer(VevevedaShootingScene& game);
  // One frame's move of the finger towards the next enemy or block.
  void crash(VevevedaShootingScene& game);
  void liftFinger();

 private:
  void steerFor(VevevedaShootingScene& game, const std::function<bool(const FlyingObject&)>& wanted);

  engine::headless::HeadlessBackend& backend_;
  engine::Vec2 finger_{300, 300};
};
