/*
 * Stores each direction between two players as its own row and leaves the decisions to the caller:
 * no method here checks the present status before it writes. A request is one row, a friendship
 * two, and dropping clears both directions whatever their status.
 */
#include "server/Friendships.h"

namespace devserver {
namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS friendships (from_id TEXT, to_id TEXT, status INTEGER,"
    " PRIMARY KEY (from_id, to_id));";

}  // namespace

Friendships::Friendships(const std::string& path) : db_(path, kSchema) {}

int Friendships::status(const std::string& from, const std::string& to) {
  const auto rows = db_.query("SELECT status FROM friendships WHERE from_id = ? AND to_id = ?", {from, to});
  return rows.empty() ? 0 : std::stoi(rows.front().at("status"));
}

std::vector<std::map<std::string, std::string>> Friendships::rowsOf(const std::string& userId) {
  // A replaced row is inserted anew, so this order follows the latest write, not the first
  // request.
  return db_.query("SELECT from_id, to_id, status FROM friendships WHERE from_id = ? OR to_id = ? ORDER BY rowid",
                   {userId, userId});
}

std::vector<std::string> Friendships::peers(const std::string& userId, int status, bool outgoing) {
  const char* sql = outgoing ? "SELECT to_id AS peer FROM friendships WHERE from_id = ? AND status = ? ORDER BY rowid"
                             : "SELECT from_id AS peer FROM friendships WHERE to_id = ? AND status = ? ORDER BY rowid";
  std::vector<std::string> ids;
  for (const auto& row : db_.query(sql, {userId, std::to_string(status)})) ids.push_back(row.at("peer"));
  return ids;
}

// Outgoing rows are enough, since befriend writes one for each side; counting both directions
// would double the number.
int Friendships::friendCount(const std::string& userId) { return static_cast<int>(peers(userId, kFriends, true).size()); }

// Replaces a row already in this direction, even a friendship, and leaves the opposite row as it
// is, so look at the status first.
void Friendships::ask(const std::string& from, const std::string& to) {
  db_.exec("INSERT OR REPLACE INTO friendships (from_id, to_id, status) VALUES (?, ?, ?)",
           {from, to, std::to_string(kAsking)});
}

void Friendships::befriend(const std::string& a, const std::string& b) {
  const std::string friends = std::to_string(kFriends);
  // One statement writes both rows, so a failure cannot leave half a friendship.
  db_.exec("INSERT OR REPLACE INTO friendships (from_id, to_id, status) VALUES (?, ?, ?), (?, ?, ?)",
           {a, b, friends, b, a, friends});
}

void Friendships::drop(const std::string& a, const std::string& b) {
  db_.exec("DELETE FROM friendships WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)", {a, b, b, a});
}

}  // namespace devserver
