/*
 * Adding an entry only queues it: names and contents are kept as given, in call order, with no
 * check for duplicates or odd paths. The archive comes into being in build(), which writes the
 * queue through minizip into a temporary file, reads that file back as bytes and deletes it. The
 * queue is left as it was, so build() can run again, also after more entries are added.
 */
#include "server/ZipBuilder.h"

#include <minizip/zip.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace devserver {
namespace {

// The high byte 3 names Unix as the host system, which tells readers to look for a Unix mode in
// the external attributes; the low byte 20 is zip version 2.0.
constexpr uLong kMadeByUnix = 3 << 8 | 20;
constexpr uLong kModeFile = 0100644;
constexpr uLong kModeDirectory = 040755;
constexpr uLong kModeSymlink = 0120777;
constexpr size_t kZeroChunk = 1 << 20;

}  // namespace

ZipBuilder& ZipBuilder::add(const std::string& name, const std::string& content) {
  items_.push_back({name, content, false, 0, std::nullopt});
  return *this;
}

ZipBuilder& ZipBuilder::addSymlink(const std::string& name, const std::string& target) {
  items_.push_back({name, target, true, 0, std::nullopt});
  return *this;
}

ZipBuilder& ZipBuilder::addZeros(const std::string& name, uint64_t size) {
  items_.push_back({name, {}, false, size, std::nullopt});
  return *this;
}

ZipBuilder& ZipBuilder::addClaiming(const std::string& name, const std::string& content, uint64_t claimedSize) {
  items_.push_back({name, content, false, 0, claimedSize});
  return *this;
}

std::vector<uint8_t> ZipBuilder::build() const {
  std::string path = (std::filesystem::temp_directory_path() / "vivlune-zip-XXXXXX").string();
  const int fd = mkstemp(path.data());
  // Without a temporary file the result is an empty vector, not an empty archive.
  if (fd < 0) return {};
  close(fd);
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const Item& item : items_) {
    zip_fileinfo info{};
    const bool directory = !item.name.empty() && item.name.back() == '/';
    const uLong mode = item.symlink ? kModeSymlink : directory ? kModeDirectory : kModeFile;
    // The Unix mode sits in the upper 16 bits of the external attributes.
    info.external_fa = mode << 16;
    if (item.claimedSize) {
      // Raw and stored: the sizes in the record are the ones given at close.
      zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1, -MAX_WBITS,
                              DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0, 0);
      zipWriteInFileInZip(zip, item.content.data(), static_cast<unsigned>(item.content.size()));
      // In raw mode minizip does not compute the checksum itself, so it is taken from the real
      // content. Three bytes claiming 1000 get a matching checksum beside an uncompressed size of
      // 1000.
      const auto crc = crc32(0, reinterpret_cast<const Bytef*>(item.content.data()), static_cast<uInt>(item.content.size()));
      zipCloseFileInZipRaw64(zip, *item.claimedSize, crc);
      continue;
    }
    const int level = item.zeros > 0 ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
    zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, 0,
                            -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0,
                            item.zeros >= 0xffffffffu ? 1 : 0);
    zipWriteInFileInZip(zip, item.content.data(), static_cast<unsigned>(item.content.size()));
    const std::vector<char> zeros(item.zeros > 0 ? kZeroChunk : 0);
    // One zeroed chunk is written again and again: 2.5 MiB goes out as 1, 1 and 0.5 MiB.
    for (uint64_t left = item.zeros; left > 0; left -= std::min<uint64_t>(left, kZeroChunk)) {
      zipWriteInFileInZip(zip, zeros.data(), static_cast<unsigned>(std::min<uint64_t>(left, kZeroChunk)));
    }
    zipCloseFileInZip(zip);
  }
  // Closing writes the central directory, so the file must not be read before this.
  zipClose(zip, nullptr);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace devserver
