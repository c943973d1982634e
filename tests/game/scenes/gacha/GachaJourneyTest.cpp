// The gacha as a player reaches it from home: one draw and an eleven draw of the jewel
// gacha, each confirmed, animated and shown with the seed's cards, the store holding what the
// screens showed and the server the draw logs; then the step-up gacha walked to its last
// step, and a scratch gacha's draw whose scratch is scratched.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "net/DataServer.h"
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

// A scout whose receipt the store refuses stays open with nothing granted; the player is told
// the storage is full, and the alert's button receives it once the store takes it.
TEST_F(GachaJourney, a_scout_receipt_the_store_refuses_is_told_and_received_by_the_retry) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(0, 100, 0));
  DataUser* user = DataUser::getInstance();
  user->addItemByType(1, 3, 1);
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  ASSERT_NO_FATAL_FAILURE(openTheScoutsFromTheGacha());
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(5);
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(5);
  ASSERT_EQ(user->userScoutHistoryOpening_get().size(), 1u);

  const size_t before = cards();
  userdb::Connection db;
  ASSERT_TRUE(db.exec("CREATE TRIGGER refuse BEFORE INSERT ON userScoutHistory BEGIN SELECT RAISE(ABORT, 'full'); END"));
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  ASSERT_TRUE(hasText("ガチャが引けます！！！"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(5);
  EXPECT_TRUE(hasText("保存エラー"));
  EXPECT_EQ(cards(), before);
  EXPECT_EQ(user->userScoutHistoryOpening_get().size(), 1u) << "the scout stays open";
  EXPECT_NE(running<ScoutScene>(), nullptr);

  ASSERT_TRUE(db.exec("DROP TRIGGER refuse"));
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  ASSERT_TRUE(reach<GameGachaAnimationScene>());
  EXPECT_EQ(cards(), before + 1);
  EXPECT_TRUE(user->userScoutHistoryOpening_get().empty());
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

namespace {

class GachaDrawKinds : public GachaJourney {
 protected:
  // The draw's cards are stored cards of their master cards; the server holds one more draw
  // log, naming the draw's way and its rows (items as "I" and their id).
  void expectDrawnAndLogged(int way) {
    DataUser* user = DataUser::getInstance();
    ASSERT_FALSE(user->gachaResults.empty());
    std::string result;
    for (const FieldMap& row : user->gachaResults) {
      const int id = fieldOf(row, "ID").asInt();
      const bool card = fieldOf(row, "TYPE").asInt() == 2;
      if (card) {
        EXPECT_EQ(fieldOf(user->userChara_get(fieldOf(row, "USER_CHARA_ID").asInt()), "CHARA_ID").asInt(), id);
      }
      result += (result.empty() ? "" : ":") + (card ? "" : std::string("I")) + std::to_string(id);
    }
    const auto posts = server->progressPosts("gacha_result");
    ASSERT_EQ(posts.size(), ++logs);
    const std::string& body = posts.back().at("body");
    EXPECT_NE(body.find("\"gachaway\":\"" + std::to_string(way) + "\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"result\":\"" + result + "\""), std::string::npos) << body;
  }
  static int paidJewels() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_CANDY").asInt(); }
  static int friendPoints() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_FRIEND_POINT").asInt(); }

  size_t logs = 1;  // the tutorial's first draw
};

}  // namespace

// The draws the other walks leave out, each through its own button on the gacha top: friend
// points, an SR ticket, the once-a-day draw and a full stamp card, each paid as its kind says
// and logged with its way.
TEST_F(GachaDrawKinds, friend_points_a_ticket_the_daily_draw_and_a_full_stamp_card) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(0, 3000, 450));
  DataUser* user = DataUser::getInstance();
  user->addItemByType(4, 1, 1);
  constexpr int kStampGacha = 5;
  const int needStamps = fieldOf(DataMaster::getInstance()->getStampGachaMain(kStampGacha), "NEED_STAMP").asInt();
  FieldMap stamps = user->userStampGachaHistory_get(kStampGacha);
  stamps["STAMP_COUNT"] = std::to_string(needStamps);
  user->userStampGachaHistory_update(stamps);
  engine::Random::seed(70);
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());

  // Friend points: 450 pay for two; the single draw costs its 200.
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha1_off.png"));
  settle(10);
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha2_1.png"));
  EXPECT_TRUE(hasText("友情ポイント200ptで、\n1回ガチャを引きますか？"));
  ASSERT_NO_FATAL_FAILURE(drawThroughTheAnimation());
  EXPECT_EQ(friendPoints(), 250);
  EXPECT_EQ(user->gachaResults.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(expectDrawnAndLogged(1));

  // The SR ticket: its popup's yes draws one SR card at once and uses the ticket.
  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha0_off.png"));
  settle(10);
  ASSERT_TRUE(tapPicture("image/item/item4_1.png"));
  ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
  ASSERT_EQ(user->gachaResults.size(), 1u);
  EXPECT_EQ(fieldOf(user->gachaResults.front(), "RARE").asInt(), 3);
  EXPECT_TRUE(user->userTimeLimitItem_get(1).empty()) << "the ticket is used";
  EXPECT_EQ(paidJewels(), 3000);
  ASSERT_NO_FATAL_FAILURE(expectDrawnAndLogged(101));

  // The once-a-day draw: six paid jewels, then its button shows the day used.
  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_daily.png"));
  EXPECT_TRUE(hasText("有償コアジュエル6個で、\n1回ガチャを引きますか？"));
  ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
  EXPECT_EQ(paidJewels(), 3000 - 6);
  EXPECT_FALSE(user->canDailyPurchasedGacha());
  ASSERT_NO_FATAL_FAILURE(expectDrawnAndLogged(201));
  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  EXPECT_FALSE(showsPicture("image/gacha/btn_gacha1_daily.png"));
  EXPECT_TRUE(showsPicture("image/gacha/btn_gacha1_daily_fin.png"));

  // The full stamp card: the eleven button draws with its bonus and empties the card.
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha2_off.png"));
  settle(10);
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  ASSERT_TRUE(hasText("スタンプ\n" + std::to_string(needStamps) + "/" + std::to_string(needStamps)));
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_11.png"));
  ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
  EXPECT_EQ(user->gachaResults.size(), 11u);
  EXPECT_EQ(paidJewels(), 3000 - 6 - 2500);
  EXPECT_EQ(fieldOf(user->userStampGachaHistory_get(kStampGacha), "STAMP_COUNT").asInt(), 0);
  ASSERT_NO_FATAL_FAILURE(expectDrawnAndLogged(304));
}

