#include "data/user/UserDb.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "data/user/DataUser.h"
#include "engine/Log.h"

namespace userdb {
namespace detail {

// The transactions whose commit was handed off their thread, by file. A file has one at a
// time: its session held the file's write lock until the handoff.
class BackgroundCommits {
 public:
  static BackgroundCommits& instance() {
    static BackgroundCommits commits;
    return commits;
  }

  void add(const std::string& path, std::shared_future<bool> commit) {
    const std::lock_guard lock(mutex_);
    commits_[path] = std::move(commit);
  }

  // Whether the file's last commit in the background was kept; true when it had none.
  bool wait(const std::string& path) {
    std::shared_future<bool> commit;
    {
      const std::lock_guard lock(mutex_);
      const auto found = commits_.find(path);
      if (found == commits_.end()) return true;
      commit = found->second;
    }
    return commit.get();
  }

  void waitForAll() {
    std::vector<std::shared_future<bool>> all;
    {
      const std::lock_guard lock(mutex_);
      for (const auto& [path, commit] : commits_) all.push_back(commit);
    }
    for (const auto& commit : all) commit.wait();
  }

 private:
  std::mutex mutex_;
  // A finished commit stays until the file's next; the process's end waits for the last.
  std::map<std::string, std::shared_future<bool>> commits_;
};

// A statement of the kept connection, prepared once, with its columns in the order of their
// names so that each row's map is built by appending.
struct KeptStatement {
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::pair<FieldName, int>> sortedColumns;
  // The rows of its last query, which the next one most likely has again.
  size_t lastRows = 0;
};

// The connection a thread keeps to one file for as long as the thread lives, with its
// statements. Nothing it holds outlives an operation: every statement is reset after use and
// every operation commits or rolls back before it ends, so each operation's effect is on
// disk when it returns, as with a connection of its own. A file removed or replaced since is
// opened afresh.
class KeptFile {
 public:
  explicit KeptFile(std::string path) : path_(std::move(path)) {}
  ~KeptFile() {
    BackgroundCommits::instance().wait(path_);
    close();
  }
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;

  // The connection is the committing one's until a commit handed off its thread has ended.
  sqlite3* connection() {
    BackgroundCommits::instance().wait(path_);
    const std::lock_guard lock(mutex_);
    struct stat now{};
    const bool exists = ::stat(path_.c_str(), &now) == 0;
    if (db_ && exists && now.st_dev == device_ && now.st_ino == inode_) return db_;
    close();
    if (open(path_, &db_) != SQLITE_OK) {
      close();
      return nullptr;
    }
    if (::stat(path_.c_str(), &now) == 0) {
      device_ = now.st_dev;
      inode_ = now.st_ino;
    }
    return db_;
  }

  // nullptr when the text does not prepare.
  KeptStatement* statement(const std::string& sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) return &found->second;
    sqlite3_stmt* stmt = nullptr;
    if (!db_ || sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return nullptr;
    }
    // Texts made up at run time (a list of n placeholders) would grow the cache without end.
    if (statements_.size() >= kMaxStatements) forgetStatements();
    KeptStatement kept{stmt, {}};
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) kept.sortedColumns.emplace_back(sqlite3_column_name(stmt, i), i);
    std::sort(kept.sortedColumns.begin(), kept.sortedColumns.end());
    return &statements_.emplace(sql, std::move(kept)).first->second;
  }

  // A Connection made on one thread may be used on another: one use of a statement at a time.
  std::mutex& mutex() { return mutex_; }

 private:
  static constexpr size_t kMaxStatements = 256;

  void forgetStatements() {
    for (auto& [sql, kept] : statements_) sqlite3_finalize(kept.stmt);
    statements_.clear();
  }
  void close() {
    forgetStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  std::mutex mutex_;
  std::string path_;
  sqlite3* db_ = nullptr;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::unordered_map<std::string, KeptStatement> statements_;
};

}  // namespace detail

