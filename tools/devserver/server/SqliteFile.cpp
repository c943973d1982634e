#include "server/SqliteFile.h"

#include <sqlite3.h>

namespace devserver {
namespace {
// Two stores of the server share one file.
constexpr int kBusyMilliseconds = 5000;

sqlite3_stmt* prepared(sqlite3* db, const std::string& sql, const std::vector<std::string>& values) {
  sqlite3_stmt* statement = nullptr;
  if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  return statement;
}
}  // namespace

SqliteFile::SqliteFile(const std::string& path, const char* schema) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK || sqlite3_busy_timeout(db_, kBusyMilliseconds) != SQLITE_OK ||
      sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

SqliteFile::~SqliteFile() { sqlite3_close(db_); }

std::vector<SqliteFile::Row> SqliteFile::query(const std::string& sql, const std::vector<std::string>& values) {
  std::vector<Row> rows;
  sqlite3_stmt* statement = prepared(db_, sql, values);
  if (!statement) return rows;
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

bool SqliteFile::exec(const std::string& sql, const std::vector<std::string>& values) {
  sqlite3_stmt* statement = prepared(db_, sql, values);
  if (!statement) return false;
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  return done;
}

}  // namespace devserver
