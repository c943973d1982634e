#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "data/user/UserDb.h"
#include "engine/FileUtils.h"
#include "engine/KeyStore.h"

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vivlune-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {

// In-process tests seal credentials with a key file of their own, never the desktop's key store.
void useTestKeyFile() {
  static TempDir keys;
  const std::string keyFile = keys.path() + "credentials.key";
  engine::KeyStore& store = engine::KeyStore::getInstance();
  if (store.settings().keyFile != keyFile) store.configure({"vivlune-test", keyFile, false});
}

}  // namespace

WritableDirFixture::WritableDirFixture() : previous_(engine::FileUtils::getInstance().getWritablePath()) {
  engine::FileUtils::getInstance().setWritablePath(dir_.path());
  useTestKeyFile();
}

// A commit still on its way would write into the folder as it goes.
WritableDirFixture::~WritableDirFixture() {
  userdb::waitForCommits();
  engine::FileUtils::getInstance().setWritablePath(previous_);
}
