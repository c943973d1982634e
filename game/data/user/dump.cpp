// The whole database as one JSON text (backups and transfers) and its restore. A restore
// replaces every table of our schema in one transaction: a bad dump, a failed row or an
// interrupted process leaves the previous database exactly as it was. Table and column
// names in statements come from our schema and from PRAGMA table_info, never from the dump.
#include <sqlite3.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserSchema.h"
#include "data/user/UserTime.h"
#include "engine/Encoding.h"
#include "engine/Log.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// Local hour at which the next backup falls due; sendBackupCheck places it on the day of the last
// send.
constexpr int kBackupHour = 4;

// isInteger steers both directions: tableRows uses it to choose between a JSON number and encoded
// text, RowInserter to choose the bind, so both must take it from tableColumns.
struct Column {
  std::string name;
  bool isInteger;
};

// Lists every table in sqlite_master, SQLite's own sqlite_sequence among them, so callers filter
// the result. The bound "1" makes the second condition true for each row. A failed prepare gives
// an empty list.
std::vector<std::string> databaseTables(sqlite3* db) {
  std::vector<std::string> names;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "select name from sqlite_master where type='table' and '1' = ?;", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, "1", -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
  }
  sqlite3_finalize(stmt);
  return names;
}

// name must be a table the database holds (it comes from sqlite_master or from our schema).
std::vector<Column> tableColumns(sqlite3* db, const std::string& name) {
  std::vector<Column> columns;
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "PRAGMA TABLE_INFO(\"" + name + "\")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // SQLite reports the declared type as written or in upper case, by version.
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      columns.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                         type && sqlite3_stricmp(type, "integer") == 0});
    }
  }
  sqlite3_finalize(stmt);
  return columns;
}

