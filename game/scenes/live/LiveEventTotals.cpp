#include "scenes/live/LiveEventTotals.h"

#include "data/user/DataUser.h"
#include "data/user/UserTime.h"

namespace {
int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
}  // namespace

void LiveEventTotals::setTotals(int start, int goal) {
  result_["startTotalEventPoint"] = start;
  result_["goalTotalEventPoint"] = goal;
}

bool LiveEventTotals::settleWithHistory(FieldMap& history, int points, int total) {
  const int before = total - points;
  const bool rewards = before >= intOf(history, "TEMP_TOTAL_EVENT_POINT");
  if (rewards) {
    setTotals(before, total);
  } else {
    setTotals(total, total);
  }
  history["TEMP_TOTAL_EVENT_POINT"] = total;
  history["SYSTEM_ACCESS_TIME"] = static_cast<int>(usertime::now());
  return rewards;
}

void LiveEventTotals::scoreEvent(const FieldMap& post, const FieldMap& answer) {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userScoreEventHistory_get(user->eventId);
  const int total = intOf(answer, "totaleventpoint");
  const int points = intOf(post, "EVENT_POINT");
  if (settleWithHistory(history, points, total)) user->addScoreEventItemReward(user->eventId, total - points, total);
  user->userScoreEventHistory_update(history);
}

void LiveEventTotals::teamScoreEvent(const FieldMap& post, const FieldMap& answer) {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userTeamScoreEventHistory_get(user->eventId);
  const int total = intOf(answer, "totaleventpoint");
  const int points = intOf(post, "EVENT_POINT");
  if (settleWithHistory(history, points, total)) {
    user->addTeamScoreEventItemReward(user->eventId, total - points, total);
  }
  user->userTeamScoreEventHistory_update(history);
}

void LiveEventTotals::exchangeEvent(const FieldMap& post, const FieldMap& answer, bool counted) {
  result_["toShowExchangeEventGain"] = true;
  const int total = intOf(answer, "eventpoint");
  setTotals(counted ? total - intOf(post, "EVENT_POINT") : total, total);
}

void LiveEventTotals::levelUpEvent(const FieldMap& post, const FieldMap& answer, bool counted) {
  result_["toShowLevelUpEventGain"] = true;
  const int total = intOf(answer, "eventpoint");
  if (!counted) return setTotals(total, total);
  const int before = total - intOf(post, "EVENT_POINT");
  DataUser* user = DataUser::getInstance();
  user->addLevelUpEventItemReward(user->eventId, before, total);
  setTotals(before, total);
}

void LiveEventTotals::pvpEvent(const FieldMap& post, const FieldMap& answer) {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userPvpEventHistory_get(user->eventId);
  const int total = intOf(answer, "eventpoint");
  const int points = intOf(post, "eventpoint");
  if (settleWithHistory(history, points, total)) user->addPvpEventItemReward(user->eventId, total - points, total);
  user->userPvpEventHistory_update(history);
}
