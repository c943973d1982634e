/*
 * Reads, writes and lists files with std::filesystem and streams. Both writers end in the string
 * version, which creates the parent folders first. The listings are sorted because the file system
 * promises no order, so the same tree gives the same list.
 */
#include "PackTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace packtree {

bool makeDirectories(const std::string& path) {
  std::error_code error;
  // The return value is also false for a directory that already exists, so only the error code
  // tells a failure.
  fs::create_directories(path, error);
  return !error;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  if (!makeDirectories(fs::path(path).parent_path().string())) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string readFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file counts as read: inserting nothing sets the fail bit on text, not on in.
  if (ok) *ok = static_cast<bool>(in) || in.eof();
  return text.str();
}

std::vector<std::string> filesUnder(const std::string& root, const std::string& prefix) {
  std::vector<std::string> files;
  const fs::path base = fs::path(root) / prefix;
  std::error_code error;
  // prefix may name a single file, which is returned as given; a missing path gives an empty list.
  if (fs::is_regular_file(base, error)) return {prefix};
  if (!fs::is_directory(base, error)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(base)) {
    // generic_string gives forward slashes, the separator that the zip's folder search looks for.
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace packtree
