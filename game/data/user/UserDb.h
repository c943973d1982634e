// The local database for one operation, and the statement patterns every table operation
// shares. Values are always bound; a Variant of type Int binds an integer, any other value
// binds its text. Each thread keeps one connection to a file for its life, its statements
// prepared once; an operation holds nothing past its end (every statement reset, every
// transaction committed or rolled back), so its effect is on disk when it returns, as with a
// connection of its own. A file removed or replaced in between is opened afresh.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"

struct sqlite3;

namespace userdb {

// What a NULL column, or a column of a missing single row, reads as.
inline constexpr const char* kNullText = "(null)";
// How long a statement waits for the other thread's lock before it fails.
inline constexpr int kBusyTimeoutMs = 5000;

using Binds = std::vector<Variant>;

// Each value of row under columns, as text.
Binds textBinds(const FieldMap& row, std::initializer_list<const char*> columns);

namespace detail {
class KeptFile;
}

class Connection {
 public:
  // Takes this thread's connection to the file, or joins this thread's session on it.
  Connection();
  explicit Connection(const std::string& path);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

  // Runs one statement; true when it completed (done, or rows for a query).
  bool exec(const std::string& sql, const Binds& binds = {});
  // Every row, each column read as text under its name; empty on any failure.
  FieldMapList query(const std::string& sql, const Binds& binds = {});
  // The first row; when none, every column of the statement holding the null text.
  FieldMap queryRowOrNulls(const std::string& sql, const Binds& binds = {});
  // The first column of the first row as an integer; 0 when none.
  long long queryInt(const std::string& sql, const Binds& binds = {});

  // Inside a session these mark a savepoint: all of it or nothing within the session.
  bool begin();
  bool commit();
  void rollback();

 private:
  detail::KeptFile* file_;
  sqlite3* db_ = nullptr;
  bool joined_ = false;
  // This operation's own transaction is open: it goes if the operation ends without it.
  bool began_ = false;
};

// One transaction for work of many operations on one file, such as making a new database,
// so that it is written once, on the thread's kept connection. While a session lives, the
// Connections that its thread makes to its file join it; other threads keep their own, and
// wait on its lock. Nothing is kept unless commit succeeds. A session opened inside another
// on the same file is a part of it: its commit keeps its work for the outer one to commit;
// without its commit its work goes, and a failed statement of it fails the outer one too.
class Session {
 public:
  explicit Session(const std::string& path);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  // Statements of the session's Connections that did not complete; work that must be all
  // or nothing commits only when there are none.
  int failedStatements() const;
  bool commit();
  // Commits off this thread, so that the caller does not wait for the disk; every later use
  // of the file (a Connection, a Session, an open) waits for it first. When a statement of
  // the session failed, or the commit does, nothing of the session is kept and whenLost is
  // logged. A part of another session commits in place.
  void commitInBackground(std::string whenLost);
  const std::string& path() const { return path_; }

 private:
  friend class Connection;
  void joinOuter();
  std::string path_;
  sqlite3* db_ = nullptr;
  int failed_ = 0;
  // The session this one is a part of, and its failures when this one began.
  Session* outer_ = nullptr;
  int outerFailedBefore_ = 0;
  bool released_ = false;
};

// Waits for every commit made in the background; before a file is moved or removed.
void waitForCommits();
// Waits for the file's last commit made in the background: whether it was kept (true when
// there was none). Before the outside world hears of what it holds.
bool commitKept(const std::string& path);

// Opens path with the busy timeout set, once its commits in the background have ended; the
// result code of the open. *db is set either way.
int open(const std::string& path, sqlite3** db);

}  // namespace userdb
