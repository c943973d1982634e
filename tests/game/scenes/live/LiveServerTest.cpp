// The live screen end to end against the local game server: the result posts go out over
// real HTTP and a failed one waits on its alert until the retry carries the chain on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/GameConfig.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/MainThread.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"
#include "scenes/live/GameLiveScene.h"
#include "server/DevServer.h"
#include "support/LiveHarness.h"
#include "support/LocalGameServer.h"
#include "support/TempDir.h"

namespace {

// What the application installs: server events go to the running screen.
struct ForwardingScene : SceneLink {
  // Notes the event first and then passes it to the running screen. With no screen running, as may
  // be the case during the login in SetUp, the note alone is enough for pumpUntil.
  void eventFromView(const std::string& name) override {
    events.push_back(name);
    if (Base* base = Base::getRunningBase()) base->eventFromView(name, nullptr);
  }
  void showLoading() override {}
  void closeLoading(bool) override {}
  void showDownloading(bool) override {}
  // Keeps the retry instead of running it, so the chain stands still until a test calls it in
  // place of the player's tap.
  void showAlertPopup(int kind, const std::string&, std::function<void()> retry) override {
    alerts.push_back(kind);
    retries.push_back(std::move(retry));
  }
  void showStorageFullPopup(std::function<void()>) override {}
  void showPopup(const FieldMap&) override {}
  void checkServerInfo() override {}
  void advanceResourceChain() override {}
  void checkAfterDownloadTask() override {}
  // Drops the delay but still posts the step, so it runs from the main thread's queue and not
  // inside the caller.
  void runLater(float, std::function<void()> step) override { engine::MainThread::post(std::move(step)); }

  std::vector<std::string> events;
  std::vector<int> alerts;
  std::vector<std::function<void()>> retries;
};

// A player held in one row in memory. The id the server hands out is written into the row by
// storeUserId, and userInfo gives it back to the client from then on.
struct StoreUser : UserLink {
  FieldMap userInfo() override { return row; }
  void storeUserId(const std::string& userId) override { row["USER_ID"] = userId; }
  void storeInfoText(const std::string& column, const std::string& text) override { row[column] = text; }
  int currentSceneId() override { return 20; }
  void clearMasterCaches() override {}
  FieldMap row{{"USER_ID", ""}, {"USER_NAME", "live"}, {"USER_RANK", "1"}};
};

constexpr float kTempo = 120;
// At 120 BPM there are 24 ticks a second, so the first note, at BEAT 36, comes at 1.5 s.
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
  // The order matters: the thread is adopted before anything is posted to it, the chart is in the
  // pack before the server starts on it, and the links are set before the first request, whose
  // completion arrives through them.
  void SetUp() override {
    engine::MainThread::adoptCurrentThread();
    giveServerChart(pack.path(), LiveHarness::kMusicId, LiveHarness::kDifficulty, kTempo, kChart);
    server = startLocalGameServer(pack.path());
    ASSERT_TRUE(server);
    trustLocalGameServer(*server, dir.path());
    client = DataServer::getInstance();
    client->setSceneLink(&scene);
    client->setUserLink(&user);
    // The player's id is fetched and stored before the token is asked for; each request is waited
    // for, so the two do not overlap.
    client->getServerUserId();
    ASSERT_TRUE(pumpUntil("onGetServerUserIdComplete"));
    client->requestToken();
    ASSERT_TRUE(pumpUntil("onGetRequestTokenComplere"));
    live.primeLive(kChart, 5.0, kTempo);
  }

  void TearDown() override {
    // The client is a singleton and outlives the fixture, while scene and user are members of it.
    // Completions still under way are let through first and the links cut after that, so nothing
    // calls into a destroyed member.
    drainLateCompletions();
    client->setSceneLink(nullptr);
    client->setUserLink(nullptr);
    server->stop();
    GameConfig::reset();
  }

  // Searches all events since the fixture began, so a name that has already arrived is satisfied
  // at once. It suits a first arrival, not a repeated one.
  bool pumpUntil(const std::string& event) {
    return pumpMainThreadUntil(
        [&] { return std::find(scene.events.begin(), scene.events.end(), event) != scene.events.end(); });
  }

