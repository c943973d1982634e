// LivePartySettlement: what a cleared live gives besides the status grants: the love points
// over the party (with the awakening of an evolved card at its cap), the item and card drops,
// and the main story's open counters.
#pragma once

#include "core/Variant.h"
#include "scenes/live/LiveSettlement.h"

class LivePartySettlement {
 public:
  static constexpr int kPartySlots = 8;

  LivePartySettlement(const LiveOutcome& outcome, LivePosts& posts, FieldMap& result);
  void love(int points);
  void drops(const LiveGains& gains);
  void storyProgress(int gainExp);

 private:
  void awaken(FieldMap& card, const FieldMap& master);
  FieldMap drawCard(const LiveGains& gains, int draw);

  const LiveOutcome& outcome_;
  LivePosts& posts_;
  FieldMap& result_;
};
