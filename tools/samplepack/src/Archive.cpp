/*
 * Packs files into a zip in two steps: readEntries loads them into memory through packtree, and
 * writeZip derives the folders from their names and stores folders and files with minizip. Both
 * kinds of entry go through addEntry, one open, write and close round on the zip handle.
 */
#include "Archive.h"

#include <zip.h>

#include <set>

#include "PackTree.h"

namespace archive {

namespace {

// The pack is written on every build and its song audio runs to megabytes: speed over size.
constexpr int kCompression = Z_BEST_SPEED;

bool addEntry(zipFile zip, const std::string& name, const std::string& bytes) {
  zip_fileinfo info{};
  // A fixed date keeps the packages byte-for-byte the same from one build to the next.
  info.tmz_date.tm_year = 2026;
  // The month stays 0 from the zeroed struct, which minizip counts as January.
  info.tmz_date.tm_mday = 1;
  if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, kCompression) !=
      ZIP_OK) {
    return false;
  }
  const bool written = bytes.empty() || zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
  return zipCloseFileInZip(zip) == ZIP_OK && written;
}

std::set<std::string> directoriesOf(const std::vector<Entry>& entries) {
  std::set<std::string> directories;
  for (const Entry& entry : entries) {
    const std::string& file = entry.name;
    // "resource/image/a.png" gives "resource/" and "resource/image/". The slash is kept because it
    // marks a zip entry as a folder; the set drops duplicates and sorts parents before children.
    for (size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1)) {
      directories.insert(file.substr(0, slash + 1));
    }
  }
  return directories;
}

}  // namespace

bool readEntries(const std::string& root, const std::vector<std::string>& files, std::vector<Entry>& entries) {
  for (const std::string& file : files) {
    bool read = false;
    // Appended before the check, so after a failure the list also holds the unreadable file's
    // entry.
    entries.push_back({file, packtree::readFile(root + "/" + file, &read)});
    if (!read) return false;
  }
  return true;
}

bool writeZip(const std::string& zipPath, const std::vector<Entry>& entries) {
  zipFile zip = zipOpen(zipPath.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  // After the first failure ok skips the remaining entries, but the zip is still closed.
  for (const std::string& directory : directoriesOf(entries)) ok = ok && addEntry(zip, directory, "");
  for (const Entry& entry : entries) ok = ok && addEntry(zip, entry.name, entry.bytes);
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace archive
