/*
 * Stores text settings by key in one SQLite table. The constructor opens and checks the file; an
 * unusable one is moved aside and a new one started. If that fails too, db_ stays null and the
 * store still works as an empty one that refuses writes. Each access prepares its own Statement,
 * which is finalized on leaving the method.
 */
#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/DatabaseCheck.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kTable = "settings";
// The log of a file in WAL mode belongs to it; the shared-memory index is rebuilt from the log.
const std::vector<std::string> kSideFiles = {"-wal", "-shm"};

// Creates the file with mode 0600 before SQLite opens it, so it is never readable by others.
void createOwnerOnly(const std::string& path) {
  // Without O_TRUNC an existing file keeps its content, and the fchmod below narrows the mode it
  // already had. A failure here is left for SQLite to meet when it opens the file.
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, S_IRUSR | S_IWUSR);
  if (fd >= 0) {
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
  }
}

// Owns one prepared statement. With a null database or a failed prepare get() is null, which
// callers test before binding; finalizing null does nothing. Copies are barred because both would
// finalize the same handle.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db) {
      sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return statement_; }
  void bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

SettingsStore::SettingsStore(const std::string& path, bool ownerOnly) {
  if (open(path, ownerOnly) && checkDatabase(db_, kTable) == DatabaseState::usable) {
    prepare(path, ownerOnly);
    return;
  }
  // Closed before the file is moved, or the open handle would go on using the file set aside.
  close();
  const auto kept = FileUtils::setAside(path, kSideFiles);
  if (!kept) {
    logWarning("settings store: cannot open %s", path.c_str());
    return;
  }
  logWarning("settings store: %s could not be read; it is kept as %s and the settings start anew", path.c_str(), kept->c_str());
  startedAnew_ = open(path, ownerOnly);
  if (startedAnew_) prepare(path, ownerOnly);
}

bool SettingsStore::open(const std::string& path, bool ownerOnly) {
  if (ownerOnly) {
    createOwnerOnly(path);
  }
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be closed as well.
    close();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

void SettingsStore::close() {
  sqlite3_close(db_);
  db_ = nullptr;
}

void SettingsStore::prepare(const std::string& path, bool ownerOnly) {
  // FULL syncs the log at each commit in WAL mode, so a finished write survives a power cut.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
               nullptr, nullptr);
  // Comes after WAL mode is on, since chmod has no effect on side files that do not exist yet.
  if (ownerOnly) {
    sqlite3_exec(db_, "PRAGMA secure_delete=ON;", nullptr, nullptr, nullptr);
    // WAL side files inherit nothing from the main file's mode.
    for (const char* suffix : {"-wal", "-shm"}) {
      ::chmod((path + suffix).c_str(), S_IRUSR | S_IWUSR);
    }
  }
}

SettingsStore::~SettingsStore() { sqlite3_close(db_); }

std::optional<std::string> SettingsStore::get(const std::string& key) const {
  Statement statement(db_, "SELECT value FROM settings WHERE key = ?1");
  if (!statement.get()) {
    return std::nullopt;
  }
  statement.bind(1, key);
  // A missing key and a failed read look the same to the caller.
  if (sqlite3_step(statement.get()) != SQLITE_ROW) {
    return std::nullopt;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  // The length is asked for after the text, so it counts the bytes of that text, including
  // embedded zeros.
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement.get(), 0)));
}

bool SettingsStore::set(const std::string& key, const std::string& value) {
  // Inserts or overwrites in one statement, so no separate test for the key is needed.
  Statement statement(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!statement.get()) {
    return false;
  }
  statement.bind(1, key);
  statement.bind(2, value);
  return sqlite3_step(statement.get()) == SQLITE_DONE;
}

bool SettingsStore::remove(const std::string& key) {
  Statement statement(db_, "DELETE FROM settings WHERE key = ?1");
  if (!statement.get()) {
    return false;
  }
  statement.bind(1, key);
  // True as well when the key was not there.
  return sqlite3_step(statement.get()) == SQLITE_DONE;
}

std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> names;
  // Without ORDER BY the order of the keys is not fixed.
  Statement statement(db_, "SELECT key FROM settings");
  if (!statement.get()) {
    return names;
  }
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    names.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement.get(), 0)));
  }
  return names;
}

void SettingsStore::compact() {
  if (db_) {
    // Moves the log into the main file and cuts it to zero length, so replaced values do not
    // linger there.
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
  }
}

}  // namespace engine
