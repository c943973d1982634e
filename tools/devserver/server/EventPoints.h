// Each player's event point totals, best event score and team, per event kind and event id,
// in the account store's SQLite file. The server adds what a live earned and answers the new
// total; the event screens' rankings and rewards read the same rows. Every value is bound.
// Not thread-safe: the server serialises calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/SqliteFile.h"

namespace devserver {

class EventPoints {
 public:
  struct Standing {
    long long total = 0;
    long long highScore = 0;
    int teamId = 0;
  };

  explicit EventPoints(const std::string& path);
  bool isOpen() const { return db_.isOpen(); }
  // The file the totals live in, for what must land in one transaction with a change of them.
  SqliteFile& file() { return db_; }

  Standing standing(const std::string& userId, const std::string& kind, int eventId);
  // Adds points (negative: spent) and keeps the better score; a team once set stays. nullopt
  // when it cannot be written.
  std::optional<Standing> add(const std::string& userId, const std::string& kind, int eventId, long long points, long long score,
               int teamId);
  // Every player's standing in one event, best total first.
  std::vector<SqliteFile::Row> ranking(const std::string& kind, int eventId);

 private:
  SqliteFile db_;
};

}  // namespace devserver
