// The gacha as a player reaches it from home: one draw and an eleven draw of the jewel
// gacha, each confirmed, animated and shown with the seed's cards, the store holding what the
// screens showed and the server the draw logs; then the step-up gacha walked to its last
// step, and a scratch gacha's draw whose scratch is scratched.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "scenes/gacha/NodeGameGachaIntroduction.h"
#include "support/GachaWalk.h"
#include "support/GameJourney.h"

namespace {

class GachaJourney : public GachaWalk<GameJourney> {
 protected:
  static int jewels() {
    const FieldMap info = DataUser::getInstance()->userInfo_get();
    return fieldOf(info, "USER_FREE_CANDY").asInt() + fieldOf(info, "USER_CANDY").asInt();
  }
  static size_t cards() { return DataUser::getInstance()->userChara_get().size(); }
  // The drawn cards as "card/rarity", in the order shown.
  static std::string drawn() {
    std::string cards;
    for (const FieldMap& row : DataUser::getInstance()->gachaResults) {
      cards += (cards.empty() ? "" : " ") + std::to_string(fieldOf(row, "ID").asInt()) + "/" +
               std::to_string(fieldOf(row, "RARE").asInt());
    }
    return cards;
  }

  // Every drawn card is a stored card of that master card; the server's log lists them after
  // the tutorial's first draw.
  void expectStoredAndLogged(size_t logs) {
    ++logs;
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
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(1000, 5000, 0));
  DataUser* user = DataUser::getInstance();
  engine::Random::seed(50);
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  // The event gachas come first; the jewel gacha is the second tab.
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha0_off.png"));
  settle(10);

  size_t before = cards();
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_1.png"));
  ASSERT_NO_FATAL_FAILURE(drawThroughTheAnimation());
  // The seed's outcome on the sample pack's rates.
  EXPECT_EQ(drawn(), "6/2");
  EXPECT_EQ(cards(), before + 1);
  EXPECT_EQ(jewels(), 6000 - 250);
  ASSERT_NO_FATAL_FAILURE(expectStoredAndLogged(1));

  // Back on the top, the jewel tab is the one in front again.
  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  EXPECT_EQ(running<GameGachaTopScene>()->currentTab, 1);
  before = cards();
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_11.png"));
  ASSERT_NO_FATAL_FAILURE(drawThroughTheAnimation());
  // Ending on an SR or better, as an eleven draw must.
  EXPECT_EQ(drawn(), "20/4 14/2 30/2 10/2 30/2 6/2 16/4 2/2 30/2 22/2 35/3");
  EXPECT_EQ(cards(), before + 11);
  EXPECT_EQ(jewels(), 6000 - 250 - 2500);
  ASSERT_NO_FATAL_FAILURE(expectStoredAndLogged(2));

  // The step-up gacha, step by step: 500, 1000, then its last step.
  user->userCandy += 3000;
  user->updateUserStatus();
  int paid = 0;
  for (const int price : {500, 1000, 1500}) {
    ASSERT_NO_FATAL_FAILURE(backToTheTop());
    if (running<GameGachaTopScene>()->currentTab != 0) {
      ASSERT_TRUE(tapPicture("image/gacha/tab_gacha2_off.png"));
    }
    settle(10);
    const int held = jewels();
    ASSERT_TRUE(tapPicture("image/event/gacha/2/btn_step" + std::to_string(price / 500) + ".png"));
    ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
    EXPECT_EQ(jewels(), held - price);
    paid += price;
  }
  EXPECT_EQ(paid, 3000);
  // The last step repeats.
  EXPECT_EQ(fieldOf(DataMaster::getInstance()->getStepUpGachaCurrentStep(3), "STEP").asInt(), 3);
  EXPECT_EQ(user->gachaResults.size(), 16u);
  ASSERT_NO_FATAL_FAILURE(expectStoredAndLogged(5));

  // The scratch gacha's draw earns a scratch; its card opens over the result.
  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  ASSERT_TRUE(tapPicture("image/event/gacha/3/btn_scratch.png"));
  ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
  settle(10);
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

// A scout from the gacha top: set by paying its item, shortened with jewels, received, its
// draw shown by the gacha animation and result, whose OK leads back to the scouts.
TEST_F(GachaJourney, a_scout_is_set_shortened_received_and_shown) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(0, 100, 0));
  DataUser* user = DataUser::getInstance();
  const auto tickets = [user] { return fieldOf(user->userItem_get(3), "ITEM_NUM").asInt(); };
  user->addItemByType(1, 3, -tickets());
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  ASSERT_NO_FATAL_FAILURE(openTheScoutsFromTheGacha());
  EXPECT_TRUE(hasText("開放まち"));
  EXPECT_FALSE(hasText("終了したスカウト")) << "a scout past its period is not on offer";

