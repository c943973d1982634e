// A song's rankings by clear count and by high score against the local game server: the
// player's best posts ranked among the computer-made players, page by page, delivered to the
// screen's song-ranking handler only.
#include "NetFixture.h"

namespace {

constexpr int kSong = 2;

FieldMap pageAt(int difficulty, int offset) {
  // OFFSET counts rows to skip, not pages: with COUNT at 20, offset 0 starts at rank 1 and offset
  // 20 starts at rank 21.
  return {{"EVENT_ID", 0}, {"MUSIC_ID", kSong}, {"DIFFICULTY", difficulty}, {"OFFSET", offset}, {"COUNT", 20}};
}

}  // namespace

class SongRankingTest : public NetTest {
 protected:
  // Finishes with an empty event list, so a test can later tell that a ranking request put nothing
  // on it. The ASSERT leaves only this helper when the post fails, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void postRecord(int difficulty, int highScore, int clearCount) {
    afterALive();
    client->postScore({{"EVENT_ID", 0}, {"MUSIC_ID", kSong}, {"DIFFICULTY", difficulty}, {"HIGHSCORE", highScore},
                       {"CLEAR_COUNT", clearCount}});
    ASSERT_TRUE(waitForEvent("onPostScoreComplete"));
    scene.events.clear();
  }
  // Called after the request has been sent: it drops earlier pages and relies on the new one
  // arriving while pumpUntil runs. The first announcement ends the wait, so a page of the other
  // ranking makes this false instead of being skipped.
  bool waitForPage(const std::string& name) {
    scene.songRankingPages.clear();
    return pumpUntil([&] { return !scene.songRankingPages.empty(); }) && scene.songRankingPages.back() == name;
  }
  std::string self() { return user.row["USER_ID"].asString(); }
};

TEST_F(SongRankingTest, the_players_best_posts_rank_among_computer_made_players_on_both_rankings) {
  registerAndLogIn();
  ASSERT_NO_FATAL_FAILURE(postRecord(1, 99000, 3));
  // The score falls from 99000 to 40000 while the clear count rises from 3 to 250. Each ranking
  // therefore takes its best from a different post, which the 99000 and 250 expected below depend
  // on.
  ASSERT_NO_FATAL_FAILURE(postRecord(1, 40000, 250));  // a worse score later keeps the best

  client->getNormalHighScoreRankingData(pageAt(1, 0));
  ASSERT_TRUE(waitForPage("onGetNormalHighScoreRankingDataComplete"));
  EXPECT_TRUE(scene.events.empty()) << "the page goes to the ranking handler, not the event bus";
  // Kept as a copy, because the request for difficulty 4 further down replaces the client's header
  // and its total is compared with this one.
  const FieldMap header = client->getNormalHighScoreRankingMetaData();
  EXPECT_GT(fieldOf(header, "totalcount").asInt(), 40) << "the computer-made players have records too";
  EXPECT_EQ(fieldOf(header, "count").asInt(), 20);
  EXPECT_EQ(fieldOf(header, "highscoreranking").asInt(), 1);
  const FieldMapList rows = client->getNormalHighScoreRankings();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(fieldOf(rows.front(), "userid").asString(), self());
  EXPECT_EQ(fieldOf(rows.front(), "highscore").asInt(), 99000);
  // Row 0 was checked above as the player's own. Ranks run without gaps, row 1 holding 2 and row
  // 19 holding 20, while neighbouring scores may be equal.
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(fieldOf(rows[i], "ranking").asInt(), static_cast<int>(i) + 1);
    EXPECT_LE(fieldOf(rows[i], "highscore").asInt(), fieldOf(rows[i - 1], "highscore").asInt());
    EXPECT_FALSE(fieldOf(rows[i], "username").asString().empty());
    EXPECT_GT(fieldOf(rows[i], "lcharaid").asInt(), 0);
  }

  client->getNormalClearCountRankingData(pageAt(1, 0));
  ASSERT_TRUE(waitForPage("onGetNormalClearCountRankingDataComplete"));
  EXPECT_EQ(fieldOf(client->getNormalClearCountRankingMetaData(), "clearcountranking").asInt(), 1);
  EXPECT_EQ(fieldOf(client->getNormalClearCountRankings().front(), "clearcount").asInt(), 250);

  // Fewer players have cleared the hardest level; the player is not on its rankings.
  client->getNormalHighScoreRankingData(pageAt(4, 0));
  ASSERT_TRUE(waitForPage("onGetNormalHighScoreRankingDataComplete"));
  EXPECT_LT(fieldOf(client->getNormalHighScoreRankingMetaData(), "totalcount").asInt(), fieldOf(header, "totalcount").asInt());
  // A rank of 0 means that the player has no place, since places count from 1.
  EXPECT_EQ(fieldOf(client->getNormalHighScoreRankingMetaData(), "highscoreranking").asInt(), 0);
}

