// Writes small zip archives in memory: the server's stand-in packages and the damaged or
// hostile archives it serves on request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

class ZipBuilder {
 public:
  // A regular file; a name ending in "/" is a directory entry.
  ZipBuilder& add(const std::string& name, const std::string& content);
  // An entry whose mode marks it as a symbolic link to target.
  ZipBuilder& addSymlink(const std::string& name, const std::string& target);
  std::vector<uint8_t> build() const;

 private:
  struct Item {
    std::string name;
    std::string content;
    bool symlink = false;
  };
  std::vector<Item> items_;
};

}  // namespace devserver
