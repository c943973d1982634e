// The premium shop on the sample pack: what a purchase of each kind pays and grants, the
// quantity and the limits, and a roulette with nothing to give, or a purchase that cannot be
// stored, that takes nothing.
#include <gtest/gtest.h>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"
#include "scenes/live/select/SongRankingButton.h"
#include "widgets/NodeCommonPremiumShop.h"
#include "widgets/NodePremiumShopMusicInfo.h"
#include "widgets/NodeLimitBreakRoulette.h"

namespace {

class PremiumShop : public ScreenFixture {
 protected:
  void SetUp() override {
    if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
    screen = runRecordingScreen();
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->setUserStatus();
    user->userFreeCandy = 1000;
    user->userCandy = 0;
    user->updateUserStatus();
    screen->showPremiumShopPopup();
    settle();
    shop = dynamic_cast<NodeCommonPremiumShop*>(
        engine::findNode(screen, [](engine::Node* n) { return dynamic_cast<NodeCommonPremiumShop*>(n) != nullptr; }));
    ASSERT_NE(shop, nullptr);
  }
  FieldMap offer(int id) const {
    for (const FieldMap& row : shop->rows) {
      if (fieldOf(row, "ID").asInt() == id) return row;
    }
    return {};
  }
  static int jewels() { return DataUser::getInstance()->userFreeCandy + DataUser::getInstance()->userCandy; }
  static FieldMap record(int id) { return DataUser::getInstance()->userPremiumShopData_get(id); }
  bool shows(const std::string& text) const {
    return engine::findNode(screen, [&text](engine::Node* node) {
             auto* label = dynamic_cast<engine::Label*>(node);
             return label && label->getString() == text;
           }) != nullptr;
  }

  RecordingScreen* screen = nullptr;
  NodeCommonPremiumShop* shop = nullptr;
};

}  // namespace

TEST_F(PremiumShop, items_are_granted_and_paid_by_the_quantity_and_counted) {
  const int held = DataUser::getInstance()->getCurrentItemCountByType(1, 12);
  ASSERT_TRUE(shop->purchase(offer(3), 3));
  EXPECT_EQ(DataUser::getInstance()->getCurrentItemCountByType(1, 12), held + 3);
  EXPECT_EQ(jewels(), 1000 - 60);
  EXPECT_EQ(fieldOf(record(3), "TOTAL_PURCHASE_COUNT").asInt(), 3);
  ASSERT_TRUE(shop->purchase(offer(3), 1));
  EXPECT_EQ(fieldOf(record(3), "MONTHLY_PURCHASE_COUNT").asInt(), 4);
}

TEST_F(PremiumShop, a_first_purchase_of_the_month_costs_the_first_price_and_a_daily_effect_runs_its_hours) {
  ASSERT_TRUE(shop->purchase(offer(1), 1));
  EXPECT_EQ(jewels(), 1000 - 10);
  const FieldMap bought = record(1);
  EXPECT_EQ(fieldOf(bought, "EXPIRE_AT").asDouble() - fieldOf(bought, "LAST_PURCHASE_TIME").asDouble(), 24 * 3600);
  const FieldMap status = DataMaster::getInstance()->getPremiumShopStatus(1);
  EXPECT_TRUE(fieldOf(status, "IS_IN_TIME").asBool());
  EXPECT_FALSE(fieldOf(status, "CAN_PURCHASE").asBool()) << "one a day";
  EXPECT_EQ(NodeCommonPremiumShop::priceOf(offer(1), status).number, 50);
  ASSERT_TRUE(buttonShowing(screen, "image/shop/btn_close.png"));
  backend.tap(middleOf(buttonShowing(screen, "image/shop/btn_close.png")));
  settle();
  EXPECT_EQ(screen->events, (std::vector<std::string>{"onClosePremiumShopPopup", "onPremiumShopPurchased"}));
}

