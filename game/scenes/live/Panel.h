// Panel: one note or trail piece of a live chart. Plain data owned by the live's chart; the
// checks and the screen read and write it by field.
#pragma once

#include <cmath>
#include <vector>

#include "engine/Types.h"

class Panel {
 public:
  enum Kind { kTap = 1, kLong = 2, kMultiTap = 3, kSwipe = 4, kTrail = 50 };
  enum State { kHidden = 0, kMoving = 1, kJudged = 2, kMissed = 3 };
  static constexpr int kIdBase = 200000;
  static constexpr int kTailTagOffset = 300000;

  struct PanelInfo {
    int lane = 0;
    int state = kHidden;
    engine::Vec2 startPos;
    engine::Vec2 perfectPos;
    int id = 0;
    float travelDistance = 0;
    float travelAngle = 0;
    int judge = -1;
    engine::Vec2 positionAt(float progress) const;
  };

  virtual ~Panel() = default;
  virtual bool init() { return true; }

  // Sets startPos and perfectPos with their distance and angle.
  void setPath(engine::Vec2 start, engine::Vec2 perfect);
  // Where the object is at a progress (0 at its start point, 1 at its judgement point).
  engine::Vec2 positionAt(float progress) const;

  int id = 0;
  int lane = 0;
  int kind = kTap;
  float spawnTime = 0;
  float perfectTime = 0;
  float endSpawnTime = 0;
  float endPerfectTime = 0;
  int state = kHidden;
  int endState = kJudged;
  engine::Vec2 startPos;
  engine::Vec2 perfectPos;
  float travelDistance = 0;
  float travelAngle = 0;
  int intoSwipe = 0;
  int fromSwipe = 0;
  int isSimultaneous = 0;
  int ownerIndex = -1;
  std::vector<PanelInfo> taps;
  bool tapsDone = false;
  std::vector<Panel*> chain;
  int chainJudged = -1;
  Panel* chainHead = nullptr;
  bool isScored = false;
  int chainIndex = 0;
  bool isChainEnd = false;
  float trailAlpha = 0;
  int trailKind = 0;
  int swipeDir = 0;
  int headKind = 0;
  int tailKind = 0;
  int flickKind = 0;
  bool hasTurn = false;
  int turnLane = -1;
  int turnReverse = 0;
};
