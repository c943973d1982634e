/*
 * Keeps running totals in one SQLite table with a row per player, kind and event. Adding reads the
 * row, works out the new standing in memory and writes the whole row back, so calls must not
 * interleave. Rankings read the same rows.
 */
#include "server/EventPoints.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS event_points (user_id TEXT, kind TEXT, event_id INTEGER, total INTEGER,"
    " high_score INTEGER, team_id INTEGER, PRIMARY KEY (user_id, kind, event_id));";

// Values arrive as text, so a missing or empty one is taken as 0 before std::stoll could throw on
// it.
long long number(const SqliteFile::Row& row, const char* key) {
  const auto found = row.find(key);
  return found == row.end() || found->second.empty() ? 0 : std::stoll(found->second);
}

}  // namespace

EventPoints::EventPoints(const std::string& path) : db_(path, kSchema) {}

EventPoints::Standing EventPoints::standing(const std::string& userId, const std::string& kind, int eventId) {
  const auto rows = db_.query("SELECT total, high_score, team_id FROM event_points WHERE user_id = ? AND kind = ? AND event_id = ?",
                              {userId, kind, std::to_string(eventId)});
  // No row yet means zeros, which lets add treat a first live like a later one.
  if (rows.empty()) return {};
  return {number(rows.front(), "total"), number(rows.front(), "high_score"),
          static_cast<int>(number(rows.front(), "team_id"))};
}

std::optional<EventPoints::Standing> EventPoints::add(const std::string& userId, const std::string& kind, int eventId,
                                                      long long points, long long score, int teamId) {
  Standing now = standing(userId, kind, eventId);
  now.total += points;
  now.highScore = std::max(now.highScore, score);
  if (now.teamId == 0) now.teamId = teamId;
  // The replace rewrites the whole row, so best score and team must be carried over from the row
  // read above: total 500 with points -200 and score 0 stores 300 and the old best.
  if (!db_.exec("INSERT OR REPLACE INTO event_points (user_id, kind, event_id, total, high_score, team_id)"
                " VALUES (?, ?, ?, ?, ?, ?)",
                {userId, kind, std::to_string(eventId), std::to_string(now.total), std::to_string(now.highScore),
                 std::to_string(now.teamId)})) {
    return std::nullopt;
  }
  return now;
}

std::vector<SqliteFile::Row> EventPoints::ranking(const std::string& kind, int eventId) {
  return db_.query("SELECT user_id, total, high_score, team_id FROM event_points WHERE kind = ? AND event_id = ?"
                   " ORDER BY total DESC, user_id",
                   {kind, std::to_string(eventId)});
}

}  // namespace devserver
