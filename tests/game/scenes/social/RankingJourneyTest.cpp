// A song's rankings after a live (the player's new record ranked among the computer-made
// players, both tabs, paging and the jump to the own page) and the past event ranks from the
// menu's profile, which first fetches a team-score event's missing personal rank once.
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "net/DataServer.h"
#include "support/GameJourney.h"
#include "support/RankingWalk.h"

namespace {

class RankingJourney : public RankingWalk<GameJourney> {
 protected:
  // Runs after a failed assertion too, so a clock fixed in the past-ranks test does not reach the
  // next test.
  void TearDown() override {
    engine::Clock::release();
    GameJourney::TearDown();
  }
  static std::string ownId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }
};

constexpr int kPastScoreEvent = 2;
constexpr int kTeamScoreEvent = 1;

}  // namespace

TEST_F(RankingJourney, the_song_ranking_after_a_live_holds_the_new_record_on_both_tabs) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_NO_FATAL_FAILURE(playALiveAndComeBackToTheSongs());
  DataUser* user = DataUser::getInstance();
  const int song = user->selectedMusicId;
  // Records are looked up by song and difficulty, so both must be those of the live just played; a
  // best of 0 would mean that it stored no score.
  const FieldMap record = user->userMusic_get(song, user->selectedDifficulty);
  const int best = fieldOf(record, "HIGH_SCORE").asInt();
  ASSERT_GT(best, 0);

  ASSERT_TRUE(openSongRanking());
  NodeGameNormalRankingList* panel = rankingPanel();
  EXPECT_EQ(fieldOf(user->rankingRequest, "MUSIC_ID").asInt(), song);
  EXPECT_EQ(fieldOf(panel->songRow, "TITLE").asString(), fieldOf(DataMaster::getInstance()->getMusic(song), "TITLE").asString());
  EXPECT_TRUE(panel->tabLayers[NodeGameNormalRankingList::kHighScoreTab]->isVisible()) << "it opens on the high scores";
  const int own = fieldOf(DataServer::getInstance()->getNormalHighScoreRankingMetaData(), "highscoreranking").asInt();
  ASSERT_GT(own, 0) << "the live's score post ranks the player";
  // A page holds 20 ranks, so the own row can be looked for on the first page up to rank 20. The
  // rank depends on the scores of the other players, so a lower place skips these checks instead
  // of failing.
  if (own <= 20) {
    EXPECT_TRUE(hasText(Manager::getCommaFormat(best)));
    EXPECT_TRUE(tapPicture("image/event/btn_ranking_change2.png")) << "on the own page the jump leads to the top";
    ASSERT_TRUE(waitWhileLoading());
    settle(30);
  }

  // The clear counts are asked for once, when their tab is first chosen.
  const int clearPages = server->requestCount("/api/v1/normalranking/clearcountranking/");
  // Picks the clear-count tab; the baseline was read just before, so the one request counted below
  // belongs to this tap.
  ASSERT_TRUE(tapPicture("image/live/btn_ranking_top_1_off.png"));
  ASSERT_TRUE(waitWhileLoading());
  ASSERT_TRUE(stepUntil([&] { return server->requestCount("/api/v1/normalranking/clearcountranking/") == clearPages + 1; }));
  settle(30);
  EXPECT_TRUE(panel->tabLayers[NodeGameNormalRankingList::kClearCountTab]->isVisible());
  EXPECT_GT(fieldOf(DataServer::getInstance()->getNormalClearCountRankingMetaData(), "clearcountranking").asInt(), 0);
  // Away to the high scores and back again: the count must stay at clearPages + 1.
  ASSERT_TRUE(tapPicture("image/live/btn_ranking_top_2_off.png"));
  ASSERT_TRUE(tapPicture("image/live/btn_ranking_top_1_off.png"));
  settle(30);
  EXPECT_EQ(server->requestCount("/api/v1/normalranking/clearcountranking/"), clearPages + 1) << "the page already built";

  // Paging: the next page, then the jump back to the own page.
  const int total = fieldOf(DataServer::getInstance()->getNormalClearCountRankingMetaData(), "totalcount").asInt();
  ASSERT_GE(total, 20);
  ASSERT_TRUE(tapPicture("image/event/btn_right.png"));
  ASSERT_TRUE(waitWhileLoading());
  // The offset counts rows from 0, so the second page starts at 20.
  ASSERT_TRUE(stepUntil([] { return running<GameLiveSelectScene>()->clearCountRankingOffset == 20; }));
  settle(30);
  EXPECT_TRUE(hasText("2"));
  EXPECT_EQ(rankingPanel(), panel) << "a later page only redraws the panel";
  const int ownClear = fieldOf(DataServer::getInstance()->getNormalClearCountRankingMetaData(), "clearcountranking").asInt();
  // The jump is tried when it leads to another page: ranks 1 to 20 lie at offset 0, away from the
  // page now shown.
  if (ownClear > 0 && ownClear <= 20) {
    ASSERT_TRUE(tapPicture("image/event/btn_ranking_change1.png"));
    ASSERT_TRUE(stepUntil([] { return running<GameLiveSelectScene>()->clearCountRankingOffset == 0; }));
  }

  // Back: the panel goes, the song select stays.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameLiveSelectScene>() && rankingPanel() == nullptr; }));
}