  // Decides by elimination: a screen is running and it is not the live.
  bool onResultScreen() const { return Base::getRunningBase() && !dynamic_cast<GameLiveScene*>(Base::getRunningBase()); }

  // Frames, giving the server time while the live waits on a post; it gives up only once both
  // the frames and a generous wall time have run out, so a loaded machine cannot fail it.
  void runUntil(const std::function<bool()>& done, int limit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int i = 0; !done() && (i < limit || std::chrono::steady_clock::now() < deadline); ++i) {
      live.frame();
      // Frames here are not tied to the clock, while the server answers in real time. The short
      // sleep applies only in kWait, so the song itself plays through at full speed.
      if (live.hasSession() && live.session().liveState == LiveSession::kWait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }

  // Members are built in this order and destroyed in reverse: live needs the path of dir, and the
  // pack folder has to outlast the server that reads from it.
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
  // Both posts are looked for by their completions, so reaching the result screen without them
  // would not pass.
  for (const char* completion : {"onPostScoreComplete", "onPostUserProfileComplete"}) {
    EXPECT_NE(std::find(scene.events.begin(), scene.events.end(), completion), scene.events.end()) << completion;
  }
  // No alert means that no post needed a retry.
  EXPECT_TRUE(scene.alerts.empty());
  EXPECT_TRUE(fieldOf(DataUser::getInstance()->liveResult, "isFullCombo").asBool());
}

TEST_F(LiveServerTest, a_failed_post_shows_the_alert_and_its_retry_goes_on_with_the_chain) {
  // Set after the login in SetUp, and for this path alone: the first score post is answered with a
  // 500 and the retried one goes through.
  server->setFault("/api/v1/music/send/", {"500", 1, 0});
  live.startScene();
  live.playPerfectly();
  runUntil([&] { return !scene.alerts.empty(); }, 60 * 30);
  ASSERT_EQ(scene.alerts.size(), 1u);
  // Sixty more frames show that the chain does not move on by itself while the alert is up.
  for (int i = 0; i < 60; ++i) live.frame();
  EXPECT_FALSE(onResultScreen());
  // Stands for the player's tap on the alert's retry.
  scene.retries.back()();
  runUntil([&] { return onResultScreen(); }, 60 * 10);
  EXPECT_TRUE(onResultScreen());
}

// A score-event live: the server adds the live's points and answers the total, the result map
// holds the totals before and after, the reward the rise passed is a present, and a completion
// that arrives a second time settles nothing again.
TEST_F(LiveServerTest, a_score_event_live_posts_its_points_and_settles_the_answer_once) {
  DataMaster* master = DataMaster::getInstance();
  // The last two fields link the song to the event tables below: ITEM_SCORE_EVENT to the row with
  // ID 5 and POINT_SCORE_EVENT to the row with ID 6.
  master->primeTable("master_title.json", R"([{}, {"ID":900,"LEVEL":2,"BPM":120,"MUSIC":"song_900","TYPE":1,"EXP":30,
      "TALK":2,"MISSION":7,"STAMINA":5,"REWARD":9,"TITLE":"test song","ITEM_SCORE_EVENT":5,"POINT_SCORE_EVENT":6}])");
  master->primeTable("master_score_event_gain_item_count.json", R"([{}, {"ID":5,"RANK_C":1,"RANK_B":2,"RANK_A":3,"RANK_S":4}])");
  // The same 25 points for each rank keep the outcome independent of the score. A rise from 0 to
  // 25 passes the reward at 20 and stays below the one at 90, hence the single present at the end.
  master->primeTable("master_score_event_gain_point.json", R"([{}, {"ID":6,"RANK_C":25,"RANK_B":25,"RANK_A":25,"RANK_S":25}])");
  master->primeTable("master_event_score.json", R"([{}, {"EVENT_ID":1,"SCORE_EVENT_ITEM_ID":3,"REWARD_PERSONAL_ID":1}])");
  master->primeTable("master_score_event_reward_personal.json",
                     R"([{}, {"ID":1,"POINT":20,"TITLE":"20pt報酬","MESSAGE":"","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100},
                             {"ID":1,"POINT":90,"TITLE":"90pt報酬","MESSAGE":"","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":500}])");
  DataUser* user = DataUser::getInstance();
  // Set before the scene starts, so that the live is settled as an event live.
  user->eventType = 1;
  user->eventId = 1;
  live.startScene();
  live.playPerfectly();
  runUntil([&] { return std::count(scene.events.begin(), scene.events.end(), "onPostScoreEventDataComplete") > 0; },
           60 * 30);
  ASSERT_TRUE(live.hasSession());
  // Delivers the same completion again by hand while the session still exists. Were it settled
  // twice, the totals or the number of presents would no longer agree with the server.
  live.session().eventFromView("onPostScoreEventDataComplete");
  runUntil([&] { return onResultScreen(); }, 60 * 30);
  ASSERT_TRUE(onResultScreen());
  // DataUser is shared with later tests, which would otherwise play inside the event.
  user->eventType = 0;
  user->eventId = 0;

  const auto ranking = server->eventRanking("scoreevent", 1);
  ASSERT_EQ(ranking.size(), 1u);
  // The expected total is read from the server's ranking and not worked out here, so the client's
  // figures are held against what the server counted.
  const int points = std::stoi(ranking[0].at("total"));
  EXPECT_GT(points, 0);
  const FieldMap& result = user->liveResult;
  EXPECT_TRUE(fieldOf(result, "toShowScoreEventGain").asBool());
  EXPECT_EQ(fieldOf(result, "startTotalEventPoint").asInt(), 0);
  EXPECT_EQ(fieldOf(result, "goalTotalEventPoint").asInt(), points);
  EXPECT_EQ(fieldOf(user->userScoreEventHistory_get(1), "TEMP_TOTAL_EVENT_POINT").asInt(), points);
  EXPECT_EQ(user->userPresent_get("SCORE_EVENT_PERSONAL", "1").size(), 1u);
  EXPECT_EQ(server->requestCount("/api/v1/scoreevent/score/"), 1);
}