namespace {

using detail::BackgroundCommits;
using detail::KeptFile;
using detail::KeptStatement;

thread_local Session* threadSession = nullptr;

// The kept files of this thread; a few, as tests and tools move between folders. The file of
// a running session stays.
KeptFile& keptFile(const std::string& path) {
  constexpr size_t kMaxFiles = 4;
  thread_local std::map<std::string, std::unique_ptr<KeptFile>> files;
  if (const auto found = files.find(path); found != files.end()) return *found->second;
  if (files.size() >= kMaxFiles) {
    std::erase_if(files, [](const auto& entry) { return !threadSession || entry.first != threadSession->path(); });
  }
  return *files.emplace(path, std::make_unique<KeptFile>(path)).first->second;
}

// One use of a kept statement: bound, stepped and put back for the next one.
class Statement {
 public:
  Statement(KeptFile* file, const std::string& sql) {
    if (!file) return;
    lock_ = std::unique_lock(file->mutex());
    kept_ = file->statement(sql);
  }
  ~Statement() {
    if (!kept_) return;
    sqlite3_reset(kept_->stmt);
    sqlite3_clear_bindings(kept_->stmt);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return kept_ != nullptr; }
  sqlite3_stmt* get() const { return kept_->stmt; }
  size_t& lastRows() { return kept_->lastRows; }

