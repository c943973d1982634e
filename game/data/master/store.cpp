// The loader and cache of master tables. Loading happens outside the lock so that a slow
// first read never blocks readers of other tables; the first finished load wins.
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterCipher.h"
#include "data/master/MasterJson.h"
#include "engine/FewThreads.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* kPublicKeyName = "server-public-key.pem";
constexpr const char* kDownloadFolder = "resource/";

// Where a table lies: the downloaded copy first, then the packaged one; empty when nowhere
// or when the name is refused, which sets refusal.
std::string tablePath(const std::string& fileName, std::string& refusal) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string downloaded = Manager::getPathServerJson(fileName);
  if (downloaded.empty()) {
    refusal = "master: refusing table name " + fileName;
    return {};
  }
  if (files.isFileExist(downloaded)) return downloaded;
  return files.fullPathForFilename(Manager::getPathLocalJson(fileName));
}

// A downloaded table (opened with the downloaded server key): a new download mends its refusal.
bool isDownloaded(const std::string& tablePath) {
  return tablePath.starts_with(engine::FileUtils::getInstance().getWritablePath() + kDownloadFolder);
}

std::string keyPathOf(const std::string& tablePath) { return Manager::strReplace(tablePath, ".json", ".c"); }

// File times move in coarse ticks, so a second write in the tick of a read could keep the
// stamp: only a file older than this is known by its stamp.
bool isSettled(const engine::FileUtils::FileStamp& stamp) {
  constexpr int64_t kSettledNs = 2'000'000'000;
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return stamp.modifiedNs < now - kSettledNs;
}

// A file's stamp when it is old enough to trust.
std::optional<engine::FileUtils::FileStamp> settledStamp(const std::string& path) {
  auto stamp = engine::FileUtils::getInstance().getFileStamp(path);
  if (!stamp || !isSettled(*stamp)) return std::nullopt;
  return stamp;
}

struct PublicKey {
  std::shared_ptr<const std::string> text;  // null when there is none
  bool settled = false;                     // the text is the kept one of a settled file
};

// The server key lies among the downloads; the application's own copy ("json/" among the
// packaged files) opens packaged tables before the first download. It is looked for at every
// table, as a download may replace it at any time, but read again only when the file found
// is another one or was written since; a file too young to trust is read every time.
class ServerKeyFile {
 public:
  PublicKey text() {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string path = Manager::getPathServerPem(kPublicKeyName);
    auto stamp = files.getFileStamp(path);
    if (!stamp) {
      path = files.fullPathForFilename(Manager::getPathLocalPem(kPublicKeyName));
      stamp = path.empty() ? std::nullopt : files.getFileStamp(path);
    }
    if (!stamp) return {};
    std::lock_guard lock(mutex_);
    if (text_ && path == path_ && *stamp == stamp_) return {text_, true};
    const auto text = files.getStringFromFile(path);
    if (!text) return {};
    auto shared = std::make_shared<const std::string>(*text);
    if (!isSettled(*stamp)) return {shared, false};
    path_ = path;
    stamp_ = *stamp;
    text_ = shared;
    return {shared, true};
  }

 private:
  std::mutex mutex_;
  std::string path_;
  engine::FileUtils::FileStamp stamp_;
  std::shared_ptr<const std::string> text_;
};

PublicKey readPublicKey() {
  static ServerKeyFile file;
  return file.text();
}

const std::shared_ptr<const FieldMapList>& noRows() {
  static const auto kNoRows = std::make_shared<const FieldMapList>();
  return kNoRows;
}

}  // namespace

bool DataMaster::Source::operator==(const Source& other) const {
  return path == other.path && table == other.table && key == other.key && publicKey && other.publicKey &&
         *publicKey == *other.publicKey;
}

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
    engine::logWarning("master: text is not a JSON array");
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

const FieldMapList& DataMaster::getJson_v2(const std::string& fileName) { return shared(fileName); }

size_t DataMaster::preload(const std::string& fileName) { return table(fileName)->size(); }

size_t DataMaster::preload(const std::vector<std::string>& fileNames) {
  std::vector<Table> tables(fileNames.size());
  std::vector<uint64_t> generations(fileNames.size());
  std::vector<Cached> before(fileNames.size());
  std::vector<size_t> toRead;
  for (size_t i = 0; i < fileNames.size(); ++i) {
    tables[i] = cachedTable(fileNames[i], generations[i]);
    if (tables[i]) continue;
    toRead.push_back(i);
    before[i] = cleared(fileNames[i]);
  }
  std::vector<Located> found(fileNames.size());
  engine::onFewThreads(toRead.size(), [&](size_t at) {
    Located& table = found[toRead[at]];
    table = locate(fileNames[toRead[at]]);
    if (!table.path.empty()) table.size = engine::FileUtils::getInstance().getFileSize(table.path);
  });
  // The largest first, so that no thread is left with a large table at the end.
  std::stable_sort(toRead.begin(), toRead.end(), [&](size_t a, size_t b) { return found[a].size > found[b].size; });
  std::vector<Read> reads(fileNames.size());
  engine::onFewThreads(toRead.size(), [&](size_t at) { reads[toRead[at]] = readLocated(found[toRead[at]], before[toRead[at]]); });
  size_t rows = 0;
  for (size_t i = 0; i < fileNames.size(); ++i) {
    if (!tables[i]) tables[i] = keep(fileNames[i], std::move(reads[i]), generations[i]);
    rows += tables[i]->size();
  }
  return rows;
}

