// Resource packages: zip files whose entry names are paths under "resource/".
#pragma once

#include <string>
#include <vector>

namespace archive {

struct Entry {
  std::string name;
  std::string bytes;
};

// The files of root (paths relative to root) as entries; false when one cannot be read.
bool readEntries(const std::string& root, const std::vector<std::string>& files, std::vector<Entry>& entries);
// Writes the zip with directory entries first, so an unpacker can create folders before files.
bool writeZip(const std::string& zipPath, const std::vector<Entry>& entries);

}  // namespace archive
