// One SQLite file of the server's records, with every value bound. Not thread-safe: the
// server serialises calls.
#pragma once

#include <map>
#include <string>
#include <vector>

struct sqlite3;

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

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace devserver
