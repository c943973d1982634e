// Reads zip archives (minizip) from a memory buffer and unpacks them under a root directory.
// Archive entries are outside input: an entry with an absolute path, a ".." component or a
// symbolic-link mode is refused, and nothing is ever written outside the root.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ZipReader {
 public:
  struct Entry {
    std::string name;
    uint64_t size = 0;
    bool isDirectory = false;
    bool isSymlink = false;
  };

  struct ExtractResult {
    bool complete = false;               // every accepted entry was read and committed
    std::vector<std::string> refused;    // names that would leave the root or are links
    std::vector<std::string> unreadable; // entries whose data did not read back whole
  };

  // nullptr when the bytes are not a zip archive.
  static std::unique_ptr<ZipReader> openBuffer(std::vector<uint8_t> data);
  static std::unique_ptr<ZipReader> openFile(const std::string& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // In archive order.
  const std::vector<Entry>& entries() const { return entries_; }
  // nullopt when the entry is missing or its data is damaged.
  std::optional<std::vector<uint8_t>> read(const std::string& name);

  // Unpacks every acceptable entry into a staging folder inside root, then moves the files into
  // place, the names in commitLast after all others. A damaged entry stops before anything is
  // moved, and a kill before the moves leaves only the staging folder (removed by the next call),
  // so the files under root stay as they were unless the whole archive read back.
  ExtractResult extractAll(const std::string& root, const std::vector<std::string>& commitLast = {});

  // The staging folder name used inside root.
  static constexpr const char* kStagingFolder = ".unpacking/";

  struct Source;  // the bytes minizip reads through our callbacks

 private:
  ZipReader() = default;
  bool load();
  std::unique_ptr<Source> source_;
  void* zip_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace engine
