// NotePlayer: a player's fingers on a running live: the touches of its LiveTouchScript go in
// through the director's touch dispatch as the song reaches them, stamped when they go in.
#pragma once

#include "backend/headless/HeadlessBackend.h"
#include "scenes/live/LiveSession.h"
#include "support/LiveTouchScript.h"

class NotePlayer {
 public:
  // Plays every note of the session's chart (it must be ready) at its time plus offset.
  NotePlayer(engine::headless::HeadlessBackend& backend, const LiveSession& live, float offset = 0);

  // Before each frame of dt: the touches whose time lies nearest the coming frame's clock.
  // Nothing while the song does not play.
  void beforeFrame(const LiveSession& live, float dt);

 private:
  engine::headless::HeadlessBackend& backend_;
  LiveTouchScript script_;
  size_t next_ = 0;
};
