// Files of the pack under one output directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packtree {

// Writes the bytes, creating missing directories; false on any failure.
bool writeFile(const std::string& path, const std::string& bytes);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::string readFile(const std::string& path, bool* ok = nullptr);
bool makeDirectories(const std::string& path);
// Every regular file under root/prefix, as paths relative to root, sorted.
std::vector<std::string> filesUnder(const std::string& root, const std::string& prefix);
// The file names in a directory (no sub-directories), sorted.
std::vector<std::string> namesIn(const std::string& dir);

}  // namespace packtree
