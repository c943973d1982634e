// Reads zip archives (minizip) from a file or a memory buffer and unpacks them under a root
// directory. Archive entries are outside input: an entry with an absolute path, a ".." component
// or a symbolic-link mode is refused, and nothing is ever written outside the root. Entries are
// streamed to disk piece by piece, never held whole in memory, and an archive whose entries
// would unpack past a size cap is refused before anything is written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ZipReader {
 public:
  struct Entry {
    std::string name;
    uint64_t size = 0;  // as the archive's directory states it
    bool isDirectory = false;
    bool isSymlink = false;
  };

  struct ExtractResult {
    bool complete = false;                // every accepted entry was read and committed
    bool tooLarge = false;                // the entries would pass the size cap: nothing written
    std::vector<std::string> refused;     // names that would leave the root or are links
    std::vector<std::string> unreadable;  // entries whose data did not read back whole at its stated size
  };

  // The most an archive may unpack to.
  static constexpr uint64_t kMaxUnpackedBytes = 512ull << 20;

  // nullptr when the bytes are not a zip archive.
  static std::unique_ptr<ZipReader> openBuffer(std::vector<uint8_t> data);
  // Reads from the file as it unpacks.
  static std::unique_ptr<ZipReader> openFile(const std::string& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // In archive order.
  const std::vector<Entry>& entries() const { return entries_; }

  // Unpacks every acceptable entry into a staging folder inside root, then moves the files into
  // place, the names in commitLast after all others. A damaged entry stops before anything is
  // moved, and a kill before the moves leaves only the staging folder (removed by the next call),
  // so the files under root stay as they were unless the whole archive read back.
  ExtractResult extractAll(const std::string& root, const std::vector<std::string>& commitLast = {},
                           uint64_t maxUnpackedBytes = kMaxUnpackedBytes);

  // The staging folder name used inside root.
  static constexpr const char* kStagingFolder = ".unpacking/";

  struct Source;  // the bytes minizip reads through our callbacks

 private:
  ZipReader() = default;
  bool load(void* zip);
  // Streams one entry to path; false when it is damaged or not of its stated size.
  bool copyEntry(size_t index, const std::string& path);

  std::unique_ptr<Source> source_;
  void* zip_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<uint64_t> offsets_;  // of each entry's directory record, to reach it without a search
};

}  // namespace engine