TEST_F(SongRankingTest, a_page_past_the_end_is_empty_and_still_announced) {
  registerAndLogIn();
  client->getNormalClearCountRankingData(pageAt(2, 0));
  ASSERT_TRUE(waitForPage("onGetNormalClearCountRankingDataComplete"));
  const int total = fieldOf(client->getNormalClearCountRankingMetaData(), "totalcount").asInt();
  // Starts 20 rows beyond the last one: a total of 45 would ask for offset 65. The header repeats
  // the offset and count that were asked for, so count stays 20 although no row came.
  client->getNormalClearCountRankingData(pageAt(2, total + 20));
  ASSERT_TRUE(waitForPage("onGetNormalClearCountRankingDataComplete"));
  EXPECT_TRUE(client->getNormalClearCountRankings().empty());
  EXPECT_EQ(fieldOf(client->getNormalClearCountRankingMetaData(), "offset").asInt(), total + 20);
  EXPECT_EQ(fieldOf(client->getNormalClearCountRankingMetaData(), "count").asInt(), 20);
}

TEST_F(SongRankingTest, a_renewed_token_refills_the_page_and_a_refused_request_leaves_it_empty) {
  registerAndLogIn();
  client->getNormalHighScoreRankingData(pageAt(1, 0));
  ASSERT_TRUE(waitForPage("onGetNormalHighScoreRankingDataComplete"));
  fault("/api/v1/normalranking/highscoreranking/", "ng_token", 1);
  client->getNormalHighScoreRankingData(pageAt(1, 20));
  ASSERT_TRUE(waitForPage("onGetNormalHighScoreRankingDataComplete"));
  // Offset 20 and first rank 21 show that the page finally delivered is the one asked for, not the
  // first page still held from the request before.
  EXPECT_EQ(fieldOf(client->getNormalHighScoreRankingMetaData(), "offset").asInt(), 20);
  EXPECT_EQ(fieldOf(client->getNormalHighScoreRankings().front(), "ranking").asInt(), 21);

  // A difficulty the game does not have: the server refuses, the page is emptied, the
  // alert's retry sends the same request again.
  scene.songRankingPages.clear();
  client->getNormalHighScoreRankingData(pageAt(9, 0));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts.back().kind, SceneLink::kAlertStatus);
  // The client held a filled page until now, so empty getters prove that the refusal cleared it.
  // No page is announced either; the alert is the only sign.
  EXPECT_TRUE(client->getNormalHighScoreRankingMetaData().empty());
  EXPECT_TRUE(client->getNormalHighScoreRankings().empty());
  EXPECT_TRUE(scene.songRankingPages.empty());
  // Counted before the retry, so that only a further request can make the number grow.
  const int sent = server->requestCount("/api/v1/normalranking/highscoreranking/");
  scene.alerts.back().retry();
  ASSERT_TRUE(pumpUntil([&] { return server->requestCount("/api/v1/normalranking/highscoreranking/") > sent; }));
}
