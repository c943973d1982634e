// A persistent key/value store of typed settings in one SQLite file. Each set is its own
// committed transaction, so a value survives a kill right after the call returns. A file that
// cannot be read is set aside (FileUtils::setAside) and the store starts anew, empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class SettingsStore {
 public:
  // Opens (or creates) the file. With ownerOnly the file is created readable by its owner alone,
  // and the bytes of replaced values are overwritten rather than left in free space.
  SettingsStore(const std::string& path, bool ownerOnly);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  // The file found could not be read: it was set aside and this store began empty.
  bool startedAnew() const { return startedAnew_; }

  // The stored text of a key; nullopt when missing.
  std::optional<std::string> get(const std::string& key) const;
  bool set(const std::string& key, const std::string& value);
  bool remove(const std::string& key);
  std::vector<std::string> keys() const;
  // Moves the log into the file and empties it, so no earlier page survives in either.
  void compact();

 private:
  bool open(const std::string& path, bool ownerOnly);
  void close();
  void prepare(const std::string& path, bool ownerOnly);

  sqlite3* db_ = nullptr;
  bool startedAnew_ = false;
};

}  // namespace engine
