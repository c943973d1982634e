// The headless backend: no window and no drawing. Time advances only when a test or the
// headless program steps it, and touches, text and keys are injected as a player's would be.
// Before each frame it waits for outstanding work (requests, downloads, worker jobs), so a
// frame sees the same answers whatever the machine's speed or load.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine::headless {

class HeadlessBackend {
 public:
  // Sets the frame size on the director; the design resolution is the application's choice.
  explicit HeadlessBackend(Size frameSize = Size(1136, 640));

  // Runs n frames at the director's animation interval.
  void stepFrames(int n);
  // The engine clock stands still but for the frames: fixed at start, it moves on by each
  // frame's time, so that a run's calendar and timers are the same on any machine.
  void followClockWithFrames(double startUnixSeconds);
  // Runs frames until the test holds or maxFrames have run; returns whether it held. For what
  // the game's own time decides (animations, timers).
  template <typename Test>
  bool stepUntil(Test test, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (test()) return true;
      stepFrames(1);
    }
    return test();
  }
  // Runs frames until the test holds; gives up once both the limit of the game's time and the
  // limit of wall time have passed. What the game's own clock decides then comes at the same
  // frame on a loaded machine as on an idle one, and what happens in wall time (another
  // process, a server's own timers) still gets its whole time: each frame yields a moment to it.
  template <typename Test>
  bool stepUntilWithin(Test test, std::chrono::milliseconds limit) {
    const auto wallEnd = std::chrono::steady_clock::now() + limit;
    const double gameLimit = std::chrono::duration<double>(limit).count();
    double gameTime = 0;
    while (!test()) {
      if (gameTime >= gameLimit && std::chrono::steady_clock::now() > wallEnd) return false;
      stepFrames(1);
      gameTime += frameSeconds();
      std::this_thread::sleep_for(kYield);
    }
    return true;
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
  // A press and release at one point, one frame apart; whether anything but a decoration took it.
  bool tap(Vec2 location, int id = 0);

  // Text typed into the focused text field, as the keyboard gives it; false when no field has focus.
  bool typeText(const std::string& utf8);
  // A key pressed and released. Return and Backspace go to the focused text field when there
  // is one, as on the keyboard; every key goes to the key listeners otherwise.
  void pressKey(KeyCode key);

 private:
  static constexpr std::chrono::milliseconds kYield{1};
  static double frameSeconds();
  bool clockFollowsFrames_ = false;
};

}  // namespace engine::headless
