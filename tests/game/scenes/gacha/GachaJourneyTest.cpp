// The gacha as a player reaches it from home: one draw and an eleven draw of the jewel
// gacha, each confirmed, animated and shown, the store holding what the screens showed and
// the server the draw logs; then the step-up gacha walked to its last step, and a scratch
// gacha's draw whose scratch is scratched.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "scenes/gacha/GameGachaAnimationScene.h"
#include "scenes/gacha/GameGachaResultScene.h"
#include "scenes/gacha/GameGachaTopScene.h"
#include "support/GameJourney.h"

namespace {

class GachaJourney : public GameJourney {
 protected:
  static int jewels() {
    const FieldMap info = DataUser::getInstance()->userInfo_get();
    return fieldOf(info, "USER_FREE_CANDY").asInt() + fieldOf(info, "USER_CANDY").asInt();
  }
  static size_t cards() { return DataUser::getInstance()->userChara_get().size(); }

  // From the confirmation's yes to the result screen, skipping nothing.
  void drawThroughTheAnimation() {
    ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
    ASSERT_TRUE(reach<GameGachaAnimationScene>());
    ASSERT_TRUE(reach<GameGachaResultScene>(Seconds(180)));
    settle(20);
  }

  // Every drawn card is a stored card of that master card; the server's log lists them.
  void expectStoredAndLogged(size_t logs) {
    DataUser* user = DataUser::getInstance();
    std::string result;
    for (const FieldMap& row : user->gachaResults) {
      const FieldMap card = user->userChara_get(fieldOf(row, "USER_CHARA_ID").asInt());
      EXPECT_EQ(fieldOf(card, "CHARA_ID").asInt(), fieldOf(row, "ID").asInt());
      result += (result.empty() ? "" : ":") + std::to_string(fieldOf(row, "ID").asInt());
    }
    const auto posts = server->progressPosts("gacha_result");
    ASSERT_EQ(posts.size(), logs);
    EXPECT_NE(posts.back().at("body").find("\"result\":\"" + result + "\""), std::string::npos) << posts.back().at("body");
  }
};

}  // namespace

TEST_F(GachaJourney, one_draw_an_eleven_draw_and_the_step_up_to_its_last_step) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  user->userFreeCandy = 1000;
  user->userCandy = 5000;
  user->updateUserStatus();
  engine::Random::seed(50);
  ASSERT_TRUE(tapPicture("image/home/new/btn_gacha.png"));
  ASSERT_TRUE(reach<GameGachaTopScene>());
  settle(30);
  // The event gachas come first; the jewel gacha is the second tab.
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha0_off.png"));
  settle(10);

  size_t before = cards();
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_1.png"));
  ASSERT_NO_FATAL_FAILURE(drawThroughTheAnimation());
  EXPECT_EQ(user->gachaResults.size(), 1u);
  EXPECT_EQ(cards(), before + 1);
  EXPECT_EQ(jewels(), 6000 - 250);
  ASSERT_NO_FATAL_FAILURE(expectStoredAndLogged(1));

  // Back on the top, the jewel tab is the one in front again.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(reach<GameGachaTopScene>());
  settle(30);
  EXPECT_EQ(running<GameGachaTopScene>()->currentTab, 1);
  before = cards();
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_11.png"));
  ASSERT_NO_FATAL_FAILURE(drawThroughTheAnimation());
  ASSERT_EQ(user->gachaResults.size(), 11u);
  EXPECT_GE(fieldOf(user->gachaResults.back(), "RARE").asInt(), 3) << "an eleven draw ends on an SR or better";
  EXPECT_EQ(cards(), before + 11);
  EXPECT_EQ(jewels(), 6000 - 250 - 2500);
  ASSERT_NO_FATAL_FAILURE(expectStoredAndLogged(2));

  // The step-up gacha, step by step: 500, 1000, then its last step.
  user->userCandy += 3000;
  user->updateUserStatus();
  int paid = 0;
  for (const int price : {500, 1000, 1500}) {
    ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
    ASSERT_TRUE(reach<GameGachaTopScene>());
    settle(30);
    if (running<GameGachaTopScene>()->currentTab != 0) {
      ASSERT_TRUE(tapPicture("image/gacha/tab_gacha2_off.png"));
    }
    settle(10);
    const int held = jewels();
    ASSERT_TRUE(tapPicture("image/event/gacha/2/btn_step" + std::to_string(price / 500) + ".png"));
    ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
    ASSERT_TRUE(reach<GameGachaAnimationScene>());
    ASSERT_TRUE(tapPicture("image/story/btn_skip.png"));
    ASSERT_TRUE(tapPicture("image/story/btn_skip.png"));
    ASSERT_TRUE(reach<GameGachaResultScene>());
    settle(20);
    EXPECT_EQ(jewels(), held - price);
    paid += price;
  }
  EXPECT_EQ(paid, 3000);
  // The last step repeats.
  EXPECT_EQ(fieldOf(DataMaster::getInstance()->getStepUpGachaCurrentStep(3), "STEP").asInt(), 3);
  EXPECT_EQ(user->gachaResults.size(), 16u);
  ASSERT_NO_FATAL_FAILURE(expectStoredAndLogged(5));

  // The scratch gacha's draw earns a scratch; its card opens over the result.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(reach<GameGachaTopScene>());
  settle(30);
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  ASSERT_TRUE(tapPicture("image/event/gacha/3/btn_scratch.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(reach<GameGachaAnimationScene>());
  ASSERT_TRUE(tapPicture("image/story/btn_skip.png"));
  ASSERT_TRUE(tapPicture("image/story/btn_skip.png"));
  ASSERT_TRUE(reach<GameGachaResultScene>());
  settle(30);
  ASSERT_TRUE(running<GameGachaResultScene>()->isScratchPopupOpen);
  ASSERT_TRUE(tapPicture("image/event/gacha/3/frame_close1.png"));
  settle(20);
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  // Three seconds of flicker, then the cell opens on its prize.
  settle(300);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  ASSERT_TRUE(stepUntil([] { return !running<GameGachaResultScene>()->isScratchPopupOpen; }));
  const FieldMap card = user->userScratchGachaHistory_get(4);
  EXPECT_EQ(fieldOf(card, "SCRATCHED_ID").asString(), "10") << "the cell tapped, one of eleven";
  EXPECT_EQ(fieldOf(card, "SCRATCH_LEFT_COUNT").asInt(), 0);
  const FieldMapList presents = user->userPresent_get();
  EXPECT_EQ(std::count_if(presents.begin(), presents.end(),
                          [](const FieldMap& row) { return fieldOf(row, "EVENT").asString() == "SCRATCH_GACHA"; }),
            1);
}
