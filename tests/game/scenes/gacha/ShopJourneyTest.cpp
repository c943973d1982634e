// The shop as a player reaches it from home: jewels bought from the jewel list through the
// store stand-in and granted once, then the login pass bought from the pass shop; a
// campaign pack granted once.
#include <gtest/gtest.h>

#include "data/user/DataUser.h"
#include "scenes/gacha/GameShopTopScene.h"
#include "scenes/gacha/NodeGameShopCampaign.h"
#include "scenes/gacha/NodeGameShopJewel.h"
#include "support/GameJourney.h"

namespace {

class ShopJourney : public GameJourney {
 protected:
  int paidJewels() const { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_CANDY").asInt(); }
  std::string userId() const { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }
  bool buyInTheStoreSheet() { return tapPicture("image/shop/btn_buy.png") && waitWhileLoading(); }
};

}  // namespace

TEST_F(ShopJourney, jewels_from_the_jewel_list_and_the_login_pass_from_the_pass_shop) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  user->inputCode = 1;
  ASSERT_TRUE(tapPicture("image/home/new/btn_shop.png"));
  ASSERT_TRUE(reach<GameShopTopScene>());
  settle(30);
  // The shop's two help pages on the first visit.
  ASSERT_TRUE(tapPicture("image/tutorial/btn_tutorial_next.png"));
  ASSERT_TRUE(tapPicture("image/tutorial/btn_tutorial_next.png"));
  settle(30);

  const int before = paidJewels();
  ASSERT_TRUE(tapPicture("image/shop/btn_menu1.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>()->jewelList != nullptr; }));
  settle(30);
  // The second pack: 55 jewels, named so on the store's sheet.
  ASSERT_TRUE(tapPicture("image/shop/btn_buy.png", 1));
  settle();
  EXPECT_TRUE(hasText("コアジュエル55個\n¥600 で購入しますか？"));
  ASSERT_TRUE(buyInTheStoreSheet());
  ASSERT_TRUE(stepUntil([&] { return paidJewels() == before + 55; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  settle(30);
  EXPECT_EQ(server->storePurchases(userId()).size(), 1u);
  EXPECT_EQ(paidJewels(), before + 55);

  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>()->shopTop != nullptr; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/shop/btn_menu2.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/shop/btn_pass1_on.png"));
  ASSERT_TRUE(tapPicture("image/shop/btn_buy480.png"));
  settle();
  EXPECT_TRUE(hasText("ログインパス\n¥480 で購入しますか？"));
  ASSERT_TRUE(buyInTheStoreSheet());
  ASSERT_TRUE(stepUntil([&] { return fieldOf(user->userLogData_get(3), "VALUE_3").asString() == "loginpass.month"; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  settle(30);
  const FieldMapList purchases = user->userPurchase_get();
  ASSERT_EQ(purchases.size(), 2u);
  EXPECT_EQ(fieldOf(purchases.back(), "CAMPAIGN_ID").asString(), "1");
  EXPECT_EQ(paidJewels(), before + 55) << "a pass grants no jewels";
  // The running pass now shows as running in the shop.
  EXPECT_TRUE(tapPicture("image/shop/btn_pass1_now.png"));
  EXPECT_EQ(server->storePurchases(userId()).size(), 2u);
  EXPECT_EQ(server->progressPosts("purchase_log").size(), 2u);
}

// A campaign's pack bought from its list through the store stand-in: the purchase holds the
// screen's purchase flag until the store answers; the pack is granted once, recorded for its
// campaign and gone from the rebuilt list; the shop opened again grants nothing more.
TEST_F(ShopJourney, a_campaign_pack_is_granted_once_and_leaves_its_list) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  const auto openShop = [this] {
    ASSERT_TRUE(tapPicture("image/home/new/btn_shop.png"));
    ASSERT_TRUE(reach<GameShopTopScene>());
    settle(30);
    for (int page = 0; page < 2 && tapPicture("image/tutorial/btn_tutorial_next.png"); ++page) settle(10);
    ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>()->shopTop != nullptr; }));
    settle(30);
  };
  ASSERT_NO_FATAL_FAILURE(openShop());
  const int before = paidJewels();
  ASSERT_TRUE(tapPicture("image/shop/campaign1.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>()->campaignList != nullptr; }));
  settle(30);
  GameShopTopScene* shop = running<GameShopTopScene>();
  ASSERT_EQ(shop->campaignList->rows.size(), 2u);
  ASSERT_EQ(fieldOf(shop->campaignList->rows.front(), "PRODUCT_ID").asString(), "campaign.pack1");
  ASSERT_TRUE(tapPicture("image/shop/btn_campaign_buy.png", 0));
  EXPECT_TRUE(shop->isPurchasePopupOpen) << "the purchase holds the screen while the store's sheet stands";
  ASSERT_TRUE(buyInTheStoreSheet());
  ASSERT_TRUE(stepUntil([&] { return paidJewels() == before + 200; }));
  settle(30);
  EXPECT_FALSE(shop->isPurchasePopupOpen);
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  settle(30);
  ASSERT_NE(shop->campaignList, nullptr);
  ASSERT_EQ(shop->campaignList->rows.size(), 1u) << "a pack bought as often as it may be is gone";
  EXPECT_EQ(fieldOf(shop->campaignList->rows.front(), "SUB_ID").asInt(), 2);
  const FieldMapList purchases = user->userPurchase_get();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(fieldOf(purchases.front(), "CAMPAIGN_ID").asInt(), 1);
  EXPECT_EQ(fieldOf(purchases.front(), "SUB_ID").asInt(), 1);
  EXPECT_EQ(fieldOf(purchases.front(), "PRODUCT_ID").asString(), "campaign.pack1");

  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>()->shopTop != nullptr; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_TRUE(homeStands());
  ASSERT_NO_FATAL_FAILURE(openShop());
  ASSERT_TRUE(waitWhileLoading());
  settle(30);
  EXPECT_EQ(paidJewels(), before + 200) << "granted once";
  EXPECT_EQ(user->userPurchase_get().size(), 1u);
  const auto bought = server->storePurchases(userId());
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought.front().at("state"), "claimed");
  EXPECT_EQ(server->progressPosts("purchase_log").size(), 1u);
}
