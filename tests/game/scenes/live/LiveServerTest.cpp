// The live screen end to end against the local game server: the result posts go out over
// real HTTP and a failed one waits on its alert until the retry carries the chain on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/GameConfig.h"
#include "data/user/DataUser.h"
#include "engine/MainThread.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"
#include "scenes/live/GameLiveScene.h"
#include "server/DevServer.h"
#include "support/LocalGameServer.h"
#include "support/LiveHarness.h"
#include "support/TempDir.h"

namespace {

// What the application installs: server events go to the running screen.
struct ForwardingScene : SceneLink {
  void eventFromView(const std::string& name) override {
    events.push_back(name);
    if (Base* base = Base::getRunningBase()) base->eventFromView(name, nullptr);
  }
  void showLoading() override {}
  void closeLoading(bool) override {}
  void showDownloading(bool) override {}
  void showAlertPopup(int kind, const std::string&, std::function<void()> retry) override {
    alerts.push_back(kind);
    retries.push_back(std::move(retry));
  }
  void showPopup(const FieldMap&) override {}
  void checkServerInfo() override {}
  void advanceResourceChain() override {}
  void checkAfterDownloadTask() override {}
  void runLater(float, std::function<void()> step) override { engine::MainThread::post(std::move(step)); }

  std::vector<std::string> events;
  std::vector<int> alerts;
  std::vector<std::function<void()>> retries;
};

struct StoreUser : UserLink {
  FieldMap userInfo() override { return row; }
  void storeUserId(const std::string& userId) override { row["USER_ID"] = userId; }
  int currentSceneId() override { return 20; }
  void clearMasterCaches() override {}
  FieldMap row{{"USER_ID", ""}, {"USER_NAME", "live"}, {"USER_RANK", "1"}};
};

const char* kChart = R"([{},
  {"BAR":0,"BEAT":36,"BUTTON1":"1"},
  {"BAR":1,"BEAT":0,"BUTTON3":"13"},
  {"BAR":1,"BEAT":12,"BUTTON5":"3","BUTTON7":"3"},
  {"BAR":1,"BEAT":24,"BUTTON1":"2"},
  {"BAR":1,"BEAT":36,"BUTTON1":"2"},
  {"BAR":1,"BEAT":37,"BUTTON1":""}
])";

class LiveServerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::adoptCurrentThread();
    server = startLocalGameServer(pack.path());
    ASSERT_TRUE(server);
    trustLocalGameServer(*server, dir.path());
    client = DataServer::getInstance();
    client->setSceneLink(&scene);
    client->setUserLink(&user);
    client->getServerUserId();
    ASSERT_TRUE(pumpUntil("onGetServerUserIdComplete"));
    client->requestToken();
    ASSERT_TRUE(pumpUntil("onGetRequestTokenComplere"));
    live.primeLive(kChart, 5.0);
  }

  void TearDown() override {
    drainLateCompletions();
    client->setSceneLink(nullptr);
    client->setUserLink(nullptr);
    server->stop();
    GameConfig::reset();
  }

  bool pumpUntil(const std::string& event) {
    return pumpMainThreadUntil(
        [&] { return std::find(scene.events.begin(), scene.events.end(), event) != scene.events.end(); });
  }

  bool onResultScreen() const { return Base::getRunningBase() && !dynamic_cast<GameLiveScene*>(Base::getRunningBase()); }

  // Frames, giving the server time while the live waits on a post.
  void runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      live.frame();
      if (live.hasSession() && live.session().liveState == LiveSession::kWait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }

  TempDir pack;
  WritableDirFixture dir;
  LiveHarness live{dir.path()};
  std::unique_ptr<devserver::DevServer> server;
  ForwardingScene scene;
  StoreUser user;
  DataServer* client = nullptr;
};

TEST_F(LiveServerTest, the_live_screen_plays_posts_its_score_and_shows_the_result_screen) {
  live.startScene();
  ASSERT_TRUE(live.hasSession());
  live.playPerfectly();
  runUntil([&] { return onResultScreen(); }, 60 * 30);
  ASSERT_TRUE(onResultScreen());
  EXPECT_NE(std::find(scene.events.begin(), scene.events.end(), "onPostScoreComplete"), scene.events.end());
  EXPECT_TRUE(scene.alerts.empty());
  EXPECT_TRUE(fieldOf(DataUser::getInstance()->liveResult, "isFullCombo").asBool());
}

TEST_F(LiveServerTest, a_failed_post_shows_the_alert_and_its_retry_goes_on_with_the_chain) {
  server->setFault("/api/v1/music/send/", {"500", 1, 0});
  live.startScene();
  live.playPerfectly();
  runUntil([&] { return !scene.alerts.empty(); }, 60 * 30);
  ASSERT_EQ(scene.alerts.size(), 1u);
  for (int i = 0; i < 60; ++i) live.frame();
  EXPECT_FALSE(onResultScreen());
  scene.retries.back()();
  runUntil([&] { return onResultScreen(); }, 60 * 10);
  EXPECT_TRUE(onResultScreen());
}

}  // namespace
