// The event calendar: which events run, which phase they are in, what the board says.
#include <cstdio>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace mr = masterrows;

namespace {

constexpr const char* kEventsFile = "master_events.json";
// These numbers are compared with the TYPE column. Types 1 and 3 share one set of phases, types 2
// and 4 the other.
constexpr int kScoreEvent = 1;
constexpr int kExchangeEvent = 2;
constexpr int kTeamScoreEvent = 3;
constexpr int kLevelUpEvent = 4;

std::string shortTimeLeft(int64_t seconds) {
  return "あと" + Manager::getShortTimeFormat2(static_cast<double>(seconds));
}

// The prefix selects the columns, so "END" reads END_MONTH, END_DAY, END_HOUR and END_MINUTE. For
// 5 March, 9:05, the text is " 3月5日09:05まで" with a padded hour and " 3月5日9:05まで" without. The
// leading space is part of the result.
std::string untilText(const FieldMap& row, const std::string& prefix, bool paddedHour) {
  char text[64];
  std::snprintf(text, sizeof text, paddedHour ? " %d月%d日%02d:%02dまで" : " %d月%d日%d:%02dまで",
                mr::intOf(row, prefix + "_MONTH"), mr::intOf(row, prefix + "_DAY"), mr::intOf(row, prefix + "_HOUR"),
                mr::intOf(row, prefix + "_MINUTE"));
  return text;
}

// Score and team-score events: event period, aggregation, rewards.
bool describeRankingEvent(const FieldMap& row, int64_t now, bool paddedHour, FieldMap& board) {
  const int64_t start = mr::instantOf(row, "START");
  const int64_t complete = mr::instantOf(row, "COMPLETE");
  // START belongs to the period and COMPLETE does not. Returning false leaves the board untouched,
  // which lets getEventOpenData go on to the next row with the same board.
  if (now < start || now >= complete) return false;
  const int64_t end = mr::instantOf(row, "END");
  const int64_t delivery = mr::instantOf(row, "DELIVERY");
  // The phases follow each other without gaps. With START 100, END 200, DELIVERY 250 and COMPLETE
  // 300, second 199 is status 1 with 1 second left, 200 is status 2 with 50 left, and 250 is
  // status 3.
  if (now < end) {
    engine::log("event board: ranking event running");
    board["eventStatus"] = 1;
    board["termStr1"] = shortTimeLeft(end - now);
    board["termStr2"] = untilText(row, "END", paddedHour);
  } else if (now < delivery) {
    engine::log("event board: ranking event being tallied");
    board["eventStatus"] = 2;
    board["termStr1"] = shortTimeLeft(delivery - now);
  } else {
    engine::log("event board: ranking event rewards");
    // No text is written in this phase, so the empty strings set by the caller remain.
    board["eventStatus"] = 3;
  }
  return true;
}

// Exchange and level-up events: event period, then exchange only.
bool describeExchangeEvent(const FieldMap& row, int64_t now, FieldMap& board) {
  const int64_t start = mr::instantOf(row, "START");
  const int64_t complete = mr::instantOf(row, "COMPLETE");
  if (now < start || now >= complete) return false;
  const int64_t end = mr::instantOf(row, "END");
  if (now < end) {
    engine::log("event board: exchange or level-up event running");
    board["eventStatus"] = 1;
    board["termStr1"] = shortTimeLeft(end - now);
    board["termStr2"] = untilText(row, "END", true);
    // A running event shows both dates: the end of the event in termStr2 and the end of the
    // exchange in termStr3.
    board["termStr3"] = untilText(row, "COMPLETE", true);
  } else {
    engine::log("event board: exchange period");
    // Status 2 stands for the exchange period here but for tallying in describeRankingEvent, so
    // the status has to be read together with eventType.
    board["eventStatus"] = 2;
    board["termStr1"] = shortTimeLeft(complete - now);
    board["termStr2"] = untilText(row, "COMPLETE", true);
  }
  return true;
}

}  // namespace

const FieldMapList& DataMaster::getEvents() { return shared(kEventsFile); }
FieldMap DataMaster::getEvent(int id) { return mr::firstRow(*table(kEventsFile), mr::keyIs("ID", id)); }

// The id is matched together with the type, because EVENT_ID refers to a row in the table of that
// kind of event.
FieldMap DataMaster::getEvent(int type, int eventId) {
  return mr::firstRow(*table(kEventsFile), mr::keysAre("TYPE", type, "EVENT_ID", eventId));
}

FieldMapList DataMaster::getOpenEvents() {
  // The clock is read once before the search, so all rows are judged against the same moment.
  const int64_t now = engine::Clock::now();
  return mr::rowsWhere(*table(kEventsFile), [now](const FieldMap& row) { return mr::isOpenNow(row, now); });
}

FieldMapList DataMaster::getOpenEvents(int type) {
  const int64_t now = engine::Clock::now();
  return mr::rowsWhere(*table(kEventsFile), [now, type](const FieldMap& row) {
    return mr::isOpenNow(row, now) && mr::intOf(row, "TYPE") == type;
  });
}

// Measures from START to COMPLETE, so events past their END that are still in tallying, reward or
// exchange time are included.
FieldMapList DataMaster::getOpenEventsCompleteFinish() {
  const int64_t now = engine::Clock::now();
  return mr::rowsWhere(*table(kEventsFile),
                       [now](const FieldMap& row) { return mr::isOpenNow(row, "START", "COMPLETE", now); });
}

FieldMap DataMaster::getEventOpenData() {
  const int64_t now = engine::Clock::now();
  // Every key is filled in beforehand, so a caller can read them all even when no event counts;
  // eventType 0 then means there is nothing to show.
  FieldMap board{{"termStr1", ""}, {"termStr2", ""}, {"termStr3", ""}, {"eventType", 0}, {"eventStatus", 0}};
  // This call reads the clock for itself, slightly later than the line above. The describing
  // functions therefore test the period again with the local time, and their result decides
  // whether the row counts.
  for (const FieldMap& row : getOpenEventsCompleteFinish()) {
    const int type = mr::intOf(row, "TYPE");
    bool counts = false;
    if (type == kScoreEvent || type == kTeamScoreEvent) {
      // Type 1 shows its end hour with two digits, type 3 without padding.
      counts = describeRankingEvent(row, now, type == kScoreEvent, board);
    } else if (type == kExchangeEvent || type == kLevelUpEvent) {
      counts = describeExchangeEvent(row, now, board);
    }
    if (counts) {
      board["eventType"] = type;
      // The first event in table order that counts fills the board, so the row order decides
      // between events that overlap. Rows of other types are passed over.
      break;
    }
  }
  return board;
}

FieldMapList DataMaster::getPastRankingMaster() {
  const int64_t now = engine::Clock::now();
  return mr::rowsWhere(*table(kEventsFile), [now](const FieldMap& row) {
    const int type = mr::intOf(row, "TYPE");
    // An event counts as past once COMPLETE is behind, not END, so one that is still handing out
    // rewards is left out.
    return (type == kScoreEvent || type == kTeamScoreEvent) && mr::instantOf(row, "COMPLETE") < now;
  });
}
