// The server client against the local game server, in-process on a free loopback port, with
// a recording screen and an in-memory player in place of the running scene and DataUser.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"
#include "server/DevServer.h"
#include "support/LocalGameServer.h"
#include "support/TempDir.h"

struct Alert {
  int kind;
  std::string detail;
  std::function<void()> retry;
};

class RecordingScene : public SceneLink {
 public:
  void eventFromView(const std::string& name) override { events.push_back(name); }
  void normalRankingEvent(const std::string& name) override { songRankingPages.push_back(name); }
  void showLoading() override { ++loadingShown; }
  void closeLoading(bool quietly) override {
    ++loadingClosed;
    if (quietly) ++closedQuietly;
  }
  void showDownloading(bool withIntroduction) override { downloading.push_back(withIntroduction); }
  void showAlertPopup(int kind, const std::string& detail, std::function<void()> retry) override {
    alerts.push_back({kind, detail, std::move(retry)});
  }
  void showStorageFullPopup(std::function<void()> retry) override { storageFullRetries.push_back(std::move(retry)); }
  void showPopup(const FieldMap& params) override { popups.push_back(params); }
  void showUserPinCodePop() override { ++pinPopups; }
  void checkServerInfo() override { ++serverInfoChecks; }
  void advanceResourceChain() override { ++chainSteps; }
  void checkAfterDownloadTask() override { ++afterDownloadTasks; }
  void runLater(float seconds, std::function<void()> step) override {
    delays.push_back(seconds);
    engine::MainThread::post(std::move(step));
  }

  std::vector<std::string> events;
  std::vector<std::string> songRankingPages;
  std::vector<Alert> alerts;
  std::vector<std::function<void()>> storageFullRetries;
  std::vector<FieldMap> popups;
  std::vector<bool> downloading;
  std::vector<float> delays;
  int loadingShown = 0, loadingClosed = 0, closedQuietly = 0;
  int serverInfoChecks = 0, chainSteps = 0, afterDownloadTasks = 0, pinPopups = 0;
};

class MemoryUser : public UserLink {
 public:
  FieldMap userInfo() override { return row; }
  void storeUserId(const std::string& userId) override { row["USER_ID"] = userId; }
  void storeInfoText(const std::string& column, const std::string& text) override { row[column] = text; }
  int currentSceneId() override { return sceneId; }
  void clearMasterCaches() override { ++cacheClears; }

  FieldMap row{{"USER_ID", ""}, {"USER_NAME", "みく \"q\"\\"}, {"USER_RANK", "7"}};
  int sceneId = 0;
  int cacheClears = 0;
};

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::adoptCurrentThread();
    server = startLocalGameServer(pack.path());
    ASSERT_TRUE(server);
    trustLocalGameServer(*server, writable.path());
    client = DataServer::getInstance();
    client->setSceneLink(&scene);
    client->setUserLink(&user);
  }

  void TearDown() override {
    drainLateCompletions();
    client->setSceneLink(nullptr);
    client->setUserLink(nullptr);
    server->stop();
    GameConfig::reset();
    engine::Clock::reset();
  }

  // Drains the main-thread queue until done() holds; false on time-out.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    return pumpMainThreadUntil(done, limit);
  }

  bool hasEvent(const std::string& name) const {
    return std::find(scene.events.begin(), scene.events.end(), name) != scene.events.end();
  }
  bool waitForEvent(const std::string& name) {
    return pumpUntil([&] { return hasEvent(name); });
  }
  bool waitForAlert() {
    return pumpUntil([&] { return !scene.alerts.empty(); });
  }

  // Registers and fetches a token, as the home screen does on a first start. The device
  // secret the player was given is remembered, so that the device may become that player again.
  void registerAndLogIn() {
    client->getServerUserId();
    ASSERT_TRUE(waitForEvent("onGetServerUserIdComplete"));
    client->requestToken();
    ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
    scene.events.clear();
    deviceSecrets[fieldOf(user.row, "USER_ID").asString()] = AppData::getString("deviceSecret");
  }

  // The device holds a registered player's data again, with its device secret.
  void holdPlayer(const std::string& id) {
    user.row["USER_ID"] = id;
    AppData::setString("deviceSecret", deviceSecrets[id]);
  }

  // The server takes a player's lives no faster than a live lasts: the clock moves on by more
  // than any song of the pack lasts.
  static void afterALive() {
    constexpr double kLongerThanAnySong = 600;
    if (!engine::Clock::isFixed()) engine::Clock::fix(engine::Clock::nowPrecise());
    engine::Clock::advance(kLongerThanAnySong);
  }

  void fault(const std::string& path, const std::string& mode, int count = 1, int delayMs = 0) {
    server->setFault(path, {mode, count, delayMs});
  }

  TempDir pack;
  WritableDirFixture writable;
  std::unique_ptr<devserver::DevServer> server;
  RecordingScene scene;
  MemoryUser user;
  DataServer* client = nullptr;
  std::map<std::string, std::string> deviceSecrets;
};