// A PvP live's chain waits its 60 frames once: when the relations to the room's members come
// in, the next step of the chain follows on the next frame.
TEST_F(LiveServerTest, after_a_pvp_live_the_relations_answer_moves_the_chain_on_at_once) {
  DataMaster::getInstance()->primeTable("master_title_pvp.json", R"([{}, {"ID":900,"LEVEL":2,"BPM":120,
      "MUSIC":"song_900","TYPE":1,"EXP":30,"TALK":2,"MISSION":7,"STAMINA":5,"REWARD":9,"TITLE":"test song"}])");
  DataUser* user = DataUser::getInstance();
  // Live type 3 is the PvP live, which takes its song from master_title_pvp.json, so the same song
  // is primed there.
  user->liveType = 3;
  user->pvpRoomId = "00000";
  user->pvpRequestSpanLive = 1000;  // no progress posts while the song plays
  // Runs the session under the harness's own host, which notes posts and scene changes in
  // live.host; the answer of the room is therefore given by hand below.
  live.start();
  live.playPerfectly();
  runUntil([&] { return std::count(live.host.posts.begin(), live.host.posts.end(), "pvpRoomUpdate") > 0; }, 60 * 30);
  ASSERT_EQ(live.host.posts.back(), "pvpRoomUpdate");
  // One frame without an answer has to leave the chain waiting, otherwise the step after the
  // answer would prove nothing.
  live.frame();
  ASSERT_EQ(live.session().liveState, LiveSession::kWait) << "waiting for the room";

  live.session().eventFromView("onGetPvpRelationComplete");
  live.frame();
  // A single frame after the answer is enough to reach scene 30; a fresh wait of 60 frames would
  // still be running here.
  EXPECT_EQ(live.host.scene, 30) << "no second wait before the result screen";
  user->liveType = 0;
  user->pvpRoomId.clear();
}

}  // namespace
