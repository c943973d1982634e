// The login bonus screen's own rules on the sample pack's tables: what the board says of a
// reward, which girl greets, which days are stamped and when a tap may leave.
#include <gtest/gtest.h>

#include "EntryJourney.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/NodeQuery.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scenes/entry/LoginScene.h"

namespace {

class LoginSceneTest : public EntryJourney {
 protected:
  // Every test starts with the pack served and its resources installed, so the scene finds its
  // tables and pictures as soon as it opens.
  void SetUp() override {
    serveSamplePack();
    installDownloadedResources();
  }

  // The result goes into DataUser before the scene is created, because the scene takes the day's
  // bonus from there and empties it. Callers check the returned scene for null before using it.
  LoginScene* open(const FieldMap& result) {
    DataUser::getInstance()->loginBonusResult = result;
    engine::Director::getInstance()->runWithScene(LoginScene::createScene());
    backend.stepFrames(2);
    return running<LoginScene>();
  }

  // The fixed stamps on the board: the calendar's days before today.
  static size_t fixedStamps(LoginScene* scene) {
    // Stamps are known by their picture, so a sprite without a texture is passed over rather than
    // read.
    return engine::findNodes(scene->bonusBoard, [](engine::Node* node) {
             const auto* sprite = dynamic_cast<engine::Sprite*>(node);
             return sprite && sprite->getTexture() && sprite->getTexture()->getPath().find("icon_get") != std::string::npos;
           }).size();
  }
};

}  // namespace

TEST_F(LoginSceneTest, each_reward_kind_is_named_with_its_count) {
  struct Case {
    int type, id, count;
    std::string name, count_text;
  };
  // Counts are grouped by thousands, so 12345 coins read 12,345枚. An id without a name, such as 9
  // of type 0, leaves both texts empty. A card's count shows only from two upwards: 1 gives
  // nothing, 2 gives 2人.
  for (const Case& c : {Case{1, 1, 3, "スタミナドリンク", "3個"}, Case{0, 1, 12345, "コイン", "12,345枚"},
                        Case{0, 2, 50, "コアジュエル", "50個"}, Case{0, 6, 20, "友情Pt", "20pt"},
                        Case{0, 7, 5, "ストーリーPt", "5pt"}, Case{0, 9, 5, "", ""}, Case{2, 1, 1, "", ""},
                        Case{2, 1, 2, "", "2人"}}) {
    const auto [name, count] = LoginScene::rewardText(c.type, c.id, c.count);
    // The name of a type 2 reward comes from the pack's data, so the table leaves it blank and
    // only its presence is checked, after the loop.
    if (c.type != 2) {
      EXPECT_EQ(name, c.name) << c.type << "/" << c.id;
    }
    EXPECT_EQ(count, c.count_text) << c.type << "/" << c.id << " x" << c.count;
  }
  EXPECT_FALSE(LoginScene::rewardText(2, 1, 1).first.empty()) << "a card is named after its master card";
}

TEST_F(LoginSceneTest, the_girl_of_the_day_is_never_girl_nine_nor_yesterdays) {
  int last = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // A fixed seed for each round makes a failing draw repeatable. The earlier choice has to
    // outlive the director's reset, since each round is compared with the one before. The first
    // round compares with 0, which lies outside 1 to 17.
    engine::Random::seed(seed);
    engine::Director::getInstance()->reset();
    LoginScene* scene = open({{"CONTINUE_DAY", "1"}});
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->dailyCharaId, 9);
    EXPECT_NE(scene->dailyCharaId, last);
    EXPECT_GE(scene->dailyCharaId, 1);
    EXPECT_LE(scene->dailyCharaId, 17);
    last = scene->dailyCharaId;
  }
}

TEST_F(LoginSceneTest, earlier_days_carry_fixed_stamps_and_a_tap_leaves_only_after_the_last_stamp) {
  // The third day in a row with only the continued-login bonus due: days 1 and 2 carry fixed
  // stamps, which makes the two counted below, and today's stamp is held apart in continueStamp.
  LoginScene* scene = open({{"is_new", true}, {"is_login", false}, {"is_continue_login", true}, {"DAY", 4},
                            {"CONTINUE_DAY", "3"}, {"CONTINUE_ITEM_TYPE", "0"}, {"CONTINUE_ITEM_ID", "1"},
                            {"CONTINUE_ITEM_NUM", "500"}});
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(fixedStamps(scene), 2u);
  ASSERT_NE(scene->continueStamp, nullptr);
  EXPECT_EQ(scene->loginStamp, nullptr) << "no total-login bonus today: the next one is shown unstamped";
  EXPECT_TRUE(DataUser::getInstance()->loginBonusResult.empty());
  backend.tap(kAnywhere);
  EXPECT_EQ(server->requestCount("/api/v1/user/login/"), 0) << "taps before the stamps do nothing";
  ASSERT_TRUE(stepUntil([] { return running<LoginScene>()->bonusState == LoginScene::kStampsDone; }));
  EXPECT_EQ(scene->voicePhase, LoginScene::kBoardShown);
}
