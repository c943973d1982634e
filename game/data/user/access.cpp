// The store object and the utilities every table operation shares: the file, the column
// test, the column-adding utility, the highest ID and the emptying of a table. Table names
// given to these come from our own schema; any other name is refused before SQL is built.
#include <sqlite3.h>

#include <cctype>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserMasterRows.h"
#include "data/user/UserSchema.h"
#include "engine/DatabaseCheck.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* kDatabaseFileName = "vivluneDb";
constexpr const char* kJournalSuffix = "-journal";
// Every database of this game holds it; a file with tables but not this one is another's.
constexpr const char* kOwnTable = "userInfo";

// SQL can't bind a table name as a parameter, so the functions below join it into the statement
// text; this lookup is what they run first.
bool isOurTable(const std::string& table) { return userschema::find(table) != nullptr; }

// Column names are joined into SQL as well, so they may hold letters, digits and underscores, and
// an empty name is refused.
bool isColumnName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text
    // can be.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

DataUser* DataUser::mDataUser = nullptr;

DataUser* DataUser::getInstance() {
  if (!mDataUser) {
    mDataUser = new DataUser();
    // The pointer is set before this call, so a getInstance() made during initialization gets the
    // same object instead of building another.
    mDataUser->initialize();
    DataMaster::getInstance()->setUserRows(std::make_shared<UserMasterRows>(mDataUser));
  }
  return mDataUser;
}

DataUser::DataUser() = default;

void DataUser::discardInstance() {
  if (!mDataUser) return;
  // The row source was built with a pointer to this object, so it is taken out of DataMaster
  // before the object is deleted.
  DataMaster::getInstance()->setUserRows(nullptr);
  delete mDataUser;
  mDataUser = nullptr;
}

DataUser::~DataUser() = default;

std::string DataUser::getDatabasePath() const {
  return engine::FileUtils::getInstance().getWritablePath() + kDatabaseFileName;
}

int DataUser::sqliteOpen(sqlite3** db) { return userdb::open(getDatabasePath(), db); }

bool DataUser::sqliteExists() { return engine::FileUtils::getInstance().isFileExist(getDatabasePath()); }

bool DataUser::sqliteIsReadable() {
  // A missing file counts as readable: there is nothing in it that could be broken.
  if (!sqliteExists()) return true;
  sqlite3* db = nullptr;
  const bool opened = userdb::open(getDatabasePath(), &db) == SQLITE_OK;
  const bool usable = opened && engine::checkDatabase(db, kOwnTable) == engine::DatabaseState::usable;
  // SQLite can hand out a handle even when opening fails, so it is closed on both paths; closing
  // null does nothing.
  sqlite3_close(db);
  return usable;
}

bool DataUser::sqliteHoldsPlayer() {
  if (sqliteIsEmpty()) return false;
  sqlite3* db = nullptr;
  // Starts at true, so a file that can't be opened or read for another reason still counts as
  // holding a player. A false answer needs an empty file, a count of 0 or a missing table.
  bool holds = true;
  if (userdb::open(getDatabasePath(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    const std::string count = std::string("SELECT count(*) FROM ") + kOwnTable;
    const int prepared = sqlite3_prepare_v2(db, count.c_str(), -1, &stmt, nullptr);
    if (prepared == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      holds = sqlite3_column_int(stmt, 0) > 0;
    } else if (prepared == SQLITE_ERROR) {
      holds = false;  // no such table
    }
    // The statement has to go before the connection, because sqlite3_close refuses to close while
    // one is unfinished.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return holds;
}

bool DataUser::sqliteIsEmpty() { return !sqliteExists() || engine::FileUtils::getInstance().getFileSize(getDatabasePath()) <= 0; }

std::string DataUser::keepBrokenSqliteFile() {
  userdb::waitForCommits();
  const std::string path = engine::FileUtils::setAside(getDatabasePath(), {kJournalSuffix}).value_or(getDatabasePath());
  // Returns the bare file name. Without a slash find_last_of gives npos, and npos + 1 wraps to 0,
  // so the whole text is returned.
  return path.substr(path.find_last_of('/') + 1);
}

int DataUser::deleteSqliteFile() {
  auto& files = engine::FileUtils::getInstance();
  const std::string path = getDatabasePath();
  userdb::waitForCommits();
  if (!files.isFileExist(path) || !files.removeFile(path)) return -1;
  // A journal left by an interrupted write belongs to the removed file only.
  files.removeFile(path + kJournalSuffix);
  return 0;
}

void DataUser::deleteTable(const std::string& table) {
  if (!isOurTable(table)) return;
  userdb::Connection db;
  db.exec("DELETE FROM " + table + " ");
}

bool DataUser::alterTable(const std::string& table, const std::string& column, const std::string& afterColumn,
                          const std::string& value) {
  if (!isOurTable(table) || !isColumnName(column) || !isColumnName(afterColumn)) return false;
  userdb::Connection db;
  // A false from here means no column was added; a false from the UPDATE below means the column
  // exists but its rows were not filled.
  if (!db.exec("ALTER TABLE " + table + " ADD COLUMN " + column + " TEXT AFTER " + afterColumn)) return false;
  return db.exec("UPDATE " + table + " SET " + column + " = ? ", {value});
}

bool DataUser::isColmunExists(const std::string& table, const std::string& column) {
  if (!isOurTable(table)) return false;
  userdb::Connection db;
  for (const FieldMap& info : db.query("PRAGMA TABLE_INFO(" + table + ")")) {
    if (fieldOf(info, "name").asString() == column) return true;
  }
  return false;
}

int DataUser::lastInsertId(const std::string& table) {
  if (!isOurTable(table)) return 0;
  userdb::Connection db;
  return static_cast<int>(db.queryInt("select max(ID) from " + table));
}

bool DataUser::inOneChange(const char* what, const std::function<void()>& writes) {
  {
    userdb::Session change(getDatabasePath());
    if (change.isOpen()) {
      writes();
      // writes() returns nothing, so a failure inside it is noticed through the count of failed
      // statements.
      if (change.failedStatements() == 0 && change.commit()) return true;
    }
  }
  engine::logWarning("%s: not stored; nothing of it was kept", what);
  setUserStatus();
  setUserRankData();
  return false;
}

int DataUser::getSchemeVersion() {
  userdb::Connection db;
  // This is SQLite's own counter, which moves when the schema changes, not a version number set by
  // the game.
  return static_cast<int>(db.queryInt("PRAGMA schema_version"));
}
