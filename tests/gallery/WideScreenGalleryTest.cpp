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
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/top/Top.h"

namespace {

class WideScreenGallery : public GalleryWalk {
 protected:
  WideScreenGallery() : GalleryWalk({2436, 1125}) {}

  // A disc's picture and its dark cover, by their tags on the disc.
  static constexpr int kDiscImageTag = 1;
  static constexpr int kLockCoverTag = 2;
  // The share of a disc's box, from each corner, that lies beside the round disc.
  static constexpr float kCornerShare = 0.1f;

  // The dark cover of the song not open yet follows its disc's round shape: hidden, it
  // changes the disc's middle but nothing in the corners of the disc's box.
  void expectLockCoverRound() {
    const std::vector<engine::Node*> covers = engine::findNodes(engine::Director::getInstance()->getRunningScene(), [](engine::Node* node) {
      return dynamic_cast<NodeMusic*>(node->getParent()) && node->getTag() == kLockCoverTag && isShown(node);
    });
    ASSERT_FALSE(covers.empty()) << "no locked disc is covered";
    const ScreenFrame covered = camera.draw();
    for (engine::Node* cover : covers) {
      const ScreenFrame bare = drawnWithout({cover});
      const engine::Rect disc = worldBox(cover->getParent()->getChildByTag(kDiscImageTag));
      const engine::Size corner(disc.size.width * kCornerShare, disc.size.height * kCornerShare);
      const engine::Rect middle(disc.getMidX() - corner.width / 2, disc.getMidY() + corner.height, corner.width, corner.height);
      EXPECT_GT(changedPixels(covered, bare, middle, kCoveringChange), 0) << "the cover does not darken its disc";
      for (const float x : {disc.getMinX(), disc.getMaxX() - corner.width}) {
        for (const float y : {disc.getMinY(), disc.getMaxY() - corner.height}) {
          const engine::Rect box(x, y, corner.width, corner.height);
          EXPECT_EQ(changedPixels(covered, bare, box, kCoveringChange), 0) << "the cover darkens the corner at " << describe(box) << " beside its round disc";
        }
      }
    }
  }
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
  expectLockCoverRound();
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
