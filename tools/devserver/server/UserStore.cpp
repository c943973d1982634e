#include "server/UserStore.h"

#include <sqlite3.h>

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

UserStore::UserStore(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

UserStore::~UserStore() { sqlite3_close(db_); }

std::vector<UserStore::Row> UserStore::query(const char* sql, const std::vector<std::string>& values) {
  std::vector<Row> rows;
  sqlite3_stmt* statement = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return rows;
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const auto* text = sqlite3_column_text(statement, column);
      row[sqlite3_column_name(statement, column)] = text ? reinterpret_cast<const char*>(text) : "";
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return rows;
}

bool UserStore::exec(const char* sql, const std::vector<std::string>& values) {
  sqlite3_stmt* statement = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  return done;
}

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
  exec("INSERT INTO scores (user_id, kind, eventid, musicid, difficulty, highscore, clearcount, score)"
       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
       {userId, kind, field(values, "eventid"), field(values, "musicid"), field(values, "difficulty"),
        field(values, "highscore"), field(values, "clearcount"), field(values, "score")});
}

std::vector<UserStore::Row> UserStore::scores() {
  return query("SELECT user_id, kind, eventid, musicid, difficulty, highscore, clearcount, score FROM scores"
               " WHERE '1' != ? ORDER BY id",
               {"0"});
}

}  // namespace devserver
