/*
 * Lists a zip archive through minizip and unpacks it in two stages: files are first streamed into
 * a staging folder under the root, and are renamed into place only if all of them read back. A
 * memory buffer and a file differ only in how minizip gets its bytes; both openers end in load,
 * which fills entries_ and offsets_ in step, so one index names the same entry in both. All
 * reading goes through one minizip handle with a single current entry, so calls on one reader must
 * not overlap.
 */
#include "engine/ZipReader.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cstdio>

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

// The bytes are already in memory, so opening just hands the Source back as the stream that the
// other callbacks receive. The file name is ignored.
voidpf openSource(voidpf opaque, const void*, int) { return opaque; }

uLong readSource(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* source = static_cast<ZipReader::Source*>(stream);
  // The inner min keeps the unsigned subtraction from wrapping. With 100 bytes and position 90, a
  // request for 32 has 10 left and returns 10.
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
  // A target equal to the size is allowed: minizip seeks to the end and asks for the position to
  // learn the length. A refused seek leaves the position as it was.
  if (target > source->data.size()) return -1;
  source->position = target;
  return 0;
}

// Nothing to release here: the Source belongs to the ZipReader.
int closeSource(voidpf, voidpf) { return 0; }
int errorSource(voidpf, voidpf) { return 0; }

bool isSymlinkEntry(const unz_file_info64& info) {
  // The high byte of version names the system that made the entry. Only for Unix are the upper 16
  // bits of external_fa read as a file mode: 0120777 masked with 0170000 gives 0120000, a link.
  const int host = static_cast<int>(info.version >> 8);
  const auto mode = static_cast<uint32_t>(info.external_fa >> 16);
  return host == kHostUnix && (mode & kModeTypeMask) == kModeSymlink;
}

constexpr size_t kCopyChunk = 64 * 1024;

struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

std::unique_ptr<ZipReader> ZipReader::openBuffer(std::vector<uint8_t> data) {
  std::unique_ptr<ZipReader> reader(new ZipReader());
  // The Source must exist before unzOpen2_64, which already reads through the callbacks while
  // opening.
  reader->source_ = std::make_unique<Source>();
  reader->source_->data = std::move(data);
  zlib_filefunc64_def functions{};
  functions.zopen64_file = openSource;
  functions.zread_file = readSource;
  functions.zwrite_file = writeSource;
  functions.ztell64_file = tellSource;
  functions.zseek64_file = seekSource;
  functions.zclose_file = closeSource;
  functions.zerror_file = errorSource;
  functions.opaque = reader->source_.get();
  if (!reader->load(unzOpen2_64("", &functions))) return nullptr;
  return reader;
}

std::unique_ptr<ZipReader> ZipReader::openFile(const std::string& path) {
  std::unique_ptr<ZipReader> reader(new ZipReader());
  if (!reader->load(unzOpen64(path.c_str()))) return nullptr;
  return reader;
}

ZipReader::~ZipReader() {
  // This runs before the members are destroyed, so source_ is still there for the callbacks during
  // the close.
  if (zip_) unzClose(static_cast<unzFile>(zip_));
}

bool ZipReader::load(void* opened) {
  auto zip = static_cast<unzFile>(opened);
  if (!zip) return false;
  // Stored before the listing starts, so the destructor closes the handle if an entry below cannot
  // be read.
  zip_ = zip;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[4096] = {};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    Entry entry;
    // A name of up to 4095 bytes is taken at its stated length. A longer one is cut to what
    // fitted, with the zeroed last byte ending it for strlen.
    entry.name.assign(name, info.size_filename < sizeof(name) ? info.size_filename : std::strlen(name));
    entry.size = info.uncompressed_size;
    entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
    entry.isSymlink = isSymlinkEntry(info);
    entries_.push_back(std::move(entry));
    offsets_.push_back(unzGetOffset64(zip));
  }
  return true;
}

