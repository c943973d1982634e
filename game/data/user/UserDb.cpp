#include "data/user/UserDb.h"

#include <sqlite3.h>

#include "data/user/DataUser.h"

namespace userdb {
namespace {

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    if (db) sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  // A value beyond the statement's placeholders is ignored.
  void bind(const Binds& binds) {
    sqlite3_clear_bindings(stmt_);
    const int count = sqlite3_bind_parameter_count(stmt_);
    for (int i = 0; i < static_cast<int>(binds.size()) && i < count; ++i) {
      const Variant& value = binds[i];
      if (value.getType() == Variant::Type::Int) {
        sqlite3_bind_int64(stmt_, i + 1, value.asInt());
      } else {
        const std::string text = value.asString();
        sqlite3_bind_text(stmt_, i + 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
  }

  FieldMap row() const {
    FieldMap result;
    const int columns = sqlite3_column_count(stmt_);
    for (int i = 0; i < columns; ++i) result[sqlite3_column_name(stmt_, i)] = columnText(i);
    return result;
  }

  std::string columnText(int i) const {
    const unsigned char* text = sqlite3_column_text(stmt_, i);
    if (!text) return kNullText;
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, i));
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

thread_local Session* threadSession = nullptr;

constexpr const char* kSavepoint = "operation";

}  // namespace

Binds textBinds(const FieldMap& row, std::initializer_list<const char*> columns) {
  Binds binds;
  binds.reserve(columns.size());
  for (const char* column : columns) binds.emplace_back(fieldOf(row, column).asString());
  return binds;
}

int open(const std::string& path, sqlite3** db) {
  const int rc = sqlite3_open(path.c_str(), db);
  if (*db) sqlite3_busy_timeout(*db, kBusyTimeoutMs);
  return rc;
}

Connection::Connection() : Connection(DataUser::getInstance()->getDatabasePath()) {}

Connection::Connection(const std::string& path) {
  if (threadSession && threadSession->path_ == path) {
    db_ = threadSession->db_;
    joined_ = true;
    return;
  }
  if (open(path, &db_) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

Connection::~Connection() {
  if (!joined_) sqlite3_close(db_);
}

bool Connection::exec(const std::string& sql, const Binds& binds) {
  Statement stmt(db_, sql);
  if (!stmt.prepared()) {
    if (joined_) ++threadSession->failed_;
    return false;
  }
  stmt.bind(binds);
  int rc = sqlite3_step(stmt.get());
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_DONE && joined_) ++threadSession->failed_;
  return rc == SQLITE_DONE;
}

FieldMapList Connection::query(const std::string& sql, const Binds& binds) {
  FieldMapList rows;
  Statement stmt(db_, sql);
  if (!stmt.prepared()) return rows;
  stmt.bind(binds);
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) rows.push_back(stmt.row());
  return rows;
}

FieldMap Connection::queryRowOrNulls(const std::string& sql, const Binds& binds) {
  Statement stmt(db_, sql);
  if (!stmt.prepared()) return {};
  stmt.bind(binds);
  if (sqlite3_step(stmt.get()) == SQLITE_ROW) return stmt.row();
  FieldMap nulls;
  const int columns = sqlite3_column_count(stmt.get());
  for (int i = 0; i < columns; ++i) nulls[sqlite3_column_name(stmt.get(), i)] = kNullText;
  return nulls;
}

long long Connection::queryInt(const std::string& sql, const Binds& binds) {
  Statement stmt(db_, sql);
  if (!stmt.prepared()) return 0;
  stmt.bind(binds);
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(stmt.get(), 0);
}

bool Connection::begin() { return exec(joined_ ? std::string("SAVEPOINT ") + kSavepoint : "BEGIN IMMEDIATE"); }

bool Connection::commit() { return exec(joined_ ? std::string("RELEASE ") + kSavepoint : "COMMIT"); }

void Connection::rollback() {
  if (!joined_) {
    exec("ROLLBACK");
    return;
  }
  exec(std::string("ROLLBACK TO ") + kSavepoint);
  exec(std::string("RELEASE ") + kSavepoint);
}

Session::Session(const std::string& path) : path_(path) {
  if (threadSession) return;
  if (open(path, &db_) != SQLITE_OK || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  threadSession = this;
}

Session::~Session() {
  if (!db_) return;
  threadSession = nullptr;
  // Without a commit nothing stays; a finished commit leaves nothing to roll back.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

bool Session::commit() { return db_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace userdb
