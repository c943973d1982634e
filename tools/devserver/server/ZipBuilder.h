// Writes zip archives: the server's stand-in packages and the damaged or hostile archives it
// serves on request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class ZipBuilder {
 public:
  // A regular file; a name ending in "/" is a directory entry.
  ZipBuilder& add(const std::string& name, const std::string& content);
  // An entry whose mode marks it as a symbolic link to target.
  ZipBuilder& addSymlink(const std::string& name, const std::string& target);
  // size zero bytes, compressed as they are written (a zip bomb without the memory).
  ZipBuilder& addZeros(const std::string& name, uint64_t size);
  // Stored as it is, with a directory record that states claimedSize (a lying archive).
  ZipBuilder& addClaiming(const std::string& name, const std::string& content, uint64_t claimedSize);
  std::vector<uint8_t> build() const;

 private:
  struct Item {
    std::string name;
    std::string content;
    bool symlink = false;
    uint64_t zeros = 0;
    std::optional<uint64_t> claimedSize;
  };
  std::vector<Item> items_;
};

}  // namespace devserver
