// Feeds arbitrary bytes to the zip reader as a downloaded package and unpacks what opens,
// checking that nothing lands outside the root.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ZipReader.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto zip = engine::ZipReader::openBuffer(std::vector<uint8_t>(data, data + size));
  if (!zip) return 0;
  static const std::string top = [] {
    std::string pattern = (fs::temp_directory_path() / "vivlune-fuzz-XXXXXX").string();
    return std::string(mkdtemp(pattern.data())) + "/";
  }();
  const std::string root = top + "resource/";
  fs::create_directories(root);
  zip->extractAll(root, {"version.json"});
  for (const auto& entry : fs::directory_iterator(top)) {
    if (entry.path().filename() != "resource") std::abort();
  }
  fs::remove_all(root);
  return 0;
}
