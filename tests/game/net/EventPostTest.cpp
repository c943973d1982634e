// Event point posts and the guest list against the local game server: the server adds what a
// live earned and answers the total, checks what it is sent, and offers its computer-made
// players as guests.
#include <filesystem>
#include <fstream>

#include "NetFixture.h"
#include "data/user/DataUser.h"

TEST_F(NetTest, score_and_team_score_posts_are_added_on_the_server_and_answered) {
  registerAndLogIn();
  client->postScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 30}, {"SCORE", 9000}});
  ASSERT_TRUE(waitForEvent("onPostScoreEventDataComplete"));
  scene.events.clear();
  afterALive();
  client->postScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 40}, {"SCORE", 8000}});
  ASSERT_TRUE(waitForEvent("onPostScoreEventDataComplete"));
  EXPECT_EQ(fieldOf(client->getScoreEventData(), "totaleventpoint").asInt(), 70);
  EXPECT_EQ(fieldOf(client->getScoreEventData(), "highscore").asInt(), 9000);

  client->postTeamScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 5}, {"SCORE", 100}, {"TEAM_ID", 2}});
  ASSERT_TRUE(waitForEvent("onPostTeamScoreEventDataComplete"));
  EXPECT_EQ(fieldOf(client->getTeamScoreEventData(), "totaleventpoint").asInt(), 5);
  EXPECT_EQ(fieldOf(client->getTeamScoreEventData(), "teamid").asInt(), 2);
  const auto ranking = server->eventRanking("scoreevent", 1);
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_EQ(ranking[0].at("total"), "70");
}

TEST_F(NetTest, the_server_refuses_points_no_live_can_earn) {
  registerAndLogIn();
  // Negative points on a score post, and more than a live earns, are not a live's.
  for (const int points : {-5, 5000000}) {
    scene.alerts.clear();
    client->postScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", points}, {"SCORE", 0}});
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
  }
  EXPECT_TRUE(server->eventRanking("scoreevent", 1).empty());
}

TEST_F(NetTest, exchange_and_level_up_posts_answer_their_status_codes) {
  registerAndLogIn();
  client->postExchangeEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 31}});
  ASSERT_TRUE(waitForEvent("onPostExchangeEventDataComplete"));
  EXPECT_EQ(fieldOf(client->getExchangeEventData(), "eventpoint").asInt(), 31);

  // Spending more than is held: refused whole (301), the balance answered as it was.
  scene.events.clear();
  client->postExchangeEventData({{"EVENT_ID", 1}, {"EVENT_POINT", -40}});
  ASSERT_TRUE(waitForEvent("onPostExchangeEventDataComplete301"));
  EXPECT_EQ(fieldOf(client->getExchangeEventData(), "eventpoint").asInt(), 31);
  scene.events.clear();
  client->postExchangeEventData({{"EVENT_ID", 1}, {"EVENT_POINT", -30}});
  ASSERT_TRUE(waitForEvent("onPostExchangeEventDataComplete300"));
  EXPECT_EQ(fieldOf(client->getExchangeEventData(), "eventpoint").asInt(), 1);

  // Refused by the switch: the server client's popup, nothing stored, only the refusal's event.
  scene.events.clear();
  fault("/api/v1/exchangeevent/point/", "refused");
  client->postExchangeEventData({{"EVENT_ID", 1}, {"EVENT_POINT", -1}});
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "message").asString(), "不正な操作です。\n(400)");
  EXPECT_TRUE(client->getExchangeEventData().empty());
  EXPECT_EQ(scene.events, std::vector<std::string>{"onPostExchangeEventDataComplete40x"});

  struct Case {
    const char* mode;
    const char* event;
  } cases[] = {{"capped", "onPostLevelUpEventDataComplete20x"}, {nullptr, "onPostLevelUpEventDataComplete"}};
  for (const Case& c : cases) {
    scene.events.clear();
    if (c.mode) fault("/api/v1/levelupevent/point/", c.mode);
    client->postLevelUpEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 12}});
    ASSERT_TRUE(waitForEvent(c.event)) << c.event;
  }
  EXPECT_EQ(fieldOf(client->getLevelUpEventData(), "eventpoint").asInt(), 12);
}

