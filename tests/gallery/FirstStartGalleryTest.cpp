// A first start and a first live as a player takes them: every key state is photographed
// for the gallery and held against the pack; no picture, property list or particle file may
// be missing.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"

namespace {

// Far enough into the song for notes to be on their way down every lane.
constexpr float kNotesOnScreen = 7.5f;

using FirstStartGallery = GalleryWalk;

TEST_F(FirstStartGallery, splash_title_terms_tutorial_home_songs_live_and_result_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(walkToHomeNews(true));
  shoot(100, "home", "news");
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  shoot(101, "home", "top");
  ASSERT_TRUE(tapPicture("image/home/new/btn_ui_off.png"));
  shoot(102, "home", "interface-hidden");
  ASSERT_TRUE(tapPicture("image/home/new/btn_ui_on.png"));

  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  shoot(200, "songs", "list");
  ASSERT_TRUE(tapText("EASY"));
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveUntil(kNotesOnScreen));
  shoot(210, "live", "play");
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());
  backend.stepFrames(240);
  shoot(300, "result", "score");

  expectNothingMissing();
}

}  // namespace
