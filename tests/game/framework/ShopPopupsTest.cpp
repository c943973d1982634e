// The purchase starters, the purchase log hand-over and the popups that host a shop panel:
// what they record, which flags they hold, and what the screen hears.
#include <gtest/gtest.h>

#include <functional>

#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"
#include "widgets/NodeCommonPurchase.h"

namespace {

// Gives each test a RecordingScreen of a player past the tutorial, which the jewel popup asks for.
// Without the sample pack the skip in SetUp also keeps the test body from running.
class ShopPopups : public ScreenFixture {
 protected:
  void SetUp() override {
    if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
    screen = runRecordingScreen();
    DataUser::getInstance()->isTutorialEnd = true;
  }
  // Finds a button by the picture it shows and taps its middle. It settles before the tap, so that
  // an opening popup is in place, and after it, so that the result can be read at once. False
  // means that no such button was found, which callers turn into a failure.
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

// The starter writes down what is to be bought before it looks for the purchase node, so the
// record is there even when no store sheet opens. The jewel list records type 1 with campaign and
// sub id 0, where the campaign starter records type 2.
TEST_F(ShopPopups, a_jewel_purchase_without_the_shops_purchase_node_records_the_product_and_starts_nothing) {
  screen->showShopPurchasePopup("jewel.50");
  EXPECT_EQ(AppData::getString("PURCHASE_PRODUCT_ID"), "jewel.50");
  EXPECT_EQ(AppData::getInt("PURCHASE_SCR_TYPE"), 1);
  EXPECT_EQ(AppData::getInt("PURCHASE_CAMPAIN_ID"), 0);
  EXPECT_EQ(AppData::getInt("PURCHASE_SUB_ID"), 0);
  EXPECT_EQ(screen->getChildByTag(overlay::kStoreSheetTag), nullptr) << "no store purchase began";
  EXPECT_FALSE(screen->isPurchasePopupOpen) << "nothing is open to hold the screen";
  // The jewel popup and the starters share one flag. A starter that begins nothing may clear it
  // only while no jewel popup stands.
  screen->showPurchasePopup();
  screen->showShopPurchasePopup("jewel.50");
  EXPECT_TRUE(screen->isPurchasePopupOpen) << "the jewel popup still stands";
}

TEST_F(ShopPopups, the_shops_purchase_node_is_handed_the_campaign_purchase_and_opens_the_stores_sheet) {
  // The tag decides which starter finds the node, so it must be on the screen before the starter
  // is called. The very low order keeps it beneath everything else.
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
  // Pairs each starter with the tag of the node it looks for. The calls are kept as functions so
  // that the loop can add the node first.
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
    // Clears the screen for the next starter, which must find only a node under its own tag.
    screen->closePopup();
    screen->removeChildByTag(starter.nodeTag);
  }
  // The same cancel with the jewel popup open beneath: the answer ends the campaign purchase but
  // must leave the flag set.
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
  // Records a purchase first, so that the cleared product id and type below are the work of the
  // jewel popup's panel and not just empty from the start.
  screen->showLoginPurchasePopup("pass.1", 3, 0);
  screen->showPurchasePopup();
  EXPECT_EQ(AppData::getString("PURCHASE_PRODUCT_ID"), "");
  EXPECT_EQ(AppData::getInt("PURCHASE_SCR_TYPE"), 0);
  screen->onEndLoginPurchase();  // no pass shop open: nothing
}

// Closing with no card open must stay silent, or the screen would react to a card that was never
// shown. The card has its own flag, isScratchPopupOpen, so a general popup that is already open
// does not keep it from opening.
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
  // The second call must add nothing. A second shop under the same tag would still be found after
  // the one tap on the close button, and the check for null would fail.
  screen->showPremiumShopPopup();
  ASSERT_NE(screen->getChildByTag(overlay::kPremiumShopTag), nullptr);
  ASSERT_TRUE(tap("image/shop/btn_close.png"));
  EXPECT_EQ(screen->getChildByTag(overlay::kPremiumShopTag), nullptr);
  EXPECT_FALSE(screen->isPopupOpen);
  EXPECT_EQ(screen->events.back(), "onClosePremiumShopPopup");
}

