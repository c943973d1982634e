/*
 * Keeps one time per pair of player and kind: posted() overwrites it, and allows() compares it
 * with now without changing anything.
 */
#include "server/LivePace.h"

namespace devserver {

bool LivePace::allows(const std::string& userId, const std::string& kind, double seconds, double now) const {
  const auto last = lastPosts_.find({userId, kind});
  if (last == lastPosts_.end()) return true;
  const double since = now - last->second;
  return since < 0 || since >= seconds;
}

void LivePace::posted(const std::string& userId, const std::string& kind, double now) { lastPosts_[{userId, kind}] = now; }

}  // namespace devserver
