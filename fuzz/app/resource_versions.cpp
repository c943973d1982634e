// Feeds arbitrary text as the "version.json" and the "tutorial.json" that resource packages
// bring, and reads the local resource and tutorial versions from them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

const std::string& resourceFolder() {
  static const std::string folder = [] {
    const std::string dir = "/tmp/fuzz_versions_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir + "resource");
    engine::FileUtils::getInstance().setWritablePath(dir);
    return dir + "resource/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  for (const char* name : {"version.json", "tutorial.json"}) {
    std::ofstream(resourceFolder() + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)Manager::getLocalDownloadedResVersion();
  (void)Manager::getLocalDownloadedTutorialVersion();
  return 0;
}
