// The answers the server gave to requests that changed its state, kept by the request's id, its
// path and the player who sent it, so that a request sent again (a retry after a lost answer,
// the re-send after a token renewal) gets the same answer and changes nothing. An answer is
// kept for kLifetimeSeconds, long enough for a player to tap the retry of a popup left open.
// The rows live in the file of the event points, so that a point change and its answer can
// land in one transaction. Not thread-safe: the server serialises calls.
#pragma once

#include <optional>
#include <string>

#include "server/SqliteFile.h"

namespace devserver {

class RequestReplies {
 public:
  static constexpr long long kLifetimeSeconds = 24 * 60 * 60;

  struct Key {
    std::string holder;  // the token's holder; empty for a request without a token
    std::string path;
    std::string requestId;
  };

  explicit RequestReplies(SqliteFile& db);

  std::optional<std::string> answerOf(const Key& key);
  // Keeps the first answer of the key (a later one is ignored) and forgets those past their
  // lifetime; false when it cannot be written.
  bool keep(const Key& key, const std::string& answer, long long now);

 private:
  SqliteFile& db_;
};

}  // namespace devserver
