#include "server/UserStore.h"

#include "server/Crypto.h"

namespace devserver {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users (user_id TEXT PRIMARY KEY, name TEXT, user_rank INTEGER);"
    "CREATE TABLE IF NOT EXISTS tokens (user_id TEXT PRIMARY KEY, token TEXT UNIQUE, secret TEXT);"
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, user_id TEXT, kind TEXT, eventid TEXT,"
    " musicid TEXT, difficulty TEXT, highscore TEXT, clearcount TEXT, score TEXT);";

constexpr size_t kUserIdLength = 12;

std::string field(const UserStore::Row& row, const std::string& key) {
  const auto found = row.find(key);
  return found == row.end() ? std::string() : found->second;
}

}  // namespace

UserStore::UserStore(const std::string& path) : db_(path, kSchema) {}

UserStore::~UserStore() = default;

std::string UserStore::addUser(const std::string& name, int rank) {
  std::string userId;
  do {
    userId = Crypto::randomHex(kUserIdLength);
  } while (hasUser(userId));
  exec("INSERT INTO users (user_id, name, user_rank) VALUES (?, ?, ?)", {userId, name, std::to_string(rank)});
  return userId;
}

bool UserStore::hasUser(const std::string& userId) {
  return !query("SELECT user_id FROM users WHERE user_id = ?", {userId}).empty();
}

std::string UserStore::nameOf(const std::string& userId) {
  const auto rows = query("SELECT name FROM users WHERE user_id = ?", {userId});
  return rows.empty() ? std::string() : rows.front().at("name");
}

void UserStore::ensureUser(const std::string& userId, const std::string& name, int rank) {
  exec("INSERT OR IGNORE INTO users (user_id, name, user_rank) VALUES (?, ?, ?)", {userId, name, std::to_string(rank)});
}

std::optional<UserStore::Row> UserStore::user(const std::string& userId) {
  auto rows = query("SELECT user_id, name, user_rank FROM users WHERE user_id = ?", {userId});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

void UserStore::setTokens(const std::string& userId, const std::string& token, const std::string& secret) {
  exec("INSERT OR REPLACE INTO tokens (user_id, token, secret) VALUES (?, ?, ?)", {userId, token, secret});
}

std::optional<std::string> UserStore::userForToken(const std::string& token) {
  if (token.size() != kTokenLength) return std::nullopt;
  const auto rows = query("SELECT user_id FROM tokens WHERE token = ?", {token});
  if (rows.empty()) return std::nullopt;
  return field(rows.front(), "user_id");
}

void UserStore::addScore(const std::string& userId, const std::string& kind, const Row& values) {
  exec(
      "INSERT INTO scores (user_id, kind, eventid, musicid, difficulty, highscore, clearcount, score)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {userId, kind, field(values, "eventid"), field(values, "musicid"), field(values, "difficulty"),
       field(values, "highscore"), field(values, "clearcount"), field(values, "score")});
}

std::vector<UserStore::Row> UserStore::scores() {
  return query(
      "SELECT user_id, kind, eventid, musicid, difficulty, highscore, clearcount, score FROM scores"
      " WHERE '1' != ? ORDER BY id",
      {"0"});
}

std::vector<UserStore::Row> UserStore::songRecords(int musicId, int difficulty) {
  return query(
      "SELECT user_id, MAX(CAST(highscore AS INTEGER)) AS high_score, MAX(CAST(clearcount AS INTEGER)) AS clear_count"
      " FROM scores WHERE kind = 'music' AND CAST(musicid AS INTEGER) = CAST(? AS INTEGER)"
      " AND CAST(difficulty AS INTEGER) = CAST(? AS INTEGER) GROUP BY user_id",
      {std::to_string(musicId), std::to_string(difficulty)});
}

}  // namespace devserver
