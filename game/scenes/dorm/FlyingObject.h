// FlyingObject: one object of the shooting game's spawn schedule (an enemy, a block or a
// coin). It comes into play at its second of the song, flies in from the right and, for an
// enemy, stops, fires on its span and leaves after its stay.
#pragma once

class FlyingObject {
 public:
  static constexpr int kEnemy = 1;
  static constexpr int kBlock = 2;
  static constexpr int kCoin = 3;
  static constexpr int kWaiting = 0;
  static constexpr int kActive = 1;
  static constexpr int kGone = 100;
  static constexpr int kPhaseNotEntered = 0;
  static constexpr int kPhaseEntering = 10;
  static constexpr int kPhaseHolding = 20;
  static constexpr int kPhaseLeaving = 30;
  static constexpr int kPhaseGone = 100;
  static constexpr float kEntryX = 1236;
  static constexpr float kExitX = -500;

  virtual ~FlyingObject() = default;
  virtual bool init() { return true; }

  // One frame at the song time (seconds).
  void updateProceesing(float time);

  int kind = 0;
  float speed = 0;
  int imageId = 0;
  int appearAt = 0;
  int stay = 0;
  int hp = 1;
  int value = 1;
  float stopX = 1000;
  float laneY = 284;
  int state = kWaiting;
  int enemyPhase = kPhaseNotEntered;
  int attackSpan = 60;
  int attackCounter = 0;
  int attackType = 0;
  float shotSpeed = 10;
  float shotTurn = 1;
  int attackRequest = 0;
  int coinPhase = kPhaseNotEntered;
  int blockPhase = kPhaseNotEntered;
  float x = 0;
  float y = 0;
  int tag = -1;

 private:
  void updateEnemy(float time);
  void updateBlock();
  void updateCoin();
  // Blocks and coins: in from the right at the scroll speed, gone past the left edge.
  void drift(int& phase);
};
