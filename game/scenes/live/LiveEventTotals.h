// LiveEventTotals: when the server has confirmed an event post, the live-result map takes the
// event's totals before and after the live, and the personal rewards the rise passed become
// presents. A total the player's history already knows hands out nothing again.
#pragma once

#include <string>

#include "core/Variant.h"

class LiveEventTotals {
 public:
  explicit LiveEventTotals(FieldMap& result) : result_(result) {}

  void scoreEvent(const FieldMap& post, const FieldMap& answer);
  void teamScoreEvent(const FieldMap& post, const FieldMap& answer);
  void exchangeEvent(const FieldMap& post, const FieldMap& answer, bool counted);
  void levelUpEvent(const FieldMap& post, const FieldMap& answer, bool counted);
  void pvpEvent(const FieldMap& post, const FieldMap& answer);

 private:
  // before = total - this live's points; rewards only from a total at least the known one,
  // which the history keeps in knownColumn.
  bool settleWithHistory(FieldMap& history, const char* knownColumn, int points, int total);
  void setTotals(int start, int goal);

  FieldMap& result_;
};