TEST_F(PremiumShop, the_roulette_grants_one_limit_break_item_and_rests_on_its_icon) {
  const FieldMap row = offer(4);
  ASSERT_TRUE(shop->purchase(row, 1));
  EXPECT_EQ(jewels(), 1000 - 100);
  auto* roulette = dynamic_cast<NodeLimitBreakRoulette*>(
      engine::findNode(shop, [](engine::Node* n) { return dynamic_cast<NodeLimitBreakRoulette*>(n) != nullptr; }));
  ASSERT_NE(roulette, nullptr);
  settle(60 + 225 + 10);
  EXPECT_EQ(roulette->state, NodeLimitBreakRoulette::kFullSpeed);
  roulette->onStop();
  for (int i = 0; i < 2000 && roulette->state != NodeLimitBreakRoulette::kDone; ++i) settle(1);
  EXPECT_EQ(roulette->state, NodeLimitBreakRoulette::kDone);
  EXPECT_EQ(roulette->shownIcon, roulette->resultIcon);
}

TEST_F(PremiumShop, a_roulette_with_nothing_to_give_takes_nothing) {
  // Only the row that gives nothing.
  DataMaster::getInstance()->primeTable("master_sub_item_detail7.json", R"([{},{"ID":-1,"VALUE":0,"GIRL_ID":0,"NAME":"x"}])");
  EXPECT_FALSE(shop->purchase(offer(4), 1));
  EXPECT_EQ(jewels(), 1000);
  EXPECT_TRUE(record(4).empty());
}

TEST_F(PremiumShop, a_purchase_that_cannot_be_stored_takes_nothing_spins_nothing_and_says_so) {
  userdb::Connection(DataUser::getInstance()->getDatabasePath())
      .exec("CREATE TRIGGER no_record BEFORE INSERT ON userPremiumShopData BEGIN SELECT RAISE(ABORT, 'full'); END");
  const int held = DataUser::getInstance()->getCurrentItemCountByType(1, 12);
  for (const int id : {3, 4}) {
    EXPECT_FALSE(shop->purchase(offer(id), 1)) << id;
    settle();
    EXPECT_TRUE(shows("購入を記録できませんでした。")) << id;
    screen->closePopup();
    settle();
  }
  EXPECT_EQ(jewels(), 1000);
  EXPECT_EQ(DataUser::getInstance()->getCurrentItemCountByType(1, 12), held);
  EXPECT_TRUE(record(3).empty());
  EXPECT_EQ(engine::findNode(shop, [](engine::Node* n) { return dynamic_cast<NodeLimitBreakRoulette*>(n) != nullptr; }),
            nullptr);
}

TEST_F(PremiumShop, the_song_pages_buttons_open_the_songs_missions_and_details_once_the_tutorial_is_over) {
  int songOffer = -1;
  for (size_t i = 0; i < shop->rows.size(); ++i) {
    if (fieldOf(shop->rows[i], "OPEN_MUSIC_ID").asInt() == 2) songOffer = static_cast<int>(i);
  }
  ASSERT_GE(songOffer, 0) << "the pack's song pass";
  shop->onShowMusicInfo(songOffer);
  settle();
  auto* page = dynamic_cast<NodePremiumShopMusicInfo*>(
      engine::findNode(shop, [](engine::Node* n) { return dynamic_cast<NodePremiumShopMusicInfo*>(n) != nullptr; }));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->songId, 2);
  const auto tap = [&](const char* picture) {
    engine::Node* button = buttonShowing(screen, picture);
    ASSERT_NE(button, nullptr) << picture;
    backend.tap(middleOf(button));
    settle();
  };
  DataUser::getInstance()->isTutorialEnd = false;
  tap("image/live/btn_info.png");
  EXPECT_EQ(screen->getChildByTag(overlay::kMusicDetailTag), nullptr) << "nothing opens during the tutorial";
  DataUser::getInstance()->isTutorialEnd = true;
  tap("image/live/btn_mission.png");
  ASSERT_NE(screen->getChildByTag(songranking::kMissionListTag), nullptr);
  tap("image/system/btn_ok.png");
  EXPECT_EQ(screen->getChildByTag(songranking::kMissionListTag), nullptr);
  tap("image/live/btn_info.png");
  EXPECT_NE(screen->getChildByTag(overlay::kMusicDetailTag), nullptr) << "the song-detail popup";
  EXPECT_TRUE(screen->isMusicDetailOpen);
}
