/*
 * Finds, reads, writes and moves files through POSIX calls and std::filesystem, behind one shared
 * instance that holds the writable path and the search paths. Relative names are resolved against
 * the search paths in order, and containedPath keeps the joined name lexically under its root. The
 * content readers all go through readFile, which opens the file once and checks its type on the
 * open descriptor. Failures come back as false, an empty value or -1.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Clock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') {
    path += '/';
  }
  return path;
}

// The first variable that is set wins. With none of them set, the path is relative to the working
// directory.
std::string defaultWritablePath() {
  if (const char* dir = std::getenv("VIVLUNE_DATA_DIR")) {
    return dir;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
    return std::string(xdg) + "/vivlune";
  }
  if (const char* home = std::getenv("HOME")) {
    return std::string(home) + "/.local/share/vivlune";
  }
  return "vivlune-data";
}

// Reads at the size the file has when opened, straight into content. Non-blocking, so that
// a pipe put in a file's place is refused instead of waited on.
bool readRegularFile(const std::string& path, std::string& content) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  struct stat info {};
  // fstat asks about the descriptor, so the type and size belong to the very file that is read,
  // even if the path is replaced meanwhile.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  size_t done = 0;
  if (ok) {
    // Only growth is filled before the read overwrites it.
    content.resize(static_cast<size_t>(info.st_size));
    while (done < content.size()) {
      const ssize_t got = read(fd, content.data() + done, content.size() - done);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      // Reading 0 bytes means the file shrank after it was measured, which is no failure: at a
      // size of 100 with 60 bytes left, content ends up 60 bytes long. Bytes added after the
      // measurement are not read.
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      done += static_cast<size_t>(got);
    }
  }
  close(fd);
  content.resize(done);
  return ok;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils() { setWritablePath(defaultWritablePath()); }

void FileUtils::setWritablePath(const std::string& path) {
  writablePath_ = withSlash(path);
  createDirectory(writablePath_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const std::string& path : paths) {
    searchPaths_.push_back(withSlash(path));
  }
}

// The first search path that holds a regular file of this name wins, so earlier paths override
// later ones. An empty result means not found.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) {
    return {};
  }
  if (filename.front() == '/') {
    return isFileExist(filename) ? filename : std::string();
  }
  for (const std::string& root : searchPaths_) {
    const auto candidate = containedPath(root, filename);
    if (candidate && isFileExist(*candidate)) {
      return *candidate;
    }
  }
  return {};
}

// stat follows symbolic links, so a link to a regular file counts, while a directory does not.
bool FileUtils::isFileExist(const std::string& path) const {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileUtils::FileStamp> FileUtils::getFileStamp(const std::string& path) const {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  // The time is in nanoseconds: 2 s and 5 ns become 2000000005. The inode can tell a replaced file
  // apart even when size and time are equal.
  return FileStamp{static_cast<int64_t>(info.st_size),
                   static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                   static_cast<uint64_t>(info.st_ino)};
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Unlike getFileStamp, this does not ask for a regular file, so a directory also gives a size.
int64_t FileUtils::getFileSize(const std::string& path) const {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return -1;
  }
  return static_cast<int64_t>(info.st_size);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
  std::string content;
  if (!readFile(filename, content)) {
    return std::nullopt;
  }
  return content;
}

bool FileUtils::readFile(const std::string& filename, std::string& content) const {
  // An absolute path is checked by the open itself: one system call fewer per file.
  const std::string path = !filename.empty() && filename.front() == '/' ? filename : fullPathForFilename(filename);
  if (path.empty() || !readRegularFile(path, content)) {
    // A failed read can leave old or partial bytes in content, so it is emptied before the caller
    // sees it.
    content.clear();
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const {
  const auto text = getStringFromFile(filename);
  if (!text) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(text->begin(), text->end());
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& content) const {
  // The temporary file lies beside the target because rename cannot cross file systems. The
  // process id keeps two processes writing the same path apart.
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    return false;
  }
  // The data is flushed to the kernel and then to the disk before the rename, so that a crash does
  // not leave the final name on content that was never stored.
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                       std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  // Closing is a statement of its own, so it also happens after a failed write, and an error it
  // reports counts as a failure.
  const bool closed = std::fclose(file) == 0;
  // Until the rename succeeds the old file is untouched; on failure only the temporary file is
  // removed.
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool FileUtils::removeFile(const std::string& path) const { return std::remove(path.c_str()) == 0; }

// An existing file at the target is replaced, and a move to another file system fails.
bool FileUtils::moveFile(const std::string& from, const std::string& to) const {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Renames the file to a time-stamped name beside it and returns that name, or nullopt if it is
// missing or cannot be moved. symlink_status does not follow links, so a dangling link counts as
// present.
std::optional<std::string> FileUtils::setAside(const std::string& path, const std::vector<std::string>& sideSuffixes) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) return std::nullopt;
  const std::tm local = Clock::localTime(Clock::now());
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string kept = path + ".broken-" + stamp;
  // Two in the same second keep both.
  for (int again = 2; fs::exists(fs::symlink_status(kept, error)); ++again) {
    kept = path + ".broken-" + stamp + "-" + std::to_string(again);
  }
  fs::rename(path, kept, error);
  if (error) return std::nullopt;
  // Side files follow only after the main file has moved, and keep their suffix behind the new
  // name. One that cannot be moved does not change the result.
  for (const std::string& suffix : sideSuffixes) {
    if (fs::exists(fs::symlink_status(path + suffix, error))) fs::rename(path + suffix, kept + suffix, error);
  }
  return kept;
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) {
    return false;
  }
  fs::path partial;
  for (const fs::path& part : fs::path(path)) {
    partial /= part;
    const std::string dir = partial.string();
    // The second check after a failed mkdir accepts a directory that someone else created in
    // between. A trailing slash yields an empty last part, which is skipped.
    if (!part.empty() && !isDirectoryExist(dir) && mkdir(dir.c_str(), 0775) != 0 && !isDirectoryExist(dir)) {
      return false;
    }
  }
  return true;
}

// A path that does not exist counts as success, since remove_all reports no error for it.
bool FileUtils::removeDirectory(const std::string& path) const {
  std::error_code error;
  fs::remove_all(path, error);
  return !error;
}

// Works on the text alone and does not resolve symbolic links. A zero byte is refused because
// system calls would cut the name there.
std::optional<std::string> FileUtils::containedPath(const std::string& root, const std::string& relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos ||
      relative.find('\\') != std::string::npos) {
    return std::nullopt;
  }
  const fs::path normal = fs::path(relative).lexically_normal();
  if (normal.empty() || normal.is_absolute()) {
    return std::nullopt;
  }
  // Normalizing leaves a ".." that climbs out at the front, so the first part is enough to check:
  // "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused, and "a/.." becomes
  // "." and is refused too.
  const std::string first = normal.begin()->string();
  if (first == ".." || first == ".") {
    return std::nullopt;
  }
  return withSlash(root) + normal.string();
}

// For "maps/one" and "two" this gives "maps/two". A file without a slash gives an empty root, so
// the result is the normalized name alone.
std::optional<std::string> FileUtils::besidePath(const std::string& file, const std::string& name) {
  const size_t slash = file.rfind('/');
  return containedPath(slash == std::string::npos ? std::string() : file.substr(0, slash + 1), name);
}

}  // namespace engine
