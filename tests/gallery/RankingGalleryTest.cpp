// A song's rankings from the song select after a live (the high scores it opens on, the
// clear counts, the next page) and the past event ranks from the menu's profile.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "scenes/gacha/GameShopTopScene.h"
#include "support/RankingWalk.h"

namespace {

class RankingGallery : public RankingWalk<GalleryWalk> {
 protected:
  // Every figure on a ranking's entries says what it counts, the score too: its caption
  // stands before it on its line.
  void expectEntriesCaptioned() {
    for (const char* frame : {"image/event/frame_ranking_num.png", "image/event/frame_ranking_num_own.png"}) {
      for (engine::Node* entry : picturesShown(frame)) expectNumbersCaptionedIn(worldBox(entry), frame);
    }
    EXPECT_TRUE(labelBeside("記録"));
  }
  void TearDown() override {
    engine::Clock::release();
    GalleryWalk::TearDown();
  }
};

}  // namespace

TEST_F(RankingGallery, a_songs_high_scores_clear_counts_and_next_page) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_NO_FATAL_FAILURE(playALiveAndComeBackToTheSongs());
  shoot(980, "song-ranking", "ranking-button");
  ASSERT_TRUE(openSongRanking());
  shoot(981, "song-ranking", "high-scores");
  // The page number on the song's frame reads on paper, not on its lower rim.
  expectOnPaperWithin("1", "image/live/frame_ranking_music.png");
  expectEntriesCaptioned();
  // The jump to the own page, unless the first page is the own one already.
  if (tapPicture("image/event/btn_ranking_change1.png")) {
    ASSERT_TRUE(waitWhileLoading());
    settle(40);
  }
  shoot(982, "song-ranking", "own-page");
  expectEntriesCaptioned();
  ASSERT_TRUE(tapPicture("image/live/btn_ranking_top_1_off.png"));
  ASSERT_TRUE(waitWhileLoading());
  settle(40);
  shoot(983, "song-ranking", "clear-counts");
  ASSERT_TRUE(tapPicture("image/event/btn_right.png"));
  ASSERT_TRUE(waitWhileLoading());
  settle(40);
  shoot(984, "song-ranking", "next-page");
  expectNothingMissing();
}

TEST_F(RankingGallery, the_past_event_ranks_from_the_profile) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userScoreEventHistory_get(2);
  history["FINAL_TOTAL_EVENT_POINT"] = "12345";
  history["FINAL_HIGH_SCORE"] = "876543";
  history["FINAL_TOTAL_EVENT_POINT_RANK"] = "7";
  user->userScoreEventHistory_update(history);
  FieldMap team = user->userTeamScoreEventHistory_get(1);
  team["TEAM_ID"] = "1";
  team["FINAL_TOTAL_EVENT_POINT"] = "48200";
  team["FINAL_HIGH_SCORE"] = "912000";
  team["FINAL_TOTAL_USER_EVENT_POINT_RANK"] = "31";
  user->userTeamScoreEventHistory_update(team);
  engine::Clock::fix(static_cast<double>(engine::Clock::fromLocalDate({2036, 1, 10, 12, 0, 0})));
  ASSERT_NO_FATAL_FAILURE(openPastRanks([this] { shoot(985, "past-ranks", "profile-button"); }));
  shoot(986, "past-ranks", "list");
  expectNothingMissing();
}

TEST_F(RankingGallery, a_songs_ranking_from_the_premium_shops_song_page) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->presentButton; }));
  settle();
  ASSERT_TRUE(tapPicture("image/home/new/btn_shop.png"));
  ASSERT_TRUE(reach<GameShopTopScene>());
  settle(30);
  for (int page = 0; page < 2 && tapPicture("image/tutorial/btn_tutorial_next.png"); ++page) settle(10);
  ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>() && running<GameShopTopScene>()->shopTop; }));
  settle(30);
  // The premium shop's entry lies below the list's window; its second offer opens a song.
  drag({820, 150}, {820, 500});
  settle(30);
  ASSERT_TRUE(tapPicture("image/shop/btn_menu3.png"));
  settle(40);
  ASSERT_TRUE(tapPicture("image/shop/btn_info.png"));
  settle(40);
  shoot(987, "song-ranking", "premium-song-page");
  ASSERT_TRUE(tapPicture("image/live/btn_ranking.png"));
  ASSERT_TRUE(waitWhileLoading());
  ASSERT_TRUE(stepUntil([] {
    auto* panel = running<GameShopTopScene>()->normalRankingList;
    return panel && !panel->isAnimating;
  }));
  EXPECT_EQ(fieldOf(DataUser::getInstance()->rankingRequest, "MUSIC_ID").asInt(), 2);
  shoot(988, "song-ranking", "from-premium-song-page");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>()->normalRankingList == nullptr; }));
  expectNothingMissing();
}
