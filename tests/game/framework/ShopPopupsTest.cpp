// The purchase starters, the purchase log hand-over and the popups that host a shop panel:
// what they record, which flags they hold, and what the screen hears.
#include <gtest/gtest.h>

#include <functional>

#include "app/AppData.h"
#include "data/user/DataUser.h"
#include "framework/OverlayTags.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"
#include "widgets/NodeCommonPurchase.h"

namespace {

class ShopPopups : public ScreenFixture {
 protected:
  void SetUp() override {
    if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
    screen = runRecordingScreen();
    DataUser::getInstance()->isTutorialEnd = true;
  }
  bool tap(const std::string& image) {
    settle();
    engine::Node* button = buttonShowing(screen, image);
    if (!button) return false;
    backend.tap(middleOf(button));
    settle();
    return true;
  }
  RecordingScreen* screen = nullptr;
};

TEST_F(ShopPopups, a_jewel_purchase_without_the_shops_purchase_node_records_the_product_and_starts_nothing) {
  screen->showShopPurchasePopup("jewel.50");
  EXPECT_EQ(AppData::getString("PURCHASE_PRODUCT_ID"), "jewel.50");
  EXPECT_EQ(AppData::getInt("PURCHASE_SCR_TYPE"), 1);
  EXPECT_EQ(AppData::getInt("PURCHASE_CAMPAIN_ID"), 0);
  EXPECT_EQ(AppData::getInt("PURCHASE_SUB_ID"), 0);
  EXPECT_TRUE(screen->isPurchasePopupOpen);
  EXPECT_EQ(screen->getChildByTag(overlay::kStoreSheetTag), nullptr) << "no store purchase began";
  screen->closeShopPurchasePopup();
  EXPECT_FALSE(screen->isPurchasePopupOpen);
}

TEST_F(ShopPopups, the_shops_purchase_node_is_handed_the_campaign_purchase_and_opens_the_stores_sheet) {
  screen->addChild(NodeCommonPurchase::createWithParent(screen, {}), -999999, overlay::kCampaignHiddenTag);
  screen->showCampaignPurchasePopup("pack.1", 7, 2);
  EXPECT_EQ(AppData::getInt("PURCHASE_SCR_TYPE"), 2);
  EXPECT_EQ(AppData::getInt("PURCHASE_CAMPAIN_ID"), 7);
  EXPECT_EQ(AppData::getInt("PURCHASE_SUB_ID"), 2);
  EXPECT_NE(screen->getChildByTag(overlay::kStoreSheetTag), nullptr);
  EXPECT_TRUE(screen->isPurchasePopupOpen);
  screen->closeCampaignPurchasePopup();
  EXPECT_EQ(screen->getChildByTag(overlay::kCampaignHiddenTag), nullptr);
}

// Every starter holds the screen's purchase flag while its purchase is open, so that what
// pages by itself waits; the store's answer (here the sheet's cancel) lets it go, unless the
// jewel popup still stands.
TEST_F(ShopPopups, every_purchase_starter_holds_the_purchase_flag_until_the_store_answers) {
  const struct {
    const char* name;
    int nodeTag;
    std::function<void()> start;
  } starters[] = {
      {"jewel list", overlay::kShopHiddenTag, [this] { screen->showShopPurchasePopup("jewel.pack1"); }},
      {"campaign", overlay::kCampaignHiddenTag, [this] { screen->showCampaignPurchasePopup("campaign.pack1", 1, 1); }},
      {"24-hour sale", overlay::kSpCampaignHiddenTag, [this] { screen->showSpCampaignPurchasePopup("jewel.pack2", -1, 1); }},
      {"login pass", overlay::kLoginPurchaseHiddenTag, [this] { screen->showLoginPurchasePopup("loginpass.month", 1, 0); }},
  };
  for (const auto& starter : starters) {
    screen->addChild(NodeCommonPurchase::createWithParent(screen, {}), -999999, starter.nodeTag);
    starter.start();
    EXPECT_TRUE(screen->isPurchasePopupOpen) << starter.name;
    ASSERT_TRUE(tap("image/system/btn_quit.png")) << starter.name << ": the store's sheet";
    EXPECT_FALSE(screen->isPurchasePopupOpen) << starter.name;
    screen->closePopup();
    screen->removeChildByTag(starter.nodeTag);
  }
  screen->showPurchasePopup();
  screen->addChild(NodeCommonPurchase::createWithParent(screen, {}), -999999, overlay::kCampaignHiddenTag);
  screen->showCampaignPurchasePopup("campaign.pack1", 1, 1);
  ASSERT_TRUE(tap("image/system/btn_quit.png"));
  EXPECT_TRUE(screen->isPurchasePopupOpen) << "the jewel popup still stands";
}

TEST_F(ShopPopups, the_purchase_popup_waits_for_the_end_of_the_tutorial_and_its_panel_clears_the_recorded_purchase) {
  DataUser::getInstance()->isTutorialEnd = false;
  screen->showPurchasePopup();
  EXPECT_FALSE(screen->isPurchasePopupOpen);
  EXPECT_EQ(screen->getChildByTag(overlay::kPurchaseTag), nullptr);
  DataUser::getInstance()->isTutorialEnd = true;
  screen->showLoginPurchasePopup("pass.1", 3, 0);
  screen->showPurchasePopup();
  EXPECT_EQ(AppData::getString("PURCHASE_PRODUCT_ID"), "");
  EXPECT_EQ(AppData::getInt("PURCHASE_SCR_TYPE"), 0);
  screen->onEndLoginPurchase();  // no pass shop open: nothing
}

TEST_F(ShopPopups, a_scratch_card_opens_over_the_general_popup_once_and_its_close_tells_the_screen_only_when_open) {
  screen->closeGachaScratchPop();
  EXPECT_TRUE(screen->events.empty());
  screen->showPopup({{"type", 0}, {"title", "t"}, {"message", "m"}, {"positiveSelector", ""}});
  screen->showGachaScratchPop(1);
  ASSERT_NE(screen->getChildByTag(overlay::kScratchTag), nullptr);
  EXPECT_TRUE(screen->isScratchPopupOpen);
  screen->closeGachaScratchPop();
  EXPECT_EQ(screen->events, std::vector<std::string>{"onCloseGachaScratchPop"});
  EXPECT_FALSE(screen->isScratchPopupOpen);
}

TEST_F(ShopPopups, the_premium_shop_opens_once_and_its_close_tells_the_screen) {
  screen->showPremiumShopPopup();
  screen->showPremiumShopPopup();
  ASSERT_NE(screen->getChildByTag(overlay::kPremiumShopTag), nullptr);
  ASSERT_TRUE(tap("image/shop/btn_close.png"));
  EXPECT_EQ(screen->getChildByTag(overlay::kPremiumShopTag), nullptr);
  EXPECT_FALSE(screen->isPopupOpen);
  EXPECT_EQ(screen->events.back(), "onClosePremiumShopPopup");
}

TEST_F(ShopPopups, the_first_draw_is_kept_or_drawn_again) {
  screen->showResetMarathonPop(1, 0);
  ASSERT_NE(screen->getChildByTag(overlay::kResetMarathonTag), nullptr);
  ASSERT_TRUE(tap("image/gacha/btn_retry.png"));
  EXPECT_EQ(screen->events.back(), "onTutorialGachaNo");
  EXPECT_FALSE(screen->isPopupOpen);
  screen->showResetMarathonPop(1, 0);
  ASSERT_TRUE(tap("image/gacha/btn_start.png"));
  EXPECT_EQ(screen->events.back(), "onTutorialGachaOk");
}

}  // namespace
