/*
 * Wraps one SQLite connection behind calls that take SQL text and a list of text values. Both exec
 * and query get their statement from a cache keyed by the SQL text, step it, and reset it on
 * leaving, so the same text is compiled once per connection. After a failed opening the handle is
 * null, and every later call answers false or no rows.
 */
#include "server/SqliteFile.h"

#include <sqlite3.h>

namespace devserver {
namespace {
// Several stores of the server, and servers of parallel tests, share one file.
constexpr int kBusyMilliseconds = 5000;
// The log is copied back by the server's checkpointer, never by a request's commit.
constexpr const char* kJournal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;";

// Puts a kept statement back for its next use, whatever happened in this one.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};
}  // namespace

// The busy timeout comes first, so that the statements after it can wait for another connection's
// lock. SQLite usually hands out a handle even when opening fails, hence the close on the failure
// path.
SqliteFile::SqliteFile(const std::string& path, const char* schema) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK || sqlite3_busy_timeout(db_, kBusyMilliseconds) != SQLITE_OK ||
      sqlite3_exec(db_, kJournal, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

SqliteFile::~SqliteFile() {
  // Statements go before the connection: sqlite3_close refuses to close while one is still
  // unfinalized.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteFile::statement(const std::string& sql, const std::vector<std::string>& values) {
  if (!db_) return nullptr;
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    sqlite3_stmt* made = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr) != SQLITE_OK) {
      return nullptr;
    }
    found = statements_.emplace(sql, made).first;
  }
  // Parameters count from 1. Values are bound as text, and a column declared INTEGER turns numeric
  // text into a number when it is stored. SQLITE_TRANSIENT makes SQLite copy the text, so the
  // caller's strings may go away.
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(found->second, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  return found->second;
}

std::vector<SqliteFile::Row> SqliteFile::query(const std::string& sql, const std::vector<std::string>& values) {
  std::vector<Row> rows;
  sqlite3_stmt* prepared = statement(sql, values);
  if (!prepared) return rows;
  const StatementUse use(prepared);
  while (sqlite3_step(prepared) == SQLITE_ROW) {
    Row row;
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
      const auto* text = sqlite3_column_text(prepared, column);
      // NULL and an empty text both arrive as an empty string.
      row[sqlite3_column_name(prepared, column)] = text ? reinterpret_cast<const char*>(text) : "";
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool SqliteFile::exec(const std::string& sql, const std::vector<std::string>& values) {
  sqlite3_stmt* prepared = statement(sql, values);
  if (!prepared) return false;
  const StatementUse use(prepared);
  // A statement that yields a row answers false here, as its first step is SQLITE_ROW; such
  // statements belong in query.
  return sqlite3_step(prepared) == SQLITE_DONE;
}

bool SqliteFile::inTransaction(const std::function<bool()>& work) {
  // IMMEDIATE takes the write lock at once, so any wait for another writer happens before work
  // runs. Transactions do not nest: a BEGIN inside another fails, and work is not called.
  if (!exec("BEGIN IMMEDIATE", {})) return false;
  if (work() && exec("COMMIT", {})) return true;
  exec("ROLLBACK", {});
  return false;
}

}  // namespace devserver