DataMaster::Table DataMaster::table(const std::string& fileName) {
  uint64_t generation = 0;
  if (Table cached = cachedTable(fileName, generation)) return cached;
  return keep(fileName, readLocated(locate(fileName), cleared(fileName)), generation);
}

DataMaster::Table DataMaster::cachedTable(const std::string& fileName, uint64_t& generation) const {
  std::shared_lock lock(mutex_);
  if (const auto cached = tableCache_.find(fileName); cached != tableCache_.end()) return cached->second.rows;
  if (missingFiles_.count(fileName)) return noRows();
  generation = generation_;
  return nullptr;
}

// Taken before the files are read, so that a write in between shows as a change later.
std::optional<DataMaster::Source> DataMaster::sourceOf(const std::string& path,
                                                       const std::shared_ptr<const std::string>& publicKey) {
  const auto table = settledStamp(path);
  const auto key = settledStamp(keyPathOf(path));
  if (!table || !key || !publicKey) return std::nullopt;
  return Source{path, *table, *key, publicKey};
}

DataMaster::Located DataMaster::locate(const std::string& fileName) {
  Located found;
  found.path = tablePath(fileName, found.refusal);
  return found;
}

DataMaster::Read DataMaster::readLocated(const Located& found, const Cached& before) {
  if (found.path.empty()) return {nullptr, true, false, found.refusal, {}};
  if (before.source && before.source->path == found.path) {
    const PublicKey publicKey = readPublicKey();
    if (sourceOf(found.path, publicKey.settled ? publicKey.text : nullptr) == before.source) {
      return {before.rows, false, false, {}, before.source};
    }
  }
  return loadTable(found.path);
}

DataMaster::Read DataMaster::loadTable(const std::string& path) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const PublicKey publicKey = readPublicKey();
  auto source = sourceOf(path, publicKey.settled ? publicKey.text : nullptr);
  // The hex is only passed through: one buffer per thread serves every table.
  thread_local std::string tableHex;
  const bool tableRead = files.readFile(path, tableHex);
  const auto keyHex = files.getStringFromFile(keyPathOf(path));
  const bool downloaded = isDownloaded(path);
  if (!tableRead || !keyHex || !publicKey.text) {
    return {nullptr, false, downloaded, "master: " + path + ", its key file or the server key is unreadable", {}};
  }
  const auto plain = MasterCipher::open(tableHex, *keyHex, *publicKey.text);
  if (!plain) return {nullptr, false, downloaded, "master: " + path + " refused", {}};
  auto rows = masterjson::parseRows(*plain, true);
  if (!rows) return {nullptr, false, downloaded, "master: " + path + " is not a JSON array", {}};
  return {std::make_shared<const FieldMapList>(std::move(*rows)), false, false, {}, std::move(source)};
}

DataMaster::Cached DataMaster::cleared(const std::string& fileName) const {
  std::shared_lock lock(mutex_);
  const auto found = clearedTables_.find(fileName);
  return found == clearedTables_.end() ? Cached{} : found->second;
}

DataMaster::Table DataMaster::keep(const std::string& fileName, Read read, uint64_t generation) {
  if (!read.failure.empty()) engine::log("%s", read.failure.c_str());
  if (read.spoiled) {
    std::unique_lock lock(mutex_);
    spoiledDownloads_ = true;
  }
  if (!read.rows && !read.missing) return noRows();  // not cached: a repaired or new download is read again
  Cached replaced;  // freed after the lock is let go
  std::unique_lock lock(mutex_);
  // A clear during the load may announce newer files: such a copy is handed out but not kept.
  if (generation != generation_) return read.missing ? noRows() : read.rows;
  if (const auto old = clearedTables_.find(fileName); old != clearedTables_.end()) {
    replaced = std::move(old->second);
    clearedTables_.erase(old);
  }
  if (read.missing) {
    missingFiles_.insert(fileName);
    return noRows();
  }
  return tableCache_.emplace(fileName, Cached{std::move(read.rows), std::move(read.source)}).first->second.rows;
}

const FieldMapList& DataMaster::shared(const std::string& fileName) {
  // Per thread, so that no other thread's clear or reload can free rows this one still reads.
  thread_local std::unordered_map<std::string, Table> handedOut;
  Table& kept = handedOut[fileName];
  kept = table(fileName);
  return *kept;
}

void DataMaster::clearCache() {
  // Freed outside the lock: freeing a whole pack's rows takes half as long as building them.
  std::vector<Cached> dropped;
  std::unique_lock lock(mutex_);
  dropped.reserve(clearedTables_.size() + tableCache_.size());
  for (auto& entry : clearedTables_) dropped.push_back(std::move(entry.second));
  clearedTables_.clear();
  for (auto& [name, table] : tableCache_) {
    if (table.source) {
      clearedTables_.emplace(name, std::move(table));
    } else {
      dropped.push_back(std::move(table));
    }
  }
  tableCache_.clear();
  missingFiles_.clear();
  spoiledDownloads_ = false;
  ++generation_;
}

bool DataMaster::takeSpoiledDownloads() {
  std::unique_lock lock(mutex_);
  return std::exchange(spoiledDownloads_, false);
}

bool DataMaster::primeTable(const std::string& fileName, const std::string& jsonArrayText) {
  auto rows = masterjson::parseRows(jsonArrayText, true);
  if (!rows) return false;
  std::unique_lock lock(mutex_);
  missingFiles_.erase(fileName);
  tableCache_[fileName] = Cached{std::make_shared<const FieldMapList>(std::move(*rows)), std::nullopt};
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
