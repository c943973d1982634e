// Opens the pack the build wrote as the game does: its "resource/" folder as the downloaded
// copy, its "assets/" folder as the packaged one. Skips when the pack is not built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/master/DataMaster.h"
#include "engine/FileUtils.h"

inline const std::string kPack = std::string(VL_BINARY_DIR) + "/pack/";

class FinishedTutorial : public MasterUserRows {
 public:
  bool isTutorialEnd() const override { return true; }
};

class PackFixture : public ::testing::Test {
 public:
  void SetUp() override {
    if (!std::filesystem::exists(kPack + "resource/json/master_chara.json")) GTEST_SKIP() << "the pack is not built";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    previousWritable_ = files.getWritablePath();
    previousSearch_ = files.getSearchPaths();
    // The pack's own "resource/" folder is laid out as the game's downloaded folder.
    files.setWritablePath(kPack);
    files.setSearchPaths({kPack + "resource/", kPack + "assets/"});
    master().clearCache();
    master().setUserRows(std::make_shared<FinishedTutorial>());
  }
  void TearDown() override {
    if (previousWritable_.empty()) return;
    master().clearCache();
    master().setUserRows(nullptr);
    engine::FileUtils::getInstance().setWritablePath(previousWritable_);
    engine::FileUtils::getInstance().setSearchPaths(previousSearch_);
  }
  static DataMaster& master() { return *DataMaster::getInstance(); }

 private:
  std::string previousWritable_;
  std::vector<std::string> previousSearch_;
};