  // Without the lesson ticket it pays with, the scout is not set.
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  EXPECT_TRUE(hasText("レッスンチケットが足りません。"));
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(5);
  EXPECT_TRUE(user->userScoutHistoryOpening_get().empty());
  EXPECT_EQ(tickets(), 0);
  user->addItemByType(1, 3, 1);

  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  EXPECT_TRUE(hasText("レッスンチケット\n1-3を1個使ってセットしますか？"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(5);
  EXPECT_EQ(tickets(), 0);
  const FieldMapList running = user->userScoutHistoryOpening_get();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(fieldOf(running[0], "MID").asInt(), 1);
  // An hour, or a few seconds less on a slow machine.
  const auto anHourLeft = [this](const std::string& after) {
    return hasText("あと1時間" + after) || hasText("あと59分" + after);
  };
  EXPECT_TRUE(anHourLeft(""));

  // About an hour left: the shortening table's 60-minute row.
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  EXPECT_TRUE(anHourLeft("で開放かのうです。\nコアジュエル40個で短縮しますか？"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(5);
  EXPECT_EQ(user->userCandy, 60);
  EXPECT_TRUE(hasText("あと0分\nコアジュエル使ったので開放かのう！"));

  const size_t before = cards();
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  EXPECT_TRUE(hasText("ガチャが引けます！！！"));
  ASSERT_NO_FATAL_FAILURE(drawThroughTheAnimation());
  settle(40);
  const FieldMap history = user->userScoutHistory_get_by_id(fieldOf(running[0], "ID").asInt());
  EXPECT_EQ(fieldOf(history, "STATUS").asInt(), 99);
  const std::string result = fieldOf(history, "RESULT").asString();
  EXPECT_EQ(result.rfind("2-", 0), 0u) << result << ": the scout's first list draws one card";
  EXPECT_EQ(cards(), before + 1);
  const FieldMap drawn = user->userChara_get(fieldOf(user->gachaResults.front(), "USER_CHARA_ID").asInt());
  EXPECT_EQ("2-" + std::to_string(fieldOf(drawn, "CHARA_ID").asInt()), result.substr(0, result.find_first_of(":_")));
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  ASSERT_TRUE(reach<ScoutScene>());
  settle(40);
  EXPECT_TRUE(user->userScoutHistoryOpening_get().empty());
  EXPECT_TRUE(hasText("開放まち"));
}

// The jewel gacha's line-up: its two featured cards go round as four, by the arrows and by
// themselves, and the line-up button opens the middle card's information.
TEST_F(GachaJourney, the_line_up_goes_round_the_featured_cards_and_tells_the_middle_one) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(0, 0, 0));
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha0_off.png"));
  GameGachaTopScene* top = running<GameGachaTopScene>();
  auto* lineUp = dynamic_cast<NodeGameGachaIntroduction*>(top->tabLayers[static_cast<size_t>(top->currentTab)]->getChildByTag(1000));
  ASSERT_NE(lineUp, nullptr);
  ASSERT_EQ(lineUp->cardCount, 4);
  EXPECT_EQ(fieldOf(lineUp->lineUp[0], "ID").asInt(), fieldOf(lineUp->lineUp[2], "ID").asInt());
  // The first featured card starts in the middle.
  EXPECT_EQ(lineUp->leftIndex, 3);
  const auto middleName = [lineUp] {
    const int id = fieldOf(lineUp->lineUp[static_cast<size_t>((lineUp->leftIndex + 1) % lineUp->cardCount)], "ID").asInt();
    return fieldOf(DataMaster::getInstance()->getCharaData(id), "NAME").asString();
  };

  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_right.png"));
  EXPECT_EQ(lineUp->leftIndex, 0);
  // A tap while the cards move does nothing.
  lineUp->onRight(nullptr);
  ASSERT_TRUE(lineUp->isPaging);
  lineUp->onLeft(nullptr);
  EXPECT_EQ(lineUp->leftIndex, 1);
  settle(20);
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_left.png"));
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_left.png"));
  EXPECT_EQ(lineUp->leftIndex, 3);
  // Three seconds without a touch: one step to the right.
  settle(NodeGameGachaIntroduction::kIdlePageFrames);
  EXPECT_EQ(lineUp->leftIndex, 0);

  ASSERT_TRUE(tapPicture("image/gacha/btn_cardinfo.png"));
  EXPECT_TRUE(lineUp->infoFrame->isVisible());
  EXPECT_TRUE(hasText(middleName()));
  ASSERT_TRUE(tapPicture("image/gacha/btn_info_close.png"));
  EXPECT_FALSE(lineUp->infoFrame->isVisible());
  EXPECT_TRUE(top->tabLayers[static_cast<size_t>(top->currentTab)]->getChildByTag(2000)->isVisible());
}