namespace {

// A pack whose exchange event books points to campaign 3, two a reward.
class CampaignPointTest : public NetTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pack.path() + "server");
    std::ofstream(pack.path() + "server/master_exchange_event_reward_personal.json")
        << R"([{"ID":1,"ITEM_TYPE":100,"ITEM_ID":3,"ITEM_NUM":2,"NUM_EXCHANGE_MAX":99}])";
    NetTest::SetUp();
  }
};

}  // namespace

// A campaign takes points only from an exchange of the pack that books it, at most what one
// spend of it books.
TEST_F(CampaignPointTest, a_campaign_takes_what_one_exchange_books) {
  registerAndLogIn();
  client->postCampaignData({{"CAMPAIGN_ID", 3}, {"CAMPAIGN_POINT", 2}});
  ASSERT_TRUE(waitForEvent("onPostCampaignDataComplete"));
  EXPECT_EQ(fieldOf(client->getCampaignData(), "campaignpoint").asInt(), 2);
  for (const auto& [campaign, points] : {std::pair{3, 2 * 9 + 1}, std::pair{4, 1}}) {
    scene.popups.clear();
    client->postCampaignData({{"CAMPAIGN_ID", campaign}, {"CAMPAIGN_POINT", points}});
    ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); })) << campaign;
    EXPECT_EQ(fieldOf(scene.popups[0], "message").asString(), "不正な操作です。\n(400)");
  }
}

TEST_F(NetTest, score_event_rankings_hold_the_player_among_hundreds_of_rivals_page_by_page) {
  registerAndLogIn();
  // Many lives have gone before this one.
  server->setEventStanding(fieldOf(user.row, "USER_ID").asString(), "scoreevent", 1, 2880, 850000, 0);
  client->postScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 120}, {"SCORE", 85000}});
  ASSERT_TRUE(waitForEvent("onPostScoreEventDataComplete"));
  client->getScoreEventSummary({{"EVENT_ID", 1}});
  ASSERT_TRUE(waitForEvent("onGetScoreEventSummaryComplete"));
  const FieldMap summary = client->getScoreEventSummaryData();
  EXPECT_EQ(fieldOf(summary, "totaleventpoint").asInt(), 3000);
  const int ownRank = fieldOf(summary, "pointranking").asInt();
  EXPECT_GT(ownRank, 1);
  EXPECT_GT(fieldOf(summary, "highscoreranking").asInt(), 0);
  EXPECT_GT(fieldOf(summary, "totalusereventpoint").asInt(), 3000);

  // The page holding the player's own rank holds the player's row, in rank order.
  const int offset = (ownRank - 1) / 20 * 20;
  client->getScoreEventPointRankingData({{"EVENT_ID", 1}, {"OFFSET", offset}, {"COUNT", 20}});
  ASSERT_TRUE(waitForEvent("onGetScoreEventPointRankingDataComplete"));
  const FieldMap header = client->getScoreEventPointRankingMetaData();
  const int total = fieldOf(header, "totalcount").asInt();
  EXPECT_GE(total, 300);
  EXPECT_EQ(fieldOf(header, "pointranking").asInt(), ownRank);
  const FieldMapList rows = client->getScoreEventPointRankings();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(fieldOf(rows.front(), "ranking").asInt(), offset + 1);
  bool own = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    own = own || fieldOf(rows[i], "userid").asString() == user.row["USER_ID"].asString();
    if (i > 0) {
      EXPECT_LE(fieldOf(rows[i], "totaleventpoint").asInt(), fieldOf(rows[i - 1], "totaleventpoint").asInt());
    }
  }
  EXPECT_TRUE(own);

  // A page past the end: no rows, the page size still in the header.
  scene.events.clear();
  client->getScoreEventHighScoreRankingData({{"EVENT_ID", 1}, {"OFFSET", total + 20}, {"COUNT", 20}});
  ASSERT_TRUE(waitForEvent("onGetScoreEventHighScoreRankingDataComplete"));
  EXPECT_TRUE(client->getScoreEventHighScoreRankings().empty());
  EXPECT_EQ(fieldOf(client->getScoreEventHighScoreRankingMetaData(), "count").asInt(), 20);
}

