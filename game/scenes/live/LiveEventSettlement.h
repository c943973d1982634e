// LiveEventSettlement: what a cleared live earns in the running event: event items at once,
// the event points for the post (the server keeps the totals), and for a level-up event the
// target card's training and the party bonus of the event's girl.
#pragma once

#include "core/Variant.h"
#include "scenes/live/LiveSettlement.h"

class LiveEventSettlement {
 public:
  enum EventType { kScoreEvent = 1, kExchangeEvent = 2, kTeamScoreEvent = 3, kLevelUpEvent = 4 };
  static constexpr int kEventSongLive = 2;
  static constexpr int kSkillLevelMax = 10;

  LiveEventSettlement(const LiveOutcome& outcome, LivePosts& posts, FieldMap& result);
  void settle();

  // The multiplied amount, and the flag key set when a factor applied.
  static int applyFactor(int amount, bool fixed, float chosen, float fixedKeisu, bool* applied);

 private:
  int staminaSide(int amount, const char* key);
  int itemSide(int amount, const char* key);
  void scoreEvent(int type);
  void exchangeEvent();
  void levelUpEvent();
  void trainTarget();
  int partyBonus();

  const LiveOutcome& outcome_;
  LivePosts& posts_;
  FieldMap& result_;
};
