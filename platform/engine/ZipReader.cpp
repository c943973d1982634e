#include "engine/ZipReader.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

// The archive bytes with a read position, seen by minizip through its I/O callbacks.
struct ZipReader::Source {
  std::vector<uint8_t> data;
  uint64_t position = 0;
};

namespace {

constexpr int kHostUnix = 3;
constexpr uint32_t kModeTypeMask = 0170000;
constexpr uint32_t kModeSymlink = 0120000;

voidpf openSource(voidpf opaque, const void*, int) { return opaque; }

uLong readSource(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* source = static_cast<ZipReader::Source*>(stream);
  const uint64_t left = source->data.size() - std::min<uint64_t>(source->position, source->data.size());
  const uint64_t count = std::min<uint64_t>(size, left);
  if (count == 0) return 0;
  std::memcpy(buffer, source->data.data() + source->position, count);
  source->position += count;
  return static_cast<uLong>(count);
}

uLong writeSource(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T tellSource(voidpf, voidpf stream) { return static_cast<ZipReader::Source*>(stream)->position; }

long seekSource(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* source = static_cast<ZipReader::Source*>(stream);
  uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = source->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = source->data.size();
  const uint64_t target = base + offset;
  if (target > source->data.size()) return -1;
  source->position = target;
  return 0;
}

int closeSource(voidpf, voidpf) { return 0; }
int errorSource(voidpf, voidpf) { return 0; }

bool isSymlinkEntry(const unz_file_info64& info) {
  const int host = static_cast<int>(info.version >> 8);
  const auto mode = static_cast<uint32_t>(info.external_fa >> 16);
  return host == kHostUnix && (mode & kModeTypeMask) == kModeSymlink;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ignored;
  fs::create_directories(fs::path(path).parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::unique_ptr<ZipReader> ZipReader::openBuffer(std::vector<uint8_t> data) {
  std::unique_ptr<ZipReader> reader(new ZipReader());
  reader->source_ = std::make_unique<Source>();
  reader->source_->data = std::move(data);
  if (!reader->load()) return nullptr;
  return reader;
}

std::unique_ptr<ZipReader> ZipReader::openFile(const std::string& path) {
  auto bytes = FileUtils::getInstance().getDataFromFile(path);
  if (!bytes) return nullptr;
  return openBuffer(std::move(*bytes));
}

ZipReader::~ZipReader() {
  if (zip_) unzClose(static_cast<unzFile>(zip_));
}

bool ZipReader::load() {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = openSource;
  functions.zread_file = readSource;
  functions.zwrite_file = writeSource;
  functions.ztell64_file = tellSource;
  functions.zseek64_file = seekSource;
  functions.zclose_file = closeSource;
  functions.zerror_file = errorSource;
  functions.opaque = source_.get();
  unzFile zip = unzOpen2_64("", &functions);
  if (!zip) return false;
  zip_ = zip;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[4096] = {};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    Entry entry;
    entry.name.assign(name, info.size_filename < sizeof(name) ? info.size_filename : std::strlen(name));
    entry.size = info.uncompressed_size;
    entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
    entry.isSymlink = isSymlinkEntry(info);
    entries_.push_back(std::move(entry));
  }
  return true;
}

std::optional<std::vector<uint8_t>> ZipReader::read(const std::string& name) {
  auto zip = static_cast<unzFile>(zip_);
  if (unzLocateFile(zip, name.c_str(), 1) != UNZ_OK) return std::nullopt;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
  if (unzOpenCurrentFile(zip) != UNZ_OK) return std::nullopt;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> chunk(64 * 1024);
  int count = 0;
  while ((count = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  }
  // Closing checks the CRC once the whole entry was read.
  const int closed = unzCloseCurrentFile(zip);
  if (count < 0 || closed != UNZ_OK || bytes.size() != info.uncompressed_size) return std::nullopt;
  return bytes;
}

ZipReader::ExtractResult ZipReader::extractAll(const std::string& root, const std::vector<std::string>& commitLast) {
  ExtractResult result;
  const std::string rootDir = root.empty() || root.back() == '/' ? root : root + "/";
  const std::string staging = rootDir + kStagingFolder;
  std::error_code ignored;
  fs::remove_all(staging, ignored);

  std::vector<std::string> staged;
  for (const Entry& entry : entries_) {
    const auto target = FileUtils::containedPath(rootDir, entry.name);
    if (!target || entry.isSymlink || entry.name.rfind(kStagingFolder, 0) == 0) {
      log("zip entry refused: %s", entry.name.c_str());
      result.refused.push_back(entry.name);
      continue;
    }
    const std::string relative = target->substr(rootDir.size());
    if (entry.isDirectory) {
      fs::create_directories(rootDir + relative, ignored);
      continue;
    }
    const auto bytes = read(entry.name);
    if (!bytes || !writeFile(staging + relative, *bytes)) {
      result.unreadable.push_back(entry.name);
      continue;
    }
    staged.push_back(relative);
  }
  if (!result.unreadable.empty()) {
    fs::remove_all(staging, ignored);
    return result;
  }
  std::stable_partition(staged.begin(), staged.end(), [&](const std::string& name) {
    return std::find(commitLast.begin(), commitLast.end(), name) == commitLast.end();
  });
  for (const std::string& relative : staged) {
    const std::string target = rootDir + relative;
    fs::create_directories(fs::path(target).parent_path(), ignored);
    std::error_code error;
    // A directory (or a link planted earlier) in the file's place would misdirect the rename.
    if (fs::is_symlink(fs::symlink_status(target, ignored))) fs::remove(target, ignored);
    fs::rename(staging + relative, target, error);
    if (error) {
      log("zip entry not moved into place: %s", relative.c_str());
      result.unreadable.push_back(relative);
    }
  }
  fs::remove_all(staging, ignored);
  result.complete = result.unreadable.empty();
  return result;
}

}  // namespace engine