TEST_F(NetTest, a_team_score_summary_ranks_the_teams_and_the_player_inside_the_team) {
  registerAndLogIn();
  client->postTeamScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 0}, {"SCORE", 0}, {"TEAM_ID", 2}});
  ASSERT_TRUE(waitForEvent("onPostTeamScoreEventDataComplete"));
  // The first answer's event is gone before waiting for the second post's.
  scene.events.clear();
  server->setEventStanding(fieldOf(user.row, "USER_ID").asString(), "teamscoreevent", 1, 400, 700000, 2);
  client->postTeamScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 100}, {"SCORE", 70000}, {"TEAM_ID", 2}});
  ASSERT_TRUE(waitForEvent("onPostTeamScoreEventDataComplete"));
  client->getTeamScoreEventSummary({{"EVENT_ID", 1}});
  ASSERT_TRUE(waitForEvent("onGetTeamScoreEventSummaryComplete"));
  const FieldMap summary = client->getTeamScoreEventSummaryData();
  EXPECT_EQ(fieldOf(summary, "teamid").asInt(), 2);
  EXPECT_GT(fieldOf(summary, "teampointranking").asInt(), 0);
  EXPECT_GE(fieldOf(summary, "allpointranking").asInt(), fieldOf(summary, "teampointranking").asInt());
  client->getTeamScoreEventPointRankingData({{"EVENT_ID", 1}, {"OFFSET", 0}, {"COUNT", 20}, {"TEAM_ID", 2}});
  ASSERT_TRUE(waitForEvent("onGetTeamScoreEventPointRankingDataComplete"));
  for (const FieldMap& entry : client->getTeamScoreEventPointRankings()) EXPECT_EQ(fieldOf(entry, "teamid").asInt(), 2);
}

TEST_F(NetTest, the_guest_list_offers_computer_made_players_and_is_kept_between_lives) {
  registerAndLogIn();
  DataUser::getInstance()->isTutorialEnd = true;
  client->clearGuestList();
  client->getServerGuestList();
  ASSERT_TRUE(waitForEvent("onGetGuestListComplete"));
  const FieldMapList guests = client->getGuestList();
  ASSERT_GE(guests.size(), 3u);
  const FieldMap& first = guests.front();
  EXPECT_FALSE(fieldOf(first, "USER_NAME").asString().empty());
  EXPECT_EQ(fieldOf(first, "IS_FRIEND").asString(), "0");
  EXPECT_EQ(fieldOf(first, "LEADER_CHARA_TOTAL").asInt(),
            fieldOf(first, "LEADER_CHARA_VOCAL").asInt() + fieldOf(first, "LEADER_CHARA_PERFORM").asInt() +
                fieldOf(first, "LEADER_CHARA_VISUAL").asInt());
  EXPECT_GT(fieldOf(first, "USER_INFO_UPDATE_TIME_STAMP").asInt(), 0);

  // Kept: the second call answers at once without asking the server.
  const int asked = server->requestCount("/api/v1/friend/guest/");
  scene.events.clear();
  client->getServerGuestList();
  EXPECT_TRUE(hasEvent("onGetGuestListComplete"));
  EXPECT_EQ(server->requestCount("/api/v1/friend/guest/"), asked);

  // Before the tutorial ends only the first guest is offered.
  DataUser::getInstance()->isTutorialEnd = false;
  client->clearGuestList();
  scene.events.clear();
  client->getServerGuestList();
  ASSERT_TRUE(waitForEvent("onGetGuestListComplete"));
  EXPECT_EQ(client->getGuestList().size(), 1u);
  client->clearGuestList();
}