// The purchase summary the lesson hub sends shares its answer's event with the gacha's draw:
// that answer, coming to the gacha top or its result, draws nothing; only the player's yes does.
TEST_F(GachaDrawKinds, the_purchase_summary_answer_draws_nothing_without_the_players_yes) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(1000, 0, 0));
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha0_off.png"));
  settle(10);
  const auto summaryAnswered = [this] {
    const int sent = server->requestCount("/api/v1/summary/purchase/");
    DataServer::getInstance()->postPurchaseSummary();
    return stepUntil([&] { return server->requestCount("/api/v1/summary/purchase/") > sent; }, Seconds(30)) &&
           waitWhileLoading();
  };
  const size_t cardsBefore = cards();
  ASSERT_TRUE(summaryAnswered());
  settle(30);
  EXPECT_NE(running<GameGachaTopScene>(), nullptr);
  EXPECT_EQ(cards(), cardsBefore);
  EXPECT_EQ(jewels(), 1000);
  EXPECT_EQ(server->progressPosts("gacha_result").size(), logs);

  // Declined, then the answer: still nothing.
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  settle();
  ASSERT_TRUE(summaryAnswered());
  settle(30);
  EXPECT_NE(running<GameGachaTopScene>(), nullptr);
  EXPECT_EQ(jewels(), 1000);

  // The yes draws once; on the result the answer draws nothing more.
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_1.png"));
  ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
  EXPECT_EQ(cards(), cardsBefore + 1);
  ASSERT_NO_FATAL_FAILURE(expectDrawnAndLogged(1));
  ASSERT_TRUE(summaryAnswered());
  settle(30);
  EXPECT_NE(running<GameGachaResultScene>(), nullptr);
  EXPECT_EQ(cards(), cardsBefore + 1);
  EXPECT_EQ(jewels(), 1000 - 250);
  EXPECT_EQ(server->progressPosts("gacha_result").size(), logs);
}

namespace {

engine::ScrollView* scrollViewUnder(engine::Node* node) {
  return dynamic_cast<engine::ScrollView*>(
      engine::findNode(node, [](engine::Node* candidate) { return dynamic_cast<engine::ScrollView*>(candidate) != nullptr; }));
}

}  // namespace

