// Requests whose answer is lost on its way back, against the local game server: the server
// keeps what the first sending changed, the player taps the error popup's retry, and the retry,
// carrying the first sending's id, is answered as the first was and applied no second time.
#include "NetFixture.h"

namespace {

class RetriedRequests : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    registerAndLogIn();
  }

  // Sends with the answer lost (what it changed is kept), then taps the popup's retry and waits
  // for the event the retry's answer brings.
  void loseAnswerThenRetry(const std::string& path, const std::function<void()>& send, const std::string& event) {
    fault(path, "lose");
    scene.events.clear();
    scene.alerts.clear();
    send();
    ASSERT_TRUE(waitForAlert()) << path;
    EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport) << path;
    scene.alerts[0].retry();
    ASSERT_TRUE(waitForEvent(event)) << path;
    EXPECT_EQ(scene.alerts.size(), 1u) << path << ": the retry's answer is the first one's";
  }

  long long total(const std::string& kind) {
    const auto ranking = server->eventRanking(kind, 1);
    return ranking.empty() ? 0 : std::stoll(ranking.front().at("total"));
  }
};

}  // namespace

TEST_F(RetriedRequests, event_points_whose_answer_was_lost_count_once) {
  client->postExchangeEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 60}});
  ASSERT_TRUE(waitForEvent("onPostExchangeEventDataComplete"));
  struct Case {
    const char* path;
    std::function<void()> send;
    const char* event;
    const char* kind;
    long long expected;
    std::function<int()> answered;
  } cases[] = {
      {"/api/v1/exchangeevent/point/", [&] { client->postExchangeEventData({{"EVENT_ID", 1}, {"EVENT_POINT", -30}}); },
       "onPostExchangeEventDataComplete300", "exchangeevent", 30,
       [&] { return fieldOf(client->getExchangeEventData(), "eventpoint").asInt(); }},
      {"/api/v1/levelupevent/point/", [&] { client->postLevelUpEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 30}}); },
       "onPostLevelUpEventDataComplete", "levelupevent", 30,
       [&] { return fieldOf(client->getLevelUpEventData(), "eventpoint").asInt(); }},
      {"/api/v1/scoreevent/score/",
       [&] { client->postScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 30}, {"SCORE", 9000}}); },
       "onPostScoreEventDataComplete", "scoreevent", 30,
       [&] { return fieldOf(client->getScoreEventData(), "totaleventpoint").asInt(); }},
      {"/api/v1/teamscoreevent/score/",
       [&] { client->postTeamScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 5}, {"SCORE", 100}, {"TEAM_ID", 0}}); },
       "onPostTeamScoreEventDataComplete", "teamscoreevent", 5,
       [&] { return fieldOf(client->getTeamScoreEventData(), "totaleventpoint").asInt(); }},
  };
  for (const Case& c : cases) {
    afterALive();
    ASSERT_NO_FATAL_FAILURE(loseAnswerThenRetry(c.path, c.send, c.event));
    EXPECT_EQ(total(c.kind), c.expected) << c.path;
    EXPECT_EQ(c.answered(), c.expected) << c.path;
  }
}

// The token renewal's re-send is a retry too: a request applied, its answer lost, then refused
// for its token on the retry, is re-sent after the renewal with its first id.
TEST_F(RetriedRequests, a_resend_after_a_token_renewal_is_applied_once) {
  fault("/api/v1/levelupevent/point/", "lose");
  client->postLevelUpEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 30}});
  ASSERT_TRUE(waitForAlert());
  fault("/api/v1/levelupevent/point/", "ng_token");
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onPostLevelUpEventDataComplete"));
  EXPECT_TRUE(hasEvent("onGetRequestTokenComplere"));
  EXPECT_EQ(total("levelupevent"), 30);
  EXPECT_EQ(fieldOf(client->getLevelUpEventData(), "eventpoint").asInt(), 30);

  // A request sent anew is a new one.
  scene.events.clear();
  afterALive();
  client->postLevelUpEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 30}});
  ASSERT_TRUE(waitForEvent("onPostLevelUpEventDataComplete"));
  EXPECT_EQ(total("levelupevent"), 60);
}

TEST_F(RetriedRequests, a_score_or_a_report_whose_answer_was_lost_is_kept_once) {
  ASSERT_NO_FATAL_FAILURE(loseAnswerThenRetry(
      "/api/v1/music/send/",
      [&] { client->postScore({{"EVENT_ID", 0}, {"MUSIC_ID", 1}, {"DIFFICULTY", 1}, {"HIGHSCORE", 5000}, {"CLEAR_COUNT", 1}}); },
      "onPostScoreComplete"));
  EXPECT_EQ(server->scores().size(), 1u);

  const std::string reporter = fieldOf(user.row, "USER_ID").asString();
  user.row["USER_ID"] = "";
  registerAndLogIn();
  const std::string other = fieldOf(user.row, "USER_ID").asString();
  ASSERT_NO_FATAL_FAILURE(loseAnswerThenRetry("/api/v1/user/violataion/",
                                              [&] { client->postViolationReport(reporter, 100, 1, 0); },
                                              "onPostViolationReportComplete"));
  EXPECT_EQ(server->reports().size(), 1u);
  EXPECT_EQ(server->reports()[0].at("reporter"), other);
}

// A friend action applied once: its retry does not meet the state its first sending made (a
// computer-made player takes a request at once).
TEST_F(RetriedRequests, a_friend_action_whose_answer_was_lost_is_done_once) {
  const std::string computer = "900000000004";
  const struct {
    const char* path;
    std::function<void()> send;
    const char* event;
    int status;
  } cases[] = {
      {"/api/v1/friend/request/", [&] { client->postFriendRequest(computer); }, "onPostFriendRequestComplete", 2},
      {"/api/v1/friend/remove/", [&] { client->postFriendRemove(computer); }, "onpostFriendRemoveComplete", 0},
  };
  for (const auto& c : cases) {
    scene.popups.clear();
    ASSERT_NO_FATAL_FAILURE(loseAnswerThenRetry(c.path, c.send, c.event));
    EXPECT_TRUE(scene.popups.empty()) << c.path << ": no refusal";
    EXPECT_EQ(server->friendshipStatus(fieldOf(user.row, "USER_ID").asString(), computer), c.status);
  }
}
