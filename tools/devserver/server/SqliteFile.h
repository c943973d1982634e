// One SQLite file of the server's records, with every value bound. Not thread-safe: the
// server serialises calls. The file is in WAL mode with synchronous=NORMAL: a commit is
// written without waiting for the disk, and stays whole through a crash of the server; the
// log is copied back into the file by a Checkpointer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

class SqliteFile {
 public:
  using Row = std::map<std::string, std::string>;

  // Opens (or creates) the file and runs the schema; isOpen() is false when either fails.
  SqliteFile(const std::string& path, const char* schema);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;
  bool isOpen() const { return db_ != nullptr; }

  // True when the statement ran to its end (false on a broken constraint too).
  bool exec(const std::string& sql, const std::vector<std::string>& values);
  std::vector<Row> query(const std::string& sql, const std::vector<std::string>& values);
  // Runs the writes of work as one transaction, so that several rows cost one commit and
  // land together; false (nothing kept) when work answers false or it cannot begin or commit.
  bool inTransaction(const std::function<bool()>& work);

 private:
  // The statement of the text, prepared once and kept, with the values bound; nullptr when
  // it does not prepare.
  sqlite3_stmt* statement(const std::string& sql, const std::vector<std::string>& values);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace devserver
