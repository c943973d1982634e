/*
 * Feeds a scripted player's touches to the headless backend, one frame at a time. next_ only moves
 * forward, so each touch goes in once.
 */
#include "support/NotePlayer.h"

NotePlayer::NotePlayer(engine::headless::HeadlessBackend& backend, const LiveSession& live, float offset)
    : backend_(backend), script_(live.chart(), offset) {}

void NotePlayer::beforeFrame(const LiveSession& live, float dt) {
  if (live.liveState != LiveSession::kPlay || live.musicStartWait != 0) return;
  // Half a frame past the coming clock: at 1.00 with dt 0.02, touches up to 1.03 go in now.
  const float next = live.liveClock() + dt + dt / 2;
  const auto& touches = script_.touches();
  for (; next_ < touches.size() && touches[next_].time <= next; ++next_) {
    const LiveTouchScript::Touch& touch = touches[next_];
    const engine::Vec2 where = LiveTouchScript::laneAt(touch.lane, touch.dx);
    switch (touch.phase) {
      case LiveTouchScript::Phase::Began: backend_.touchBegan(touch.touch, where); break;
      case LiveTouchScript::Phase::Moved: backend_.touchMoved(touch.touch, where); break;
      case LiveTouchScript::Phase::Ended: backend_.touchEnded(touch.touch, where); break;
    }
  }
}
