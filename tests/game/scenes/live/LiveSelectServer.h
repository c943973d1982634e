// The local game server for the live select's own tests, with the device's resources and
// tutorial package current: the select's server check passes, and the select builds itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "core/GameConfig.h"
#include "core/Manager.h"
#include "framework/Base.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "support/LocalGameServer.h"
#include "support/TempDir.h"

class LiveSelectServer {
 public:
  explicit LiveSelectServer(const std::string& writableDir) {
    server = startLocalGameServer(pack.path());
    if (!server) return;
    trustLocalGameServer(*server, writableDir);
    std::filesystem::create_directories(writableDir + "resource");
    std::ofstream(writableDir + "resource/version.json") << R"([{"version":1}])";
    std::ofstream(writableDir + "resource/tutorial.json") << R"([{"tutorial":"tutorial_1"}])";
    server->setResourceVersion(1);
    Manager::setTimeZone();
  }
  ~LiveSelectServer() {
    if (server) server->stop();
    GameConfig::reset();
  }
  LiveSelectServer(const LiveSelectServer&) = delete;
  LiveSelectServer& operator=(const LiveSelectServer&) = delete;

  // Goes to the live select and steps until its server check has passed and its song panel
  // stands; nullptr when it does not come.
  static GameLiveSelectScene* open(engine::headless::HeadlessBackend& backend) {
    const Base* before = Base::getRunningBase();
    Manager::gotoScene(10);
    GameLiveSelectScene* select = nullptr;
    const bool built = backend.stepUntilWithin(
        [&select, before] {
          select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
          return select && select != before && select->musicSelectPanel;
        },
        kLongestCheck);
    return built ? select : nullptr;
  }

  TempDir pack;
  std::unique_ptr<devserver::DevServer> server;

 private:
  // The check is a loopback round trip: a moment, or much longer on a loaded machine.
  static constexpr std::chrono::seconds kLongestCheck{120};
};
