// A first start and a first live as a player takes them, against the local game server and
// the sample pack as built: every key state is photographed for the gallery.
#include <map>
#include <set>
#include <string>

#include "GalleryWalk.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/SplashScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"

namespace {

constexpr engine::Vec2 kAnywhere{568, 400};
// Far enough into the song for notes to be on their way down every lane.
constexpr float kNotesOnScreen = 7.5f;

using FirstStartGallery = GalleryWalk;

TEST_F(FirstStartGallery, splash_title_terms_tutorial_home_songs_live_and_result_show_every_picture_at_its_size) {
  launch();
  ASSERT_TRUE(reach<SplashScene>());
  backend.stepFrames(60);
  shoot(10, "splash", "logo");
  ASSERT_TRUE(reach<TitleScene>());
  shoot(20, "title", "tap-to-start");

  tapAt(kAnywhere);
  ASSERT_TRUE(running<TitleScene>()->isPopupOpen);
  shoot(30, "terms", "agreement");
  ASSERT_TRUE(tapPicture("image/tutorial/btn_kiyaku.png"));
  ASSERT_NE(running<TitleScene>()->getChildByTag(overlay::kAgreementTag), nullptr);
  shoot(31, "terms", "page");
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  ASSERT_TRUE(tapPicture("image/tutorial/btn_agree.png"));
  ASSERT_TRUE(reach<TutorialScene>());
  shoot(40, "tutorial", "end");

  ASSERT_TRUE(tapText("チュートリアルを終える"));
  ASSERT_TRUE(reach<TitleScene>());
  settle();
  tapAt(kAnywhere);
  ASSERT_NE(running<TitleScene>()->getChildByTag(TitleScene::kDataSavingTag), nullptr);
  shoot(50, "title", "data-saving");
  ASSERT_TRUE(tapPicture("image/another/btn_security_no.png"));
  ASSERT_NO_FATAL_FAILURE(reachHomeNews());
  shoot(100, "home", "news");
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  shoot(101, "home", "top");
  ASSERT_TRUE(tapPicture("image/home/new/btn_ui_off.png"));
  shoot(102, "home", "interface-hidden");
  ASSERT_TRUE(tapPicture("image/home/new/btn_ui_on.png"));

  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  // The first visit opens the first stage and the songs due, one song per build.
  std::set<std::string> popups;
  ASSERT_TRUE(answerMusicSelectPopups(Seconds(120), [&](const std::string& popup) {
    if (popups.insert(popup).second) shoot(popup == "stage-opened" ? 201 : 202, "songs", popup);
  }));
  EXPECT_EQ(popups.size(), 2u);
  ASSERT_TRUE(turnCarouselTo(0));
  shoot(200, "songs", "event-songs");
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(turnCarouselTo(0));
  shoot(205, "songs", "carousel");
  ASSERT_TRUE(tapPicture("image/live/btn_use_open.png"));
  settle();
  shoot(203, "songs", "standing-multiplier");
  ASSERT_TRUE(tapPicture("image/live/btn_use_close.png"));
  ASSERT_TRUE(tapPicture("image/live/btn_filter.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/live/btn_member_open.png"));
  settle();
  shoot(208, "songs", "filter-girls");
  ASSERT_TRUE(tapPicture("image/live/btn_member_close.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();
  const std::map<std::string, int> songShots = {{"multiplier", 204}, {"guests", 206}, {"unit", 207}};
  ASSERT_TRUE(startLiveOnSong(0, [&](const std::string& panel) { shoot(songShots.at(panel), "songs", panel); }));
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveUntil(kNotesOnScreen));
  shoot(210, "live", "play");
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());
  backend.stepFrames(240);
  shoot(300, "result", "score");
  int shot = 300;
  ASSERT_TRUE(walkResultPanels([&](const std::string& panel) {
    // The card detail is the common popup's, shown in the card galleries.
    if (panel != "score" && panel != "gain-card") shoot(++shot, "result", panel);
  }));
  EXPECT_GE(shot, 302) << "the gain and love panels";
  ASSERT_TRUE(reach<GameLiveSelectScene>());

  expectNothingMissing();
}

}  // namespace
