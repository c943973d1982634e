#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/FileUtils.h"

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

WritableDirFixture::WritableDirFixture() : previous_(engine::FileUtils::getInstance().getWritablePath()) {
  engine::FileUtils::getInstance().setWritablePath(dir_.path());
}

WritableDirFixture::~WritableDirFixture() { engine::FileUtils::getInstance().setWritablePath(previous_); }
