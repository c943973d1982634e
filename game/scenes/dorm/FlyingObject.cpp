/*
 * Steps one scheduled object by a frame: it turns active once the song time reaches its second,
 * then runs the phases of its kind, the last of which marks it gone for its owner to drop.
 */
#include "scenes/dorm/FlyingObject.h"

void FlyingObject::updateProceesing(float time) {
  if (state == kWaiting && time >= static_cast<float>(appearAt)) state = kActive;
  if (state != kActive) return;
  switch (kind) {
    case kBlock: updateBlock(); break;
    case kCoin: updateCoin(); break;
    default: updateEnemy(time); break;
  }
}

void FlyingObject::updateEnemy(float time) {
  if (enemyPhase == kPhaseNotEntered) {
    enemyPhase = kPhaseEntering;
    x = kEntryX;
    y = laneY;
  }
  if (enemyPhase == kPhaseEntering) {
    x -= speed;
    if (x <= stopX) {
      x = stopX;
      enemyPhase = kPhaseHolding;
    }
  }
  // With appearAt 20 and stay 5 the enemy starts leaving at second 25, even if it has not reached
  // stopX yet.
  if (time >= static_cast<float>(appearAt + stay)) {
    enemyPhase = kPhaseLeaving;
    x -= speed;
    if (x < kExitX) {
      enemyPhase = kPhaseGone;
      state = kGone;
    }
  }
  // The counter also runs while entering and leaving. A span of 60 raises a request on every 60th
  // frame, a span of 0 on every frame.
  if (attackCounter < attackSpan) ++attackCounter;
  if (attackCounter >= attackSpan) {
    attackCounter = 0;
    attackRequest = attackType;
  }
}

void FlyingObject::updateBlock() { drift(blockPhase); }

void FlyingObject::updateCoin() { drift(coinPhase); }

void FlyingObject::drift(int& phase) {
  if (phase == kPhaseNotEntered) {
    phase = kPhaseEntering;
    x = kEntryX;
    y = laneY;
  }
  if (phase != kPhaseEntering) return;
  x -= speed;
  if (x < kExitX) {
    phase = kPhaseGone;
    state = kGone;
  }
}