// The gacha top's texts and its event pages: each tab's description stands in its window (the
// jewel tab's lets its buttons take the touches), the detail popup's scrolls with a white bar
// that stays, the ticket note stands whole on one line; a scratch card's chance time counts
// in its bitmap font; the pages turn by themselves every 900 frames, but not under a purchase.
TEST_F(GachaJourney, the_tops_texts_stand_in_their_windows_and_its_pages_hold_under_a_purchase) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(0, 0, 0));
  DataUser* user = DataUser::getInstance();
  user->addItemByType(4, 1, 1);
  constexpr int kScratchGacha = 4;
  FieldMap card = user->userScratchGachaHistory_get(kScratchGacha);
  card["CHANCE_TIME_LIMIT"] = std::to_string(usertime::now() + 3600);
  user->userScratchGachaHistory_update(card);
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  GameGachaTopScene* top = running<GameGachaTopScene>();
  ASSERT_EQ(top->chanceTimeLabels.size(), 1u);
  EXPECT_TRUE(top->chanceTimeLabels.front()->isBitmapFont());
  EXPECT_FALSE(top->chanceTimeLabels.front()->getString().empty());

  // The step-up's price is short: the shortage's yes opens the jewel purchase over the pages.
  ASSERT_EQ(top->currentTab, 0);
  ASSERT_GE(top->eventPages.size(), 2u);
  const int page = top->currentEventPage;
  ASSERT_TRUE(tapPicture("image/event/gacha/2/btn_step1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle();
  ASSERT_TRUE(top->isPurchasePopupOpen);
  settle(GameGachaTopScene::autoPageInterval + 60);
  EXPECT_EQ(top->currentEventPage, page) << "no page turned under the purchase";
  ASSERT_TRUE(tapPicture("image/shop/btn_close.png"));
  settle();
  EXPECT_FALSE(top->isPurchasePopupOpen);
  settle(GameGachaTopScene::autoPageInterval + 10);
  EXPECT_NE(top->currentEventPage, page) << "idle again, the pages turn";

  const struct {
    const char* tab;
    engine::Size window;
    engine::Vec2 at;
    bool takesTouches;
  } tabs[] = {{"image/gacha/tab_gacha1_off.png", {500, 130}, {558, 192}, true},
              {"image/gacha/tab_gacha0_off.png", {500, 88}, {558, 234}, false}};
  for (const auto& tab : tabs) {
    ASSERT_TRUE(tapPicture(tab.tab)) << tab.tab;
    settle(10);
    engine::ScrollView* window = scrollViewUnder(top->tabLayers[static_cast<size_t>(top->currentTab)]);
    ASSERT_NE(window, nullptr) << tab.tab;
    EXPECT_EQ(window->getContentSize(), tab.window) << tab.tab;
    EXPECT_EQ(window->getPosition(), tab.at) << tab.tab;
    EXPECT_EQ(window->isTouchEnabled(), tab.takesTouches) << tab.tab;
    const auto* text = dynamic_cast<engine::Label*>(engine::findNode(window, [](engine::Node* node) {
      return dynamic_cast<engine::Label*>(node) != nullptr;
    }));
    ASSERT_NE(text, nullptr) << tab.tab;
    EXPECT_FLOAT_EQ(text->getWorldBoundingBox().getMaxY(), window->getWorldBoundingBox().getMaxY())
        << tab.tab << ": the text's first line stands at the window's top";
  }
  engine::Node* jewelTab = top->tabLayers[static_cast<size_t>(top->currentTab)];
  auto* note = dynamic_cast<engine::Label*>(engine::findNode(jewelTab, [](engine::Node* node) {
    const auto* label = dynamic_cast<engine::Label*>(node);
    return label && label->getString() == "チケット有効期限にお気をつけ下さい";
  }));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->getPosition(), engine::Vec2(70, 20));
  EXPECT_EQ(note->getStringNumLines(), 1) << "the note stands whole on one line";

  ASSERT_TRUE(tapPicture("image/gacha/btn_detail.png"));
  settle();
  engine::Node* detail = engine::findNode(top, [](engine::Node* node) {
    const auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->getTexture() && sprite->getTexture()->getName().ends_with("image/gacha/frame_detail.png");
  });
  ASSERT_NE(detail, nullptr);
  engine::ScrollView* text = scrollViewUnder(detail);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getContentSize(), engine::Size(580, 220));
  EXPECT_EQ(text->getPosition(), engine::Vec2(80, 50));
  EXPECT_TRUE(text->isScrollBarEnabled());
  EXPECT_FALSE(text->isScrollBarAutoHideEnabled()) << "the bar stays";
  EXPECT_EQ(text->getScrollBarColor(), engine::Color3B::WHITE);
  EXPECT_GT(text->getInnerContainerSize().height, text->getContentSize().height) << "the pack's detail runs past its window";
}
