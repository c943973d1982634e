// The menu as a player opens it from the home screen: the live settings (top, timing and
// sounds, the pro-mode question), the system settings, the items and the stamina and item
// popups, the album and the data transfer, photographed for the gallery and held against
// the pack.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/menu/NodeGameMenuSettings.h"
#include "scenes/top/Top.h"

namespace {


class MenuGallery : public GalleryWalk {};

// Where counts stand in a row, a caption nearer the count after it than its own misleads.
constexpr float kTotalsCaptionReach = 48;

// Each tap acts on the screen the one before it left, so the steps are asserted: a missed tap ends
// the test before a later shot can picture the wrong screen. The start runs inside
// ASSERT_NO_FATAL_FAILURE because a fatal failure in a helper returns only from that helper.
TEST_F(MenuGallery, the_menu_page_and_the_live_and_system_settings_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu4.png"));
  shoot(410, "live-settings", "top");
  ASSERT_TRUE(tapPicture("image/another/btn_pro_off.png"));
  shoot(411, "live-settings", "pro-question");
  ASSERT_TRUE(tapPicture("image/another/btn_no_pro.png"));
  // The finger moves 350 units up the screen at a fixed x, which brings lower sections of the
  // settings into view. This shot needs one drag; the sounds take two more, with no picture in
  // between, so they lie up to 1050 units of finger travel from the top.
  drag({568, 150}, {568, 500});
  shoot(412, "live-settings", "icons-and-timing");
  drag({568, 150}, {568, 500});
  drag({568, 150}, {568, 500});
  shoot(413, "live-settings", "sounds");
  ASSERT_TRUE(tapPicture("image/another/btn_cancel.png"));
  // The next button belongs to the menu under the settings, so the closing window gets its frames
  // first.
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_menu5.png"));
  shoot(420, "system-settings", "top");
}

}  // namespace

namespace {

TEST_F(MenuGallery, the_item_list_the_coin_exchange_and_the_stamina_and_item_popups_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  // The item list is given its contents before the menu opens: 3 of item 1, 2 of item 2, 1 of item
  // 5 and 8 of item 11. The update takes a row of strings, hence the conversions.
  for (const auto& [item, count] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{5, 1}, std::pair{11, 8}}) {
    user->userItem_update({{"ITEM_ID", std::to_string(item)}, {"ITEM_NUM", std::to_string(count)}, {"UPDATE_DATE", ""}});
  }
  // Stamina stands 30 below its maximum, so there is something to recover, but not below zero: a
  // maximum of 50 gives 20, and one of 20 gives 0 instead of -10.
  user->userStamina = std::max(0, user->userStaminaMax - 30);
  user->userFreeCandy = 12;
  user->updateUserStatus();
  // The label is tried only when no tap on the picture succeeds; either way in will do.
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png") || tapText("メニュー"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu2.png"));
  shoot(430, "items", "list");
  // Several rows can carry this same button picture, so the index says which one is tapped.
  ASSERT_TRUE(tapPicture("image/another/btn_use.png", 0));
  shoot(431, "items", "stamina-drink");
  expectNumbersCaptioned("image/system/popup_life.png");
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  ASSERT_TRUE(tapPicture("image/another/btn_tocoijn.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_plus.png", 0));
  shoot(440, "coin-exchange", "chosen");
  // Two totals stand in a row on the strip: each caption close before its own count.
  expectNumbersCaptioned("image/another/frame_coin.png", kTotalsCaptionReach);
  // Checks the strip's alignment, apart from the caption check before it, which looks at how near
  // each caption stands to its count.
  expectLineThroughTheMiddleOf("image/another/frame_coin.png");
  ASSERT_TRUE(tapPicture("image/another/btn_toitem.png"));
  settle(30);

  // From here several popups are opened by calling the scene directly instead of through the
  // buttons that lead to them. The pointer is used to the end of the test, so no step in between
  // may replace the running scene.
  Base* screen = running<GameMenuTopScene>();
  screen->showUseBoxUpItemPopup(5);
  shoot(432, "items", "member-box");
  // Closed by hand, as no button was tapped to leave it; otherwise it would still be up when the
  // stamina choice is photographed.
  screen->closeUseBoxUpItemPopup();
  screen->showStaminaRecoverWayPopup(0);
  shoot(450, "stamina", "choice");
  ASSERT_TRUE(tapPicture("image/system/btn_use_juel.png"));
  shoot(451, "stamina", "jewels");
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  screen->showUseItemListPopup(2);
  shoot(452, "stamina", "item-list");
  // The cost has to be set before the tap, because the tap opens the popup that is photographed
  // next.
  user->pendingStaminaCost = 25;
  ASSERT_TRUE(tapPicture("image/another/btn_use.png"));  // the large drink, the popup's last row
  shoot(453, "stamina", "several-items");
  ASSERT_TRUE(tapPicture("image/live/btn_exchange_no.png"));
  screen->showToBuyPopup();
  shoot(460, "jewels", "shortage");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  shoot(461, "jewels", "purchase");
  screen->closePurchasePopup();
  screen->showJewelBreakDownPopup({{"positiveSelector", ""}});
  shoot(462, "jewels", "breakdown");
}

}  // namespace