bool ZipReader::copyEntry(size_t index, const std::string& path) {
  auto zip = static_cast<unzFile>(zip_);
  if (unzSetOffset64(zip, offsets_[index]) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) return false;
  // The error is not looked at because a missing folder makes fopen fail next.
  std::error_code ignored;
  fs::create_directories(fs::path(path).parent_path(), ignored);
  std::unique_ptr<FILE, FileClose> out(std::fopen(path.c_str(), "wb"));
  std::vector<char> chunk(kCopyChunk);
  uint64_t copied = 0;
  int count = 0;
  bool written = out != nullptr;
  while (written && (count = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    copied += static_cast<uint64_t>(count);
    // The size is checked before the write, so an entry that unpacks to more than it stated stops
    // without its excess chunk reaching the disk.
    written = copied <= entries_[index].size && std::fwrite(chunk.data(), 1, static_cast<size_t>(count), out.get()) ==
                                                    static_cast<size_t>(count);
  }
  // Closing checks the CRC once the whole entry was read.
  const int closed = unzCloseCurrentFile(zip);
  // fclose flushes the last buffered bytes and can fail, on a full disk for example, so its result
  // counts. release() keeps the deleter from closing the file a second time.
  const bool saved = out && std::fclose(out.release()) == 0;
  // A count of 0 is a proper end and a negative one a read error. An empty entry ends at once with
  // copied 0 and succeeds. On false a partial file may remain, which extractAll removes with the
  // staging folder.
  return written && saved && count == 0 && closed == UNZ_OK && copied == entries_[index].size;
}

ZipReader::ExtractResult ZipReader::extractAll(const std::string& root, const std::vector<std::string>& commitLast,
                                               uint64_t maxUnpackedBytes) {
  ExtractResult result;
  uint64_t total = 0;
  for (const Entry& entry : entries_) {
    total += entry.size;
    if (total > maxUnpackedBytes) {
      logWarning("zip refused: its entries would unpack past %llu bytes", static_cast<unsigned long long>(maxUnpackedBytes));
      result.tooLarge = true;
      return result;
    }
  }
  const std::string rootDir = root.empty() || root.back() == '/' ? root : root + "/";
  const std::string staging = rootDir + kStagingFolder;
  std::error_code ignored;
  // Leftovers of an interrupted run must not mix with this one.
  fs::remove_all(staging, ignored);

  std::vector<std::string> staged;
  for (size_t index = 0; index < entries_.size(); ++index) {
    const Entry& entry = entries_[index];
    const auto target = FileUtils::containedPath(rootDir, entry.name);
    // An entry named under the staging folder would be deleted by the cleanup at the end. Refused
    // entries are listed and skipped, and do not keep the result from being complete.
    if (!target || entry.isSymlink || entry.name.rfind(kStagingFolder, 0) == 0) {
      logWarning("zip entry refused: %s", entry.name.c_str());
      result.refused.push_back(entry.name);
      continue;
    }
    // This relies on the contained path starting with rootDir, which is why rootDir was given its
    // closing slash.
    const std::string relative = target->substr(rootDir.size());
    if (entry.isDirectory) {
      fs::create_directories(rootDir + relative, ignored);
      continue;
    }
    if (!copyEntry(index, staging + relative)) {
      // The loop goes on after a damaged entry, so that the result names every one of them.
      result.unreadable.push_back(entry.name);
      continue;
    }
    staged.push_back(relative);
  }
  if (!result.unreadable.empty()) {
    fs::remove_all(staging, ignored);
    return result;
  }
  // Names in commitLast go to the back and both groups keep archive order: a, index, b with index
  // in commitLast becomes a, b, index.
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
      logWarning("zip entry not moved into place: %s", relative.c_str());
      result.unreadable.push_back(relative);
    }
  }
  fs::remove_all(staging, ignored);
  result.complete = result.unreadable.empty();
  return result;
}

}  // namespace engine
