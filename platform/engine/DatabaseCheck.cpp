/*
 * Judges an open SQLite connection by up to three queries: an integrity check, a count of tables,
 * and a search for the program's own table. Only evidence in the content gives spoiled; a query
 * that fails for another reason, such as a lock, gives usable.
 */
#include "engine/DatabaseCheck.h"

#include <sqlite3.h>

#include <string>
#include <memory>

namespace engine {
namespace {

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// What the content of a file can be blamed for; anything else leaves the file be.
bool blamesContent(int code) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The first column of the first row as text, with the step's result code.
int firstText(sqlite3* db, const char* sql, const char* bound, std::string& text) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const Statement statement(raw);
  if (code != SQLITE_OK) return code;
  if (bound) sqlite3_bind_text(raw, 1, bound, -1, SQLITE_TRANSIENT);
  code = sqlite3_step(raw);
  const auto* value = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)) : nullptr;
  // The text is copied because SQLite's pointer dies when the statement is finalized on return.
  text = value ? value : "";
  return code;
}

}  // namespace

DatabaseState checkDatabase(sqlite3* db, const char* ownTable) {
  if (!db) return DatabaseState::spoiled;
  std::string verdict;
  const int checked = firstText(db, "PRAGMA quick_check", nullptr, verdict);
  // quick_check gives a single row "ok" for a sound file and otherwise rows describing problems,
  // so the first row settles it.
  if (blamesContent(checked) || (checked == SQLITE_ROW && verdict != "ok")) return DatabaseState::spoiled;
  if (checked != SQLITE_ROW) return DatabaseState::usable;
  std::string tables;
  if (firstText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", nullptr, tables) != SQLITE_ROW ||
      tables == "0") {
    return DatabaseState::usable;
  }
  std::string own;
  const int found = firstText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", ownTable, own);
  // SQLITE_DONE means the search ran and found no such table, in a file that has others. An error
  // code proves nothing and stays usable.
  return found == SQLITE_DONE ? DatabaseState::spoiled : DatabaseState::usable;
}

}  // namespace engine
