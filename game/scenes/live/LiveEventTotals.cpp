/*
 * Turns the server's event totals into the start and goal values of the result row and grants the
 * rewards for the points gained. Apart from the exchange event, the methods load a data row, let
 * settleWithHistory compare and change that copy, grant rewards if it returns true and write the
 * copy back. The last confirmed total in that row is what keeps one gain from being rewarded
 * twice.
 */
#include "scenes/live/LiveEventTotals.h"

#include "data/user/DataUser.h"
#include "data/user/UserTime.h"

namespace {
int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

constexpr const char* kKnownTotal = "TEMP_TOTAL_EVENT_POINT";
// The level-up event has no history of its own: the total it last confirmed is kept in the
// first free value of its data row.
constexpr const char* kLevelUpKnownTotal = "VALUE1";
}  // namespace

void LiveEventTotals::setTotals(int start, int goal) {
  result_["startTotalEventPoint"] = start;
  result_["goalTotalEventPoint"] = goal;
}

bool LiveEventTotals::settleWithHistory(FieldMap& history, const char* knownColumn, int points, int total) {
  const int before = total - points;
  // With 500 known, a post of 100 answered by 600 starts at 500 and is rewarded. The same answer
  // again still starts at 500, now below the known 600, so it shows no gain and grants nothing.
  const bool rewards = before >= intOf(history, knownColumn);
  if (rewards) {
    setTotals(before, total);
  } else {
    setTotals(total, total);
  }
  // Must follow the comparison above, which needs the previous total.
  history[knownColumn] = total;
  history["SYSTEM_ACCESS_TIME"] = static_cast<int>(usertime::now());
  return rewards;
}

void LiveEventTotals::scoreEvent(const FieldMap& post, const FieldMap& answer) {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userScoreEventHistory_get(user->eventId);
  const int total = intOf(answer, "totaleventpoint");
  const int points = intOf(post, "EVENT_POINT");
  if (settleWithHistory(history, kKnownTotal, points, total)) user->addScoreEventItemReward(user->eventId, total - points, total);
  // Saved with or without rewards, because the known total has changed either way.
  user->userScoreEventHistory_update(history);
}

void LiveEventTotals::teamScoreEvent(const FieldMap& post, const FieldMap& answer) {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userTeamScoreEventHistory_get(user->eventId);
  const int total = intOf(answer, "totaleventpoint");
  const int points = intOf(post, "EVENT_POINT");
  if (settleWithHistory(history, kKnownTotal, points, total)) {
    user->addTeamScoreEventItemReward(user->eventId, total - points, total);
  }
  user->userTeamScoreEventHistory_update(history);
}

void LiveEventTotals::exchangeEvent(const FieldMap& post, const FieldMap& answer, bool counted) {
  result_["toShowExchangeEventGain"] = true;
  const int total = intOf(answer, "eventpoint");
  // An answer that was not counted shows the same total at both ends.
  setTotals(counted ? total - intOf(post, "EVENT_POINT") : total, total);
}

void LiveEventTotals::levelUpEvent(const FieldMap& post, const FieldMap& answer, bool counted) {
  result_["toShowLevelUpEventGain"] = true;
  const int total = intOf(answer, "eventpoint");
  // Leaves before the data row is loaded, so the known total and the rewards stay untouched.
  if (!counted) return setTotals(total, total);
  DataUser* user = DataUser::getInstance();
  FieldMap data = user->userLevelUpEventData_get(user->eventListId, user->eventId);
  const int points = intOf(post, "EVENT_POINT");
  if (settleWithHistory(data, kLevelUpKnownTotal, points, total)) {
    user->addLevelUpEventItemReward(user->eventId, total - points, total);
  }
  user->userLevelUpEventData_update(data);
}

void LiveEventTotals::pvpEvent(const FieldMap& post, const FieldMap& answer) {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userPvpEventHistory_get(user->eventId);
  const int total = intOf(answer, "eventpoint");
  // This post names its points in lower case, unlike the EVENT_POINT of the others.
  const int points = intOf(post, "eventpoint");
  if (settleWithHistory(history, kKnownTotal, points, total)) user->addPvpEventItemReward(user->eventId, total - points, total);
  user->userPvpEventHistory_update(history);
}
