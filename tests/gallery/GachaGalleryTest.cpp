// The gacha as a player walks it from home: the jewel, friend-point and event tabs, the
// detail popup, a draw's confirmation, the animation's opening and card frames, the result
// of one card and of eleven, photographed for the gallery and held against the pack.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "scenes/gacha/GameGachaAnimationScene.h"
#include "scenes/gacha/GameGachaResultScene.h"
#include "scenes/gacha/GameGachaTopScene.h"

namespace {
class GachaGallery : public GalleryWalk {
 protected:
  void backToTheTop() {
    ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
    ASSERT_TRUE(reach<GameGachaTopScene>());
    settle(30);
  }
};
}  // namespace

TEST_F(GachaGallery, the_gacha_top_a_draw_its_animation_and_its_results_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  user->userFreeCandy = 3000;
  user->userCandy = 3000;
  user->userFriendPoint = 2400;
  user->updateUserStatus();
  engine::Random::seed(630);
  ASSERT_TRUE(tapPicture("image/home/new/btn_gacha.png"));
  ASSERT_TRUE(reach<GameGachaTopScene>());
  settle(40);
  shoot(630, "gacha-top", "event-step-up");
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  shoot(631, "gacha-top", "event-scratch");
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  shoot(632, "gacha-top", "event-stamp");
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha1_off.png"));
  shoot(633, "gacha-top", "friend-points");
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha0_off.png"));
  shoot(634, "gacha-top", "jewels");
  ASSERT_TRUE(tapPicture("image/gacha/btn_detail.png"));
  shoot(635, "gacha-top", "detail");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle();

  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_1.png"));
  shoot(636, "gacha-draw", "confirmation");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(reach<GameGachaAnimationScene>());
  settle(12);
  shoot(637, "gacha-animation", "opening");
  ASSERT_TRUE(stepUntil([] { return running<GameGachaAnimationScene>()->presentationStage == 2; }));
  settle(40);
  shoot(638, "gacha-animation", "card");
  ASSERT_TRUE(reach<GameGachaResultScene>(Seconds(180)));
  settle(30);
  shoot(639, "gacha-result", "one-card");

  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_11.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(reach<GameGachaAnimationScene>());
  ASSERT_TRUE(tapPicture("image/story/btn_skip.png"));
  ASSERT_TRUE(tapPicture("image/story/btn_skip.png"));
  ASSERT_TRUE(reach<GameGachaResultScene>());
  settle(30);
  shoot(640, "gacha-result", "eleven-cards");
  expectNothingMissing();
}
