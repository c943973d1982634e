// Feeds arbitrary text as a database dump (a backup or a transfer comes back from the game
// server) to the store's restore, on a real database file. A restore is all or nothing; any
// crash or sanitizer report is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

DataUser& preparedStore() {
  static DataUser* user = [] {
    const std::string dir = "/tmp/fuzz_restore_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance().setWritablePath(dir);
    DataUser* store = DataUser::getInstance();
    store->prepareDatabase(true);
    return store;
  }();
  return *user;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  DataUser& user = preparedStore();
  user.sqliteRestoreAllData(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
