/*
 * Lays the built pack over the writable folder the base fixture has filled, linking its entries
 * instead of copying them, and sends file lookups to the pack's assets. The search paths are saved
 * on construction and put back on destruction.
 */
#include "PackStoryFixture.h"

#include <filesystem>

#include "core/GameConfig.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "support/LocalGameServer.h"

namespace fs = std::filesystem;

PackStoryFixture::PackStoryFixture() : previousSearchPaths_(engine::FileUtils::getInstance().getSearchPaths()) {}

PackStoryFixture::~PackStoryFixture() {
  if (server) server->stop();
  GameConfig::reset();
  engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
}

void PackStoryFixture::SetUp() {
  pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "no sample pack built";
  const fs::path resource = writable.path() + "resource";
  fs::create_directories(resource);
  for (const auto& entry : fs::directory_iterator(pack + "/resource")) {
    const std::string name = entry.path().filename().string();
    // The fixture's own small models and pictures give way to the pack's.
    if (fs::exists(resource / name)) fs::remove_all(resource / name);
    // Checked after the removal above, so the story folder is absent, not left with older content.
    if (name == "story" && withoutStoryVoices) continue;
    fs::create_symlink(entry.path(), resource / name);
  }
  engine::FileUtils::getInstance().setSearchPaths({pack + "/assets"});
  // The base constructor primed small tables of its own; without this they would still answer in
  // place of the pack's.
  DataMaster::getInstance()->clearCache();
}

bool PackStoryFixture::serveSamplePack() {
  server = startLocalGameServer(pack, records.path() + "devserver.sqlite");
  return server != nullptr;
}

void PackStoryFixture::openMainStage(int story, int stage) {
  DataUser* user = DataUser::getInstance();
  user->userMainStoryStatus_insert({{"ID", stage}, {"STORY_ID", story}, {"STAGE_ID", stage}, {"STATUS", 1},
                                    {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}});
}
