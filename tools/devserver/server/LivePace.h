// When each player last posted a live of each kind, so that lives come no faster than a live
// lasts. Kept in memory, as the rooms are: a restart forgets it. Not thread-safe: the server
// serialises calls.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace devserver {

class LivePace {
 public:
  // Whether a live of that many seconds may be posted at now (Unix seconds). A clock that was
  // set back since the last post cannot tell, and allows it.
  bool allows(const std::string& userId, const std::string& kind, double seconds, double now) const;
  void posted(const std::string& userId, const std::string& kind, double now);

 private:
  std::map<std::pair<std::string, std::string>, double> lastPosts_;
};

}  // namespace devserver
