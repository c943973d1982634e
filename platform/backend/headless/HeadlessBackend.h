// The headless backend: no window and no drawing. Time advances only when a test or the
// headless program steps it, and touches are injected at design coordinates.
#pragma once

#include "engine/Types.h"

namespace engine::headless {

class HeadlessBackend {
 public:
  // Sets the frame size on the director; the design resolution is the application's choice.
  explicit HeadlessBackend(Size frameSize = Size(1136, 640));

  // Runs n frames at the director's animation interval.
  void stepFrames(int n);
  // Runs frames until the test holds or maxFrames have run; returns whether it held.
  template <typename Test>
  bool stepUntil(Test test, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (test()) return true;
      stepFrames(1);
    }
    return test();
  }

  // Touches happen now, or at the given time (engine::Clock::steady seconds), as a real input
  // event that the frame handles a little later.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  void touchBegan(int id, Vec2 location, double timestamp);
  void touchMoved(int id, Vec2 location, double timestamp);
  void touchEnded(int id, Vec2 location, double timestamp);
  // A press and release at one point, one frame apart.
  void tap(Vec2 location, int id = 0);
};

}  // namespace engine::headless