  // A value beyond the statement's placeholders is ignored.
  void bind(const Binds& binds) {
    const int count = sqlite3_bind_parameter_count(get());
    for (int i = 0; i < static_cast<int>(binds.size()) && i < count; ++i) {
      const Variant& value = binds[i];
      if (value.getType() == Variant::Type::Int) {
        sqlite3_bind_int64(get(), i + 1, value.asInt());
      } else {
        const std::string text = value.asString();
        sqlite3_bind_text(get(), i + 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
  }

  FieldMap row() const {
    // Room for the few fields callers add to a row they read (a card's total and place), so
    // that adding them does not move the row.
    constexpr size_t kAddedFields = 4;
    FieldMap result;
    result.reserve(kept_->sortedColumns.size() + kAddedFields);
    for (const auto& [name, column] : kept_->sortedColumns) result.emplace_hint(result.end(), name, columnText(column));
    return result;
  }

  std::string columnText(int i) const {
    const unsigned char* text = sqlite3_column_text(get(), i);
    if (!text) return kNullText;
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(get(), i));
  }

 private:
  std::unique_lock<std::mutex> lock_;
  KeptStatement* kept_ = nullptr;
};

constexpr const char* kSavepoint = "operation";
constexpr const char* kPartSavepoint = "part";

}  // namespace

Binds textBinds(const FieldMap& row, std::initializer_list<const char*> columns) {
  Binds binds;
  binds.reserve(columns.size());
  for (const char* column : columns) binds.emplace_back(fieldOf(row, column).asString());
  return binds;
}

int open(const std::string& path, sqlite3** db) {
  BackgroundCommits::instance().wait(path);
  const int rc = sqlite3_open(path.c_str(), db);
  if (*db) sqlite3_busy_timeout(*db, kBusyTimeoutMs);
  return rc;
}

Connection::Connection() : Connection(DataUser::getInstance()->getDatabasePath()) {}

Connection::Connection(const std::string& path) : file_(&keptFile(path)) {
  if (threadSession && threadSession->path_ == path && threadSession->db_) {
    db_ = threadSession->db_;
    joined_ = true;
    return;
  }
  db_ = file_->connection();
}

// An operation that began a transaction and did not end it leaves nothing, as a connection
// of its own closing would.
Connection::~Connection() {
  if (began_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Connection::exec(const std::string& sql, const Binds& binds) {
  Statement stmt(db_ ? file_ : nullptr, sql);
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
  Statement stmt(db_ ? file_ : nullptr, sql);
  if (!stmt.prepared()) return rows;
  stmt.bind(binds);
  rows.reserve(stmt.lastRows());
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) rows.push_back(stmt.row());
  stmt.lastRows() = rows.size();
  return rows;
}

FieldMap Connection::queryRowOrNulls(const std::string& sql, const Binds& binds) {
  Statement stmt(db_ ? file_ : nullptr, sql);
  if (!stmt.prepared()) return {};
  stmt.bind(binds);
  if (sqlite3_step(stmt.get()) == SQLITE_ROW) return stmt.row();
  FieldMap nulls;
  const int columns = sqlite3_column_count(stmt.get());
  for (int i = 0; i < columns; ++i) nulls[sqlite3_column_name(stmt.get(), i)] = kNullText;
  return nulls;
}

long long Connection::queryInt(const std::string& sql, const Binds& binds) {
  Statement stmt(db_ ? file_ : nullptr, sql);
  if (!stmt.prepared()) return 0;
  stmt.bind(binds);
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(stmt.get(), 0);
}

bool Connection::begin() {
  if (joined_) return exec(std::string("SAVEPOINT ") + kSavepoint);
  began_ = exec("BEGIN IMMEDIATE");
  return began_;
}

bool Connection::commit() {
  if (joined_) return exec(std::string("RELEASE ") + kSavepoint);
  const bool done = exec("COMMIT");
  began_ = began_ && !done;
  return done;
}

void Connection::rollback() {
  if (!joined_) {
    exec("ROLLBACK");
    began_ = false;
    return;
  }
  exec(std::string("ROLLBACK TO ") + kSavepoint);
  exec(std::string("RELEASE ") + kSavepoint);
}

Session::Session(const std::string& path) : path_(path) {
  if (threadSession) {
    joinOuter();
    return;
  }
  sqlite3* db = keptFile(path).connection();
  if (!db || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  db_ = db;
  threadSession = this;
}

// Another file's session on this thread leaves this one closed.
void Session::joinOuter() {
  Session* outer = threadSession;
  if (outer->path_ != path_ || !outer->db_) return;
  if (sqlite3_exec(outer->db_, (std::string("SAVEPOINT ") + kPartSavepoint).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    return;
  }
  outer_ = outer;
  outerFailedBefore_ = outer->failed_;
  db_ = outer->db_;
}

Session::~Session() {
  if (!db_) return;
  if (outer_) {
    if (released_) return;
    sqlite3_exec(db_, (std::string("ROLLBACK TO ") + kPartSavepoint).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_, (std::string("RELEASE ") + kPartSavepoint).c_str(), nullptr, nullptr, nullptr);
    // A part that failed fails the whole: its failures stay counted in the outer session.
    return;
  }
  threadSession = nullptr;
  // Without a commit nothing stays; a finished commit leaves nothing to roll back.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int Session::failedStatements() const { return outer_ ? outer_->failed_ - outerFailedBefore_ : failed_; }

bool Session::commit() {
  if (!db_) return false;
  if (!outer_) return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  released_ = released_ ||
              sqlite3_exec(db_, (std::string("RELEASE ") + kPartSavepoint).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  return released_;
}

void Session::commitInBackground(std::string whenLost) {
  if (!db_) return;
  // Work of which a statement failed is not kept in part.
  const bool whole = failedStatements() == 0;
  if (outer_) {
    if (!whole || !commit()) engine::logWarning("%s", whenLost.c_str());
    return;
  }
  if (!whole) {
    engine::logWarning("%s", whenLost.c_str());
    std::promise<bool> lost;
    lost.set_value(false);
    BackgroundCommits::instance().add(path_, lost.get_future().share());
    return;
  }
  sqlite3* db = std::exchange(db_, nullptr);
  threadSession = nullptr;
  auto commit = std::async(std::launch::async, [db, whenLost = std::move(whenLost)] {
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    engine::logWarning("%s", whenLost.c_str());
    return false;
  });
  BackgroundCommits::instance().add(path_, commit.share());
}

void waitForCommits() { BackgroundCommits::instance().waitForAll(); }

bool commitKept(const std::string& path) { return BackgroundCommits::instance().wait(path); }

}  // namespace userdb
