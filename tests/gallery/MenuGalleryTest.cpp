// The menu as a player opens it from the home screen: the live settings (top,
// timing and sounds, the pro-mode question) and the system settings, photographed for the
// gallery and held against the pack.
#include <gtest/gtest.h>

#include "GalleryCamera.h"
#include "ScreenAudit.h"
#include "data/user/DataUser.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"

namespace {


class MenuGallery : public GameJourney {
 protected:
  void shoot(int number, const std::string& screen, const std::string& state) {
    settle();
    EXPECT_FALSE(camera.shoot(number, screen, state).empty()) << screen << " " << state;
    for (const std::string& finding : auditScreen(engine::Director::getInstance()->getRunningScene(), samplePackPictures())) {
      // The menu page under the panels does not have its pictures in the pack yet.
      if (finding.find("image/another/btn_menu") != std::string::npos ||
          finding.find("image/another/popup_1.png") != std::string::npos) {
        continue;
      }
      ADD_FAILURE() << screen << " " << state << ": " << finding;
    }
  }

  GalleryCamera camera;
};

TEST_F(MenuGallery, the_menu_page_and_the_live_and_system_settings_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu4.png"));
  shoot(410, "live-settings", "top");
  ASSERT_TRUE(tapPicture("image/another/btn_pro_off.png"));
  shoot(411, "live-settings", "pro-question");
  ASSERT_TRUE(tapPicture("image/another/btn_no_pro.png"));
  drag({568, 150}, {568, 500});
  shoot(412, "live-settings", "icons-and-timing");
  drag({568, 150}, {568, 500});
  drag({568, 150}, {568, 500});
  shoot(413, "live-settings", "sounds");
  ASSERT_TRUE(tapPicture("image/another/btn_cancel.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_menu5.png"));
  shoot(420, "system-settings", "top");
}

}  // namespace

namespace {

TEST_F(MenuGallery, the_item_list_the_coin_exchange_and_the_stamina_and_item_popups_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  for (const auto& [item, count] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{5, 1}, std::pair{11, 8}}) {
    user->userItem_update({{"ITEM_ID", std::to_string(item)}, {"ITEM_NUM", std::to_string(count)}, {"UPDATE_DATE", ""}});
  }
  user->userStamina = std::max(0, user->userStaminaMax - 30);
  user->userFreeCandy = 12;
  user->updateUserStatus();
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png") || tapText("メニュー"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu2.png"));
  shoot(430, "items", "list");
  ASSERT_TRUE(tapPicture("image/another/btn_use.png", 0));
  shoot(431, "items", "stamina-drink");
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  ASSERT_TRUE(tapPicture("image/another/btn_tocoijn.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_plus.png", 0));
  shoot(440, "coin-exchange", "chosen");
  ASSERT_TRUE(tapPicture("image/another/btn_toitem.png"));
  settle(30);

  Base* screen = running<GameMenuTopScene>();
  screen->showUseBoxUpItemPopup(5);
  shoot(432, "items", "member-box");
  screen->closeUseBoxUpItemPopup();
  screen->showStaminaRecoverWayPopup(0);
  shoot(450, "stamina", "choice");
  ASSERT_TRUE(tapPicture("image/system/btn_use_juel.png"));
  shoot(451, "stamina", "jewels");
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  screen->showUseItemListPopup(2);
  shoot(452, "stamina", "item-list");
  user->pendingStaminaCost = 25;
  ASSERT_TRUE(tapPicture("image/another/btn_use.png"));  // the large drink, the popup's last row
  shoot(453, "stamina", "several-items");
  ASSERT_TRUE(tapPicture("image/live/btn_exchange_no.png"));
  screen->showToBuyPopup();
  shoot(460, "jewels", "shortage");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  shoot(461, "jewels", "purchase-placeholder");
  screen->closePurchasePopup();
  screen->showJewelBreakDownPopup({{"positiveSelector", ""}});
  shoot(462, "jewels", "breakdown");
}

}  // namespace