// The pass shop's two dialogs set their lines where the dialog's picture leaves room for
// them, a highlighted part on the same line as the words it belongs to.
TEST_F(ShopPopups, the_pass_dialogs_lines_stand_in_their_places_with_the_highlight_on_its_line) {
  // Finds a visible label in the tree below the screen whose text passes the given test. The
  // helpers under it differ only in that test: named wants the whole text, starting only its
  // beginning, which suits lines whose ending varies.
  const auto labelOf = [this](const std::function<bool(const std::string&)>& fits) {
    return dynamic_cast<engine::Label*>(engine::findNode(screen, [&fits](engine::Node* node) {
      auto* label = dynamic_cast<engine::Label*>(node);
      return label && label->isVisible() && fits(label->getString());
    }));
  };
  const auto named = [&labelOf](const std::string& words) {
    return labelOf([&words](const std::string& text) { return text == words; });
  };
  const auto starting = [&labelOf](const std::string& words) {
    return labelOf([&words](const std::string& text) { return text.starts_with(words); });
  };
  // The second label must start where the first one ends. With the first at x 30, the second
  // stands at 30 plus the first one's width, whatever the text and font make that width.
  const auto sameLineAfter = [](engine::Label* first, engine::Label* second) {
    EXPECT_FLOAT_EQ(second->getPositionY(), first->getPositionY());
    EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + first->getContentSize().width);
    EXPECT_NE(first->getTextColor(), second->getTextColor()) << "the highlight has its own colour";
  };
  screen->showLoginPurchaseShopPopup();
  ASSERT_TRUE(tap("image/shop/btn_pass1_on.png"));
  // The period's dates depend on the day the test runs, so the label is found by the mark between
  // them.
  engine::Label* period = labelOf([](const std::string& text) { return text.find("〜") != std::string::npos; });
  engine::Label* during = named("の期間");
  ASSERT_TRUE(period && during);
  EXPECT_EQ(period->getPosition(), engine::Vec2(30, 160));
  sameLineAfter(period, during);
  ASSERT_NE(starting("毎日"), nullptr);
  EXPECT_EQ(starting("毎日")->getPosition(), engine::Vec2(30, 136));
  ASSERT_NE(starting("コアジュエルをお届けするのは"), nullptr);
  EXPECT_EQ(starting("コアジュエルをお届けするのは")->getPosition(), engine::Vec2(50, 84));
  engine::Label* passNote = labelOf([](const std::string& text) { return text.ends_with("他のパスのご購入はできません。"); });
  ASSERT_NE(passNote, nullptr);
  EXPECT_EQ(passNote->getPosition(), engine::Vec2(50, 36));
  // Closes the first dialog, so that its labels cannot be found in place of the second one's.
  ASSERT_TRUE(tap("image/system/btn_quit.png"));

  // A running pass with ten days left offers the renewal notice.
  const int64_t now = usertime::now();
  DataUser::getInstance()->userLogData_insert(
      {{"ID", "3"}, {"VALUE_1", std::to_string(now)}, {"VALUE_2", "1"}, {"VALUE_3", "loginpass.month"},
       {"VALUE_4", std::to_string(now + 10 * 86400)}, {"VALUE_5", std::to_string(now)}, {"VALUE_6", std::to_string(now)},
       {"VALUE_7", "0"}, {"VALUE_8", "0"}, {"VALUE_9", "0"}, {"VALUE_10", "0"}});
  // The shop is closed and opened again so that it is built with the new log row; the pass button
  // then shows its running picture, btn_pass1_now.png.
  screen->closeLoginPurchaseShopPopup();
  screen->showLoginPurchaseShopPopup();
  ASSERT_TRUE(tap("image/shop/btn_pass1_now.png"));
  ASSERT_NE(named("継続での購入は"), nullptr);
  EXPECT_EQ(named("継続での購入は")->getPosition(), engine::Vec2(45, 80));
  // The notice says that renewal opens with three days left. At ten days left that is seven days
  // away, so it also gives the date, found here by its opening bracket because the rest changes
  // with the day. The notice's three lines stand 24 apart, at 80, 56 and 32.
  engine::Label* lead = named("残り3日から");
  engine::Label* date = starting("(");
  ASSERT_TRUE(lead && date);
  EXPECT_EQ(lead->getPosition(), engine::Vec2(45, 56));
  sameLineAfter(lead, date);
  EXPECT_EQ(named("から可能です。")->getPosition(), engine::Vec2(45, 32));
}

// Each button closes the popup and sends its own event: the retry button onTutorialGachaNo, the
// start button onTutorialGachaOk. The popup is therefore shown again for the second button, and
// only the last event is read because the list keeps the earlier ones.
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
