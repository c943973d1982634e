// Bullet: one enemy shot of the shooting game: straight to the left, on a fixed heading, or
// out along a turning spiral from its enemy.
#pragma once

class Bullet {
 public:
  static constexpr int kStraight = 0;
  static constexpr int kAngled = 1;
  static constexpr int kSpiral = 2;
  static constexpr float kEndX = -500;

  virtual ~Bullet() = default;
  virtual bool init() { return true; }

  // One frame of its motion; an angled shot is out when it has left the screen, which only
  // its caller can see.
  void move();
  // Straight and spiral shots: whether the motion has ended (screenWidth bounds a spiral).
  bool isOut(float screenWidth) const;

  int kind = kStraight;
  int imageId = 1;
  float x = 0;
  float y = 0;
  float endX = 0;
  float speed = 0;
  float turn = 1;
  float centreX = 0;
  float centreY = 0;
  // Degrees, clockwise from straight up.
  float angle = 0;
  float radius = 0;
  int tag = -1;
};