// Takes an optional minus sign followed by ASCII digits: "-12" passes, while null, "", "-", "+5"
// and "1.5" do not.
bool isIntegerText(const char* text) {
  if (!text || !*text) return false;
  const char* p = *text == '-' ? text + 1 : text;
  if (!*p) return false;
  for (; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

OrderedJson tableRows(sqlite3* db, const std::string& name) {
  OrderedJson rows = OrderedJson::array();
  const std::vector<Column> columns = tableColumns(db, name);
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "SELECT * FROM \"" + name + "\";";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rows;
  }
  const int count = std::min(static_cast<int>(columns.size()), sqlite3_column_count(stmt));
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    OrderedJson row = OrderedJson::object();
    for (int i = 0; i < count; ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      // An INTEGER column in SQLite can still hold null or other text, so the value is tested too:
      // 42 becomes the number 42, "4a" goes to the text branch.
      if (columns[i].isInteger && isIntegerText(text)) {
        row[columns[i].name] = sqlite3_column_int64(stmt, i);
      } else {
        // RowInserter undoes this encoding with percentDec. A null is written as kNullText, and a
        // text column gets it back as that text, not as NULL.
        row[columns[i].name] = DataUser::percentEnc(text ? text : userdb::kNullText);
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rows;
}

// Empties one of our tables and restarts its numbering.
bool emptyTable(userdb::Connection& db, const std::string& name, bool hasSequence) {
  // SQLite creates sqlite_sequence only once a table uses AUTOINCREMENT; without it this UPDATE
  // could not be prepared, hence the flag.
  if (hasSequence && !db.exec("UPDATE sqlite_sequence SET seq = 0 WHERE name = ?", {name})) return false;
  // A table name cannot be a bound parameter, so it is joined in; callers pass names from
  // restorableTables only.
  return db.exec("DELETE FROM " + name + ";");
}

// One prepared INSERT reused for all rows of a table. Rows are looked up by the table's own column
// names, so unknown members of a dump row are ignored and missing ones become 0 or empty text. It
// owns stmt_, and a copy would finalize the same statement twice.
class RowInserter {
 public:
  RowInserter(sqlite3* db, const std::string& table) : columns_(tableColumns(db, table)) {
    std::string sql = "INSERT INTO ";
    sql.append(table).append(" (");
    // Columns ID and NAME of table t give "INSERT INTO t ( ID , NAME ) VALUES (  ? , ? ); ". The
    // marks follow the order of columns_, which insert relies on.
    for (size_t i = 0; i < columns_.size(); ++i) sql.append(i ? ", " : " ").append(columns_[i].name).append(" ");
    sql.append(") VALUES ( ");
    for (size_t i = 0; i < columns_.size(); ++i) sql.append(i ? ", ? " : " ? ");
    sql.append("); ");
    // stmt_ stays null for a table without known columns and is set to null by a failed prepare,
    // so ready() covers both cases.
    if (!columns_.empty()) sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
  }
  ~RowInserter() { sqlite3_finalize(stmt_); }
  RowInserter(const RowInserter&) = delete;
  RowInserter& operator=(const RowInserter&) = delete;

  // Must be checked before the first insert, which uses stmt_ without a test.
  bool ready() const { return stmt_ != nullptr; }

  bool insert(const nlohmann::json& row) {
    if (!row.is_object()) return false;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (size_t i = 0; i < columns_.size(); ++i) {
      // SQLite counts parameters from 1.
      const int index = static_cast<int>(i) + 1;
      const auto member = row.find(columns_[i].name);
      const bool present = member != row.end();
      if (columns_[i].isInteger) {
        long long value = 0;
        // tableRows writes integers as JSON numbers, but a string is read as well; a missing
        // member, null, boolean or fraction leaves 0.
        if (present && member->is_number_integer()) {
          value = member->get<long long>();
        } else if (present && member->is_string()) {
          value = leadingInt(DataUser::percentDec(member->get<std::string>()));
        }
        sqlite3_bind_int64(stmt_, index, value);
      } else {
        const std::string text =
            present && member->is_string() ? DataUser::percentDec(member->get<std::string>()) : std::string();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is destroyed before the step
        // below runs.
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    // An INSERT yields no rows, so SQLITE_DONE is its success; a broken constraint gives another
    // code.
    return sqlite3_step(stmt_) == SQLITE_DONE;
  }

 private:
  std::vector<Column> columns_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Stops at the first failed row and leaves the earlier ones inserted, so callers must hold a
// transaction and roll it back. An empty array succeeds.
bool insertRows(userdb::Connection& db, const std::string& table, const nlohmann::json& rows) {
  if (!rows.is_array()) return false;
  RowInserter inserter(db.handle(), table);
  if (!inserter.ready()) return false;
  for (const nlohmann::json& row : rows) {
    if (!inserter.insert(row)) {
      engine::log("INSERT NG: %s", table.c_str());
      return false;
    }
  }
  return true;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Turns the parser's exception into an empty optional. The text "null" is valid JSON and comes
// back filled; the callers' array and object tests refuse it.
std::optional<nlohmann::json> parse(const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    engine::logWarning("restore: not a JSON text (%s)", e.what());
    return std::nullopt;
  }
}

// Our tables that this database holds; the only names a restore writes to.
std::vector<std::string> restorableTables(sqlite3* db) {
  std::vector<std::string> result;
  for (const std::string& name : databaseTables(db)) {
    // A table unknown to the schema drops out here, so a wipe or a restore leaves it untouched.
    if (userschema::find(name)) result.push_back(name);
  }
  return result;
}

bool hasPlayerRow(const nlohmann::json& tables) {
  const auto info = tables.find("userInfo");
  return info != tables.end() && info->is_array() && !info->empty();
}

}  // namespace

std::string DataUser::percentEnc(const std::string& text) { return engine::percentEncode(text); }

std::string DataUser::percentDec(const std::string& text) { return engine::percentDecode(text); }

// Gives {"db": {table: [rows]}}, the shape sqliteRestoreAllData reads. A database that does not
// open gives {"db":{}}.
std::string DataUser::sqliteGetAllData() {
  OrderedJson tables = OrderedJson::object();
  userdb::Connection db;
  if (db.isOpen()) {
    for (const std::string& name : databaseTables(db.handle())) {
      // The counters need no saving: a restore sets them to 0, and SQLite raises them again as
      // rows with explicit ids are inserted.
      if (name == "sqlite_sequence") continue;
      tables[name] = tableRows(db.handle(), name);
    }
  }
  OrderedJson dump = OrderedJson::object();
  dump["db"] = std::move(tables);
  return dump.dump();
}

int DataUser::sqliteDeleteAllData() {
  userdb::Connection db;
  if (!db.isOpen() || !db.begin()) return SQLITE_CANTOPEN;
  const std::vector<std::string> all = databaseTables(db.handle());
  const bool hasSequence = contains(all, "sqlite_sequence");
  for (const std::string& name : restorableTables(db.handle())) {
    if (!emptyTable(db, name, hasSequence)) {
      engine::logWarning("wipe failed at %s; nothing was removed", name.c_str());
      db.rollback();
      return SQLITE_ERROR;
    }
  }
  return db.commit() ? SQLITE_OK : SQLITE_ERROR;
}

// Adds to the table without emptying it, so a row that collides with a stored unique key undoes
// the whole call.
bool DataUser::sqliteInsertData(const char* table, const std::string& rowsJson) {
  const std::optional<nlohmann::json> rows = parse(rowsJson);
  if (!rows || !table) return false;
  userdb::Connection db;
  // The table name is checked before RowInserter joins it into SQL, and begin comes last so that
  // an unknown name starts no transaction.
  if (!db.isOpen() || !contains(restorableTables(db.handle()), table) || !db.begin()) return false;
  if (!insertRows(db, table, *rows) || !db.commit()) {
    db.rollback();
    return false;
  }
  return true;
}

bool DataUser::sqliteRestoreAllData(const std::string& dumpText) {
  const std::optional<nlohmann::json> dump = parse(dumpText);
  // The order matters: [] on a const value needs an object that holds the key, which the tests
  // before it establish.
  if (!dump || !dump->is_object() || !dump->contains("db") || !(*dump)["db"].is_object()) return false;
  const nlohmann::json& tables = (*dump)["db"];
  // A dump without the player's row (an empty dump of a database that would not open) would
  // leave nothing to play with.
  if (!hasPlayerRow(tables)) {
    engine::logWarning("restore: the dump holds no player row");
    return false;
  }
  userdb::Connection db;
  if (!db.isOpen() || !db.begin()) return false;
  const bool hasSequence = contains(databaseTables(db.handle()), "sqlite_sequence");
  const std::vector<std::string> ours = restorableTables(db.handle());
  bool ok = true;
  // All our tables are emptied, so one that the dump lacks ends up empty. After a failure ok skips
  // the rest.
  for (const std::string& name : ours) ok = ok && emptyTable(db, name, hasSequence);
  for (auto it = tables.begin(); ok && it != tables.end(); ++it) {
    if (!contains(ours, it.key())) {
      engine::logWarning("restore: table %s is not ours; skipped", percentEnc(it.key()).c_str());
      continue;
    }
    ok = insertRows(db, it.key(), it.value());
  }
  // When ok is false the commit is never tried, and the rollback also brings back the emptied
  // tables.
  if (!ok || !db.commit()) {
    db.rollback();
    engine::logWarning("restore failed; the previous data is kept");
    return false;
  }
  return true;
}

// Only answers whether a backup is due; it does not record a send, so it stays true until
// lastBackupSendTime changes.
bool DataUser::sendBackupCheck() {
  if (!AppData::getBool("isServerDataSavingStarted")) return false;
  const int64_t last = AppData::getInt("lastBackupSendTime");
  if (last == 0) return true;
  int64_t due = usertime::localHourOfDay(last, kBackupHour);
  // A send at 02:00 is due again at 04:00 that day; one at 04:00 or 15:00 moves to 04:00 of the
  // next day.
  if (last >= due) due += usertime::kSecondsPerDay;
  return usertime::now() >= due;
}
