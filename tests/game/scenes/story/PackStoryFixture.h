// The story screens on the sample pack as built: the writable folder holds the pack's
// downloaded tree as a player has it after the first install (its folders linked, read
// only), the packaged files are the pack's assets, and the player has read the tutorial.
// With withoutStoryVoices the story packages are not there yet: the game fetches them.
#pragma once

#include <memory>
#include <string>

#include "StoryFixture.h"

namespace devserver {
class DevServer;
}

class PackStoryFixture : public StoryFixture {
 protected:
  PackStoryFixture();
  ~PackStoryFixture() override;
  void SetUp() override;

  // Serves the pack from the local game server; false when it cannot start.
  bool serveSamplePack();
  // Opens main stages as the song select does once their lives are played.
  static void openMainStage(int story, int stage);

  bool withoutStoryVoices = false;
  std::string pack;
  std::unique_ptr<devserver::DevServer> server;
  TempDir records;

 private:
  std::vector<std::string> previousSearchPaths_;
};
