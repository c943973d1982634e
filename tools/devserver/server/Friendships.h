// Friend requests between players, one row per direction: status 1 asks, 2 on both rows is
// a friendship. Every change that concerns two players changes both in one statement set
// under the server's lock. One SQLite file (the account store's); every value is bound.
// Not thread-safe: the server serialises calls.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/SqliteFile.h"

namespace devserver {

class Friendships {
 public:
  static constexpr int kAsking = 1;
  static constexpr int kFriends = 2;

  explicit Friendships(const std::string& path);
  Friendships(const Friendships&) = delete;
  Friendships& operator=(const Friendships&) = delete;
  bool isOpen() const { return db_.isOpen(); }

  // The status of the row from one player to the other; 0 when there is none.
  int status(const std::string& from, const std::string& to);
  // "from_id", "to_id", "status" of every row naming the player on either side.
  std::vector<std::map<std::string, std::string>> rowsOf(const std::string& userId);
  // The other players of the player's rows of that status: to whom the player's rows point
  // (outgoing), or whose rows point to the player.
  std::vector<std::string> peers(const std::string& userId, int status, bool outgoing);
  int friendCount(const std::string& userId);

  void ask(const std::string& from, const std::string& to);
  // Both rows become a friendship.
  void befriend(const std::string& a, const std::string& b);
  // Drops the rows of both directions.
  void drop(const std::string& a, const std::string& b);

 private:
  SqliteFile db_;
};

}  // namespace devserver
