// The daily participation bonus of score and team-score events, and the player's results in
// past ranking events.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"

namespace {

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The first visit of a local day counts a participation day and grants the event's join item.
FieldMap participationCheck(DataUser& user, FieldMap history, const FieldMap& event,
                            void (DataUser::*update)(const FieldMap&)) {
  FieldMap result = {{"is_new", false}, {"is_login", false}, {"is_continue_login", false}};
  const int64_t last = intOf(history, "LAST_LOGIN_TIME");
  const int day = intOf(history, "LAST_LOGIN_DAY");
  const int streak = intOf(history, "LOGIN_CONTINUE_COUNT");
  const int64_t now = usertime::now();
  const int64_t midnight = usertime::localMidnight(now);
  result["DAY"] = day;
  if (day != 0 && last >= midnight) return result;
  history["LAST_LOGIN_TIME"] = static_cast<int>(midnight);
  history["LAST_LOGIN_DAY"] = day + 1;
  history["LOGIN_CONTINUE_COUNT"] = midnight - last <= usertime::kSecondsPerDay ? streak + 1 : 1;
  history["SYSTEM_ACCESS_TIME"] = static_cast<int>(now);
  // The join item and the day's mark are one change: a day the store refused comes again.
  const bool stored = user.inOneChange("event participation", [&] {
    user.addItemByType(intOf(event, "JOIN_ITEM_TYPE"), intOf(event, "JOIN_ITEM_ID"), intOf(event, "JOIN_ITEM_NUM"));
    (user.*update)(history);
  });
  if (!stored) return result;
  result["is_new"] = true;
  result["DAY"] = day + 1;
  result["JOIN_ITEM_TITLE"] = fieldOf(event, "JOIN_ITEM_TITLE").asString();
  for (const char* key : {"JOIN_ITEM_TYPE", "JOIN_ITEM_ID", "JOIN_ITEM_NUM"}) result[key] = intOf(event, key);
  return result;
}

}  // namespace

FieldMap DataUser::scoreEventLoginCheck(int eventId) {
  return participationCheck(*this, userScoreEventHistory_get(eventId), DataMaster::getInstance()->getScoreEvent(this->eventId),
                            &DataUser::userScoreEventHistory_update);
}

FieldMap DataUser::teamScoreEventLoginCheck(int eventId) {
  return participationCheck(*this, userTeamScoreEventHistory_get(eventId),
                            DataMaster::getInstance()->getTeamScoreEvent(this->eventId),
                            &DataUser::userTeamScoreEventHistory_update);
}

FieldMapList DataUser::getPastRankingData() {
  constexpr int kScoreEvent = 1;
  constexpr int kTeamScoreEvent = 3;
  DataMaster* master = DataMaster::getInstance();
  FieldMapList past;
  for (const FieldMap& event : master->getPastRankingMaster()) {
    const int id = intOf(event, "EVENT_ID");
    const int type = intOf(event, "TYPE");
    FieldMap row;
    FieldMapList songs;
    if (type == kScoreEvent) {
      row = userScoreEventHistory_get(id);
      songs = master->getScoreEventTitle(id);
    } else if (type == kTeamScoreEvent) {
      row = userTeamScoreEventHistory_get(id);
      songs = master->getTeamScoreEventTitle(id);
    }
    if (intOf(row, "FINAL_TOTAL_EVENT_POINT") <= 0) continue;
    // An event without songs still lists its results, with no song to show.
    row["MUSIC_ID"] = songs.empty() ? 0 : intOf(songs.front(), "ID");
    Manager::mergeValueMap(row, event);
    past.push_back(row);
  }
  return past;
}
