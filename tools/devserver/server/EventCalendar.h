// The events the local game server runs: each event's running window and its teams, read
// from the plain copies of the event tables that the sample pack leaves beside its keys.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct EventWindow {
  long long start = 0;
  long long end = 0;       // lives count until here
  long long complete = 0;  // the event's screens close here
};

class EventCalendar {
 public:
  static constexpr int kScoreEvent = 1;
  static constexpr int kExchangeEvent = 2;
  static constexpr int kTeamScoreEvent = 3;
  static constexpr int kLevelUpEvent = 4;
  static constexpr int kPvpEvent = 5;

  // An empty calendar when the pack has no copies: it then knows no event.
  explicit EventCalendar(const std::string& packDir);

  // nullopt for an event the calendar does not know.
  std::optional<EventWindow> window(int type, int eventId) const;
  std::vector<int> teams(int eventId) const;
  // The type of a post's path name ("scoreevent" ... "pvpevent"); 0 for another name.
  static int typeOf(const std::string& kind);

 private:
  std::map<std::pair<int, int>, EventWindow> windows_;
  std::map<int, std::vector<int>> teams_;
};

}  // namespace devserver
