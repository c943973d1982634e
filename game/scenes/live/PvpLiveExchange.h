// PvpLiveExchange: a PvP live's traffic with its room. While the song runs it posts the
// combo at the live's span; once the live has ended and its result is in the room, it polls
// the room until every member has finished, then ranks the members by score, sets the
// live's PvP results and points and asks for the relations to the other members.
#pragma once

#include <string>

#include "core/Variant.h"
#include "scenes/live/LiveSettlement.h"

class PvpLiveExchange {
 public:
  enum Phase { kPlaying = 0, kWaitingForResults = 1, kResultsIn = 2 };
  static constexpr float kDefaultSpan = 3.0f;

  explicit PvpLiveExchange(float span);

  // songRunning: the progress posts stop as soon as the song has ended.
  void step(float dt, bool songRunning, int combo);
  // The live's own result is in the room: the wait for the others begins.
  void onOwnResultSent();
  // Takes a room answer; true once every member has finished and the results are set.
  bool onRoomAnswer(LivePosts& posts, int rank, const FieldMap& musicRow);
  // The room gave up on members who never finished: the results are those who did, from
  // the last answer, so the wait ends.
  bool onRoomTimedOut(LivePosts& posts, int rank, const FieldMap& musicRow);
  // Marks the results of members who asked this player for friendship.
  static void applyRelations();
  // The PvP point post's answer: totals, rewards and the place's coins.
  static void settlePoints(const LivePosts& posts, bool counted, int rank);

  Phase phase() const { return phase_; }

 private:
  bool takeResults(LivePosts& posts, int rank, const FieldMap& musicRow, bool roomOver);
  Phase phase_ = kPlaying;
  float span_;
  float timer_ = 0;
};
