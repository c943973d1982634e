#include "server/ZipBuilder.h"

#include <minizip/zip.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace devserver {
namespace {

constexpr uLong kMadeByUnix = 3 << 8 | 20;
constexpr uLong kModeFile = 0100644;
constexpr uLong kModeDirectory = 040755;
constexpr uLong kModeSymlink = 0120777;

}  // namespace

ZipBuilder& ZipBuilder::add(const std::string& name, const std::string& content) {
  items_.push_back({name, content, false});
  return *this;
}

ZipBuilder& ZipBuilder::addSymlink(const std::string& name, const std::string& target) {
  items_.push_back({name, target, true});
  return *this;
}

std::vector<uint8_t> ZipBuilder::build() const {
  std::string path = (std::filesystem::temp_directory_path() / "vivlune-zip-XXXXXX").string();
  const int fd = mkstemp(path.data());
  if (fd < 0) return {};
  close(fd);
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const Item& item : items_) {
    zip_fileinfo info{};
    const bool directory = !item.name.empty() && item.name.back() == '/';
    const uLong mode = item.symlink ? kModeSymlink : directory ? kModeDirectory : kModeFile;
    info.external_fa = mode << 16;
    zipOpenNewFileInZip4(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                         Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                         kMadeByUnix, 0);
    zipWriteInFileInZip(zip, item.content.data(), static_cast<unsigned>(item.content.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace devserver
