// The road to a live on a wide screen (a 2436 x 1125 device, drawn at 1386 x 640): the song
// select, the guests and the unit with their wide layouts, and the own profile, photographed
// for the gallery and held against the pack.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/top/Top.h"

namespace {

class WideScreenGallery : public GalleryWalk {
 protected:
  WideScreenGallery() : GalleryWalk({2436, 1125}) {}
};

TEST_F(WideScreenGallery, the_song_select_guests_and_unit_take_their_wide_places) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_EQ(DataUser::getInstance()->isWideScreen, 1);
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->liveButton; }));
  settle();
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(answerMusicSelectPopups(Seconds(120)));
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(turnCarouselTo(0));
  shoot(213, "songs", "wide");
  const std::map<std::string, int> shots = {{"guests", 214}, {"unit", 215}};
  ASSERT_TRUE(startLiveOnSong(0, [&](const std::string& panel) {
    if (const auto shot = shots.find(panel); shot != shots.end()) shoot(shot->second, "songs", "wide-" + panel);
  }));
  ASSERT_TRUE(reach<GameLiveScene>());
  expectNothingMissing();
}

// The own profile on a wide screen: the wide backdrop beside the card.
TEST_F(WideScreenGallery, the_profile_lays_the_wide_backdrop_beside_its_card) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->liveButton; }));
  settle();
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_menu" + std::to_string(GameMenuTopScene::kProfile + 1) + ".png"));
  ASSERT_TRUE(stepUntil([] { return running<GameMenuTopScene>()->isProfilePopupOpen; }));
  ASSERT_TRUE(waitWhileLoading());
  settle(40);
  EXPECT_TRUE(showsPicture("image/bg/bg_x0.png"));
  shoot(216, "profile", "wide");
  expectNothingMissing();
}

}  // namespace
