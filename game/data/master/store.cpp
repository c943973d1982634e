// The loader and cache of master tables. Loading happens outside the lock so that a slow
// first read never blocks readers of other tables; the first finished load wins.
#include <chrono>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterCipher.h"
#include "data/master/MasterJson.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* kPublicKeyName = "server-public-key.pem";

// Where a table lies: the downloaded copy first, then the packaged one; empty when nowhere.
std::string tablePath(const std::string& fileName) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string downloaded = Manager::getPathServerJson(fileName);
  if (downloaded.empty()) {
    engine::log("master: refusing table name %s", fileName.c_str());
    return {};
  }
  if (files.isFileExist(downloaded)) return downloaded;
  return files.fullPathForFilename(Manager::getPathLocalJson(fileName));
}

std::string keyPathOf(const std::string& tablePath) { return Manager::strReplace(tablePath, ".json", ".c"); }

// The server key lies among the downloads; the application's own copy ("json/" among the
// packaged files) opens packaged tables before the first download. It is looked for at every
// table, as a download may replace it at any time, but read again only when the file found
// is another one or was written since. File times move in coarse ticks, so a second write
// in the tick of a read could keep the stamp: a file that young is read every time.
class ServerKeyFile {
 public:
  std::optional<std::string> text() {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string path = Manager::getPathServerPem(kPublicKeyName);
    auto stamp = files.getFileStamp(path);
    if (!stamp) {
      path = files.fullPathForFilename(Manager::getPathLocalPem(kPublicKeyName));
      stamp = path.empty() ? std::nullopt : files.getFileStamp(path);
    }
    if (!stamp) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (text_ && path == path_ && *stamp == stamp_) return text_;
    const auto text = files.getStringFromFile(path);
    if (isSettled(*stamp)) {
      path_ = path;
      stamp_ = *stamp;
      text_ = text;
    }
    return text;
  }

 private:
  static bool isSettled(const engine::FileUtils::FileStamp& stamp) {
    constexpr int64_t kSettledNs = 2'000'000'000;
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return stamp.modifiedNs < now - kSettledNs;
  }

  std::mutex mutex_;
  std::string path_;
  engine::FileUtils::FileStamp stamp_;
  std::optional<std::string> text_;
};

std::optional<std::string> readPublicKey() {
  static ServerKeyFile file;
  return file.text();
}

}  // namespace

DataMaster* DataMaster::mDataMaster = nullptr;

DataMaster::DataMaster() = default;
DataMaster::~DataMaster() = default;

DataMaster* DataMaster::getInstance() {
  static DataMaster* const instance = mDataMaster = new DataMaster();
  return instance;
}

FieldMapList DataMaster::parseJsonString(const std::string& text, bool skipFirst) {
  auto rows = masterjson::parseRows(text, skipFirst);
  if (!rows) {
    engine::log("master: text is not a JSON array");
    return {};
  }
  return std::move(*rows);
}

FieldMapList DataMaster::getLocalJson(const std::string& path) {
  const auto text = engine::FileUtils::getInstance().getStringFromFile(path);
  if (!text) {
    engine::log("master: cannot read %s", path.c_str());
    return {};
  }
  return parseJsonString(*text, false);
}

FieldMapList DataMaster::getJson_v2(const std::string& fileName) { return *table(fileName); }

size_t DataMaster::preload(const std::string& fileName) { return table(fileName)->size(); }

DataMaster::Table DataMaster::table(const std::string& fileName) {
  static const Table kNoRows = std::make_shared<const FieldMapList>();
  uint64_t generation = 0;
  {
    std::shared_lock lock(mutex_);
    if (const auto cached = tableCache_.find(fileName); cached != tableCache_.end()) return cached->second;
    if (missingFiles_.count(fileName)) return kNoRows;
    generation = generation_;
  }
  const std::string path = tablePath(fileName);
  if (path.empty()) {
    std::unique_lock lock(mutex_);
    if (generation == generation_) missingFiles_.insert(fileName);
    return kNoRows;
  }
  Table loaded = loadTable(path);
  if (!loaded) return kNoRows;  // not cached: a repaired or new download is read again
  std::unique_lock lock(mutex_);
  // A clear during the load may announce newer files: this copy is handed out but not kept.
  if (generation != generation_) return loaded;
  return tableCache_.emplace(fileName, std::move(loaded)).first->second;
}

DataMaster::Table DataMaster::loadTable(const std::string& path) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  // The hex is only passed through: one buffer per thread serves every table.
  thread_local std::string tableHex;
  const bool tableRead = files.readFile(path, tableHex);
  const auto keyHex = files.getStringFromFile(keyPathOf(path));
  const auto publicKey = readPublicKey();
  if (!tableRead || !keyHex || !publicKey) {
    engine::log("master: %s, its key file or the server key is unreadable", path.c_str());
    return nullptr;
  }
  const auto plain = MasterCipher::open(tableHex, *keyHex, *publicKey);
  if (!plain) {
    engine::log("master: %s refused", path.c_str());
    return nullptr;
  }
  auto rows = masterjson::parseRows(*plain, true);
  if (!rows) {
    engine::log("master: %s is not a JSON array", path.c_str());
    return nullptr;
  }
  return std::make_shared<const FieldMapList>(std::move(*rows));
}

void DataMaster::clearCache() {
  std::unique_lock lock(mutex_);
  tableCache_.clear();
  missingFiles_.clear();
  ++generation_;
}

bool DataMaster::primeTable(const std::string& fileName, const std::string& jsonArrayText) {
  auto rows = masterjson::parseRows(jsonArrayText, true);
  if (!rows) return false;
  std::unique_lock lock(mutex_);
  missingFiles_.erase(fileName);
  tableCache_[fileName] = std::make_shared<const FieldMapList>(std::move(*rows));
  return true;
}

void DataMaster::setUserRows(std::shared_ptr<MasterUserRows> rows) {
  std::unique_lock lock(mutex_);
  userRows_ = std::move(rows);
}

std::shared_ptr<MasterUserRows> DataMaster::user() const {
  static const auto kFreshPlayer = std::make_shared<MasterUserRows>();
  std::shared_lock lock(mutex_);
  return userRows_ ? userRows_ : kFreshPlayer;
}