TEST_F(RankingJourney, the_past_event_ranks_list_each_past_event_and_fetch_a_missing_team_rank_once) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  // No past results yet: an empty list, built at once.
  ASSERT_NO_FATAL_FAILURE(openPastRanks());
  EXPECT_TRUE(pastRankPanel()->rows.empty());
  // Without past results there is no rank to miss, so the server is not asked.
  EXPECT_EQ(server->requestCount("/api/v1/teamscoreevent/summary/"), 0);
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return pastRankPanel() == nullptr; }));
  settle(30);

  DataUser* user = DataUser::getInstance();
  // Both history rows are read, changed and written back, so their other fields stay as they were.
  FieldMap scoreHistory = user->userScoreEventHistory_get(kPastScoreEvent);
  scoreHistory["FINAL_TOTAL_EVENT_POINT"] = "12345";
  scoreHistory["FINAL_HIGH_SCORE"] = "876543";
  scoreHistory["FINAL_TOTAL_EVENT_POINT_RANK"] = "7";
  user->userScoreEventHistory_update(scoreHistory);
  // The points and the team are filled in, the personal rank is not; that gap is what makes the
  // screen ask for the summary.
  FieldMap teamHistory = user->userTeamScoreEventHistory_get(kTeamScoreEvent);
  teamHistory["TEAM_ID"] = "2";
  teamHistory["FINAL_TOTAL_EVENT_POINT"] = "5000";
  user->userTeamScoreEventHistory_update(teamHistory);
  // The local server needs a standing of its own to answer from, so it gets the same 5000 points
  // and team 2 as the stored row.
  server->setEventStanding(ownId(), "teamscoreevent", kTeamScoreEvent, 5000, 800000, 2);
  // Days after the team-score event has closed.
  engine::Clock::fix(static_cast<double>(engine::Clock::fromLocalDate({2036, 1, 10, 12, 0, 0})));

  // Opened after the clock is fixed, since it is the current time that makes the event a past one.
  ASSERT_TRUE(tapPicture("image/another/btn_rank.png"));
  ASSERT_TRUE(waitWhileLoading());
  ASSERT_TRUE(stepUntil([] { return pastRanksShown(); }));
  settle(30);
  NodeGameMenuPastRank* panel = pastRankPanel();
  ASSERT_EQ(panel->rows.size(), 2u);
  EXPECT_EQ(server->requestCount("/api/v1/teamscoreevent/summary/"), 1);
  const FieldMap stored = user->userTeamScoreEventHistory_get(kTeamScoreEvent);
  // Checked for being above 0 alone, as the exact ranks depend on the server's other players.
  // Finding them in the user data shows that the answer was stored, which spares the second visit
  // its request.
  EXPECT_GT(fieldOf(stored, "FINAL_TOTAL_USER_EVENT_POINT_RANK").asInt(), 0);
  EXPECT_GT(fieldOf(stored, "FINAL_MY_TEAM_RANK").asInt(), 0);
  // Formatted from the history written above: 12345 points, 876543 as the high score and rank 7.
  EXPECT_TRUE(hasText("12,345 Pt"));
  EXPECT_TRUE(hasText("876,543"));
  EXPECT_TRUE(hasText("7r"));
  EXPECT_TRUE(hasText("1/1 0:00〜2/1 0:00"));

  // Back to the profile; a second visit has every rank and asks nothing.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return pastRankPanel() == nullptr; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_rank.png"));
  ASSERT_TRUE(stepUntil([] { return pastRanksShown(); }));
  EXPECT_EQ(server->requestCount("/api/v1/teamscoreevent/summary/"), 1);
}
