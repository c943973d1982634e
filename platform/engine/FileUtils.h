// Files: the writable directory, search paths for packaged and downloaded assets,
// whole-file reads and atomic writes, and containment of paths that come from outside.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& getInstance();

  // Ends with '/'. Created on first use when missing.
  const std::string& getWritablePath() const { return writablePath_; }
  void setWritablePath(const std::string& path);

  // Directories (absolute or relative to the working directory) tried in order by
  // fullPathForFilename. Each stored with a trailing '/'.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // An existing absolute path is returned as it is; a relative one is looked up in the
  // search paths only; the empty string when nothing matches or the name escapes its root.
  std::string fullPathForFilename(const std::string& filename) const;

  // What tells one content of a file from another without reading it.
  struct FileStamp {
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t inode = 0;
    bool operator==(const FileStamp&) const = default;
  };

  bool isFileExist(const std::string& path) const;
  // nullopt when path is not a regular file.
  std::optional<FileStamp> getFileStamp(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;
  // -1 when missing.
  int64_t getFileSize(const std::string& path) const;
  // Resolved through fullPathForFilename; nullopt when missing or unreadable.
  std::optional<std::string> getStringFromFile(const std::string& filename) const;
  // The same into content, keeping its storage for the next read; false (content empty)
  // when missing or unreadable.
  bool readFile(const std::string& filename, std::string& content) const;
  std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& filename) const;

  // Writes a temporary file beside the target, flushes it and renames it over the target,
  // so a reader sees the old or the new content, never a part.
  bool writeFileAtomically(const std::string& path, const std::string& content) const;
  bool removeFile(const std::string& path) const;
  // Renames a file over another on the same file system: readers see the old or the new one.
  bool moveFile(const std::string& from, const std::string& to) const;
  // Moves a file that cannot be used out of the way, beside itself under a name with the local
  // time ("<path>.broken-YYYYMMDD-HHMMSS"), its side files (path + suffix) with it; the new
  // path, or nullopt when there was nothing to move or it could not be moved.
  static std::optional<std::string> setAside(const std::string& path, const std::vector<std::string>& sideSuffixes);
  // Creates every missing level with mode 0775.
  bool createDirectory(const std::string& path) const;
  // Removes the directory and everything under it.
  bool removeDirectory(const std::string& path) const;

  // Joins root and a relative path from outside input (server answers, archive entries,
  // scripts). Refuses absolute paths, NUL bytes and anything that leaves root after
  // normalisation. The result is root + normalised relative path.
  static std::optional<std::string> containedPath(const std::string& root, const std::string& relative);
  // A name that a file gives for another one beside it (a font's page picture, a sheet's
  // texture), kept inside the first file's folder as containedPath does.
  static std::optional<std::string> besidePath(const std::string& file, const std::string& name);

 private:
  FileUtils();
  std::string writablePath_;
  std::vector<std::string> searchPaths_;
};

}  // namespace engine
