/*
 * Keeps answers in a table keyed by holder, path and request id, so that answerOf finds at most
 * one row for a key.
 */
#include "server/RequestReplies.h"

namespace devserver {

RequestReplies::RequestReplies(SqliteFile& db) : db_(db) {
  db_.exec("CREATE TABLE IF NOT EXISTS request_replies (holder TEXT, path TEXT, request_id TEXT, answer TEXT,"
           " answered_at INTEGER, PRIMARY KEY (holder, path, request_id))",
           {});
  // Serves the deletion by age that each keep() runs.
  db_.exec("CREATE INDEX IF NOT EXISTS request_replies_age ON request_replies (answered_at)", {});
}

std::optional<std::string> RequestReplies::answerOf(const Key& key) {
  const auto rows = db_.query("SELECT answer FROM request_replies WHERE holder = ? AND path = ? AND request_id = ?",
                              {key.holder, key.path, key.requestId});
  if (rows.empty()) return std::nullopt;
  return rows.front().at("answer");
}

bool RequestReplies::keep(const Key& key, const std::string& answer, long long now) {
  // Must come before the insert, or an expired answer under the same key would make it ignore the
  // new one. At 100000, rows from before 13600 go. answerOf does not look at the age itself.
  db_.exec("DELETE FROM request_replies WHERE answered_at < CAST(? AS INTEGER)", {std::to_string(now - kLifetimeSeconds)});
  return db_.exec("INSERT OR IGNORE INTO request_replies (holder, path, request_id, answer, answered_at)"
                  " VALUES (?, ?, ?, ?, CAST(? AS INTEGER))",
                  {key.holder, key.path, key.requestId, answer, std::to_string(now)});
}

}  // namespace devserver