namespace {

TEST_F(MenuGallery, the_album_its_sort_and_filter_pages_and_a_card_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  // One album row has every flag set and the other has none, so both states are there for the grid
  // and for the filter to tell apart. They go in before the album is opened.
  user->userAlbum_update({{"CHARA_ID", "3"}, {"STATUS", "1"}, {"STATUS_EVO_LV_MAX", "1"}, {"STATUS_EVO_LOVE_MAX", "1"}});
  user->userAlbum_update({{"CHARA_ID", "7"}, {"STATUS", "0"}, {"STATUS_EVO_LV_MAX", "0"}, {"STATUS_EVO_LOVE_MAX", "0"}});
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu3.png"));
  shoot(470, "album", "grid");
  ASSERT_TRUE(tapPicture("image/another/btn_sort_up1.png"));
  shoot(471, "album", "sort-page");
  // This spot is tapped by position, not by picture. The sum starts from the lower edge of a
  // 460-high area centred on 320, at 90, and goes up 365, giving the point (668, 455). The tap is
  // not asserted itself; the next line, which needs a button of the filter page, is what notices a
  // miss.
  tapAt({568 + 100, 320 - 460 / 2.0f + 365});
  ASSERT_TRUE(tapPicture("image/another/btn_sort2_on1.png"));
  shoot(472, "album", "filter-page");
  ASSERT_TRUE(tapPicture("image/another/btn_kettei.png"));
  shoot(473, "album", "filtered");
  ASSERT_TRUE(tapPicture("image/another/btn_right.png"));
  shoot(474, "album", "next-page");
}

TEST_F(MenuGallery, the_data_transfer_from_the_menu_shows_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu8.png"));
  shoot(480, "transfer", "issue");
  ASSERT_TRUE(tapPicture("image/migration/btn_hakkou.png"));
  shoot(481, "transfer", "confirm");
  ASSERT_TRUE(tapPicture("image/migration/btn_ok2_new.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  // The code panel does not come at once after the second confirmation, so the test steps until
  // the scene holds one instead of waiting a fixed time. If it never comes, the assertion fails
  // and shot 482 is not taken. The running scene is asked for anew at each check.
  ASSERT_TRUE(stepUntil([] { return running<GameMenuTopScene>()->issueCompletePanel != nullptr; }));
  shoot(482, "transfer", "code");
  ASSERT_TRUE(tapPicture("image/migration/btn_ok2_new.png"));
  shoot(483, "transfer", "finish");
}

}  // namespace

namespace {

TEST_F(MenuGallery, the_member_limit_the_shop_entry_popups_and_the_check_play_question_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser::getInstance()->userFreeCandy = 60;
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu4.png"));
  settle(30);
  // The window at the timing section, its check-play button inside.
  auto* window = dynamic_cast<engine::ScrollView*>(engine::findNode(
      running<GameMenuTopScene>()->liveSettingsPanel, [](engine::Node* n) { return dynamic_cast<engine::ScrollView*>(n) != nullptr; }));
  // The search gives the first scroll view under the settings panel. A panel that is not up or
  // holds none must stop the test here, since the next line uses the pointer.
  ASSERT_NE(window, nullptr);
  // Jumps straight to the place, where the first test drags there; the settle after it lets the
  // moved button take its position before it is looked up and tapped.
  window->jumpToPercentVertical(80);
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_check.png"));
  shoot(414, "live-settings", "check-play");
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  ASSERT_TRUE(tapPicture("image/another/btn_cancel.png"));
  settle(30);

  // Each of these popups is opened by a call, photographed and closed again, so that the next
  // picture shows one popup and not a pile of them.
  Base* screen = running<GameMenuTopScene>();
  screen->showMemberUpPopup();
  shoot(433, "items", "member-limit");
  screen->closeMemberUpPopup();
  screen->showPremiumShopPopup();
  shoot(464, "shop-entry", "premium-shop");
  screen->closePremiumShopPopup();
  screen->showLoginPurchaseShopPopup();
  shoot(465, "shop-entry", "login-pass");
  screen->closeLoginPurchaseShopPopup();
  screen->showResetMarathonPop(1, 0);
  shoot(466, "shop-entry", "first-draw");
  screen->closeResetMarathonPop();
}

}  // namespace
