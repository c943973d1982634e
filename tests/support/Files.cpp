#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ZipReader.h"

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> listTree(const std::string& dir) {
  namespace fs = std::filesystem;
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
    names.insert(fs::relative(entry.path(), dir).string());
  }
  return names;
}

bool unpackArchive(const std::string& zipPath, const std::string& dir) {
  const auto zip = engine::ZipReader::openFile(zipPath);
  return zip && zip->extractAll(dir).complete;
}
