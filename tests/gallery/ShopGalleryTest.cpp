// The shop as a player walks it from home: the shop top, the jewel list with the store's
// sheet and the finished purchase, a campaign's packs, the jewel breakdown, the pass shop
// with its dialog, the premium shop with its dialog and its song's information, and the
// jewel popup of the header, photographed for the gallery and held against the pack.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "scenes/gacha/GameShopTopScene.h"

namespace {
class ShopGallery : public GalleryWalk {
 protected:
  void waitForShopTop() {
    ASSERT_TRUE(stepUntil([] { return running<GameShopTopScene>() && running<GameShopTopScene>()->shopTop; }));
    settle(30);
  }
};
}  // namespace

TEST_F(ShopGallery, the_shop_its_lists_and_every_purchase_popup_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  user->inputCode = 1;
  user->userFreeCandy = 1000;
  user->updateUserStatus();
  ASSERT_TRUE(tapPicture("image/home/new/btn_shop.png"));
  ASSERT_TRUE(reach<GameShopTopScene>());
  settle(30);
  // The shop's help balloons come first on a first visit.
  for (int page = 0; page < 2 && tapPicture("image/tutorial/btn_tutorial_next.png"); ++page) settle(10);
  ASSERT_NO_FATAL_FAILURE(waitForShopTop());
  shoot(600, "shop", "top");

  ASSERT_TRUE(tapPicture("image/shop/btn_menu1.png"));
  settle(40);
  shoot(601, "shop", "jewel-list");
  EXPECT_TRUE(wordsClearOf("image/shop/header_corejuel.png", "image/system/btn_back.png")) << "the back button covers the title";
  expectIconBefore("1,000");
  ASSERT_TRUE(tapPicture("image/shop/btn_buy.png", 0));
  shoot(602, "shop", "store-sheet");
  for (const char* button : {"image/system/btn_quit.png", "image/shop/btn_buy.png"}) {
    EXPECT_EQ(textsUnderPicture(button), std::vector<std::string>()) << button << " lies over the list behind the sheet";
  }
  ASSERT_TRUE(tapPicture("image/shop/btn_buy.png"));
  ASSERT_TRUE(waitWhileLoading());
  settle(60);
  shoot(603, "shop", "purchase-finished");
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_NO_FATAL_FAILURE(waitForShopTop());

  ASSERT_TRUE(tapPicture("image/shop/campaign1.png"));
  settle(40);
  shoot(604, "shop", "campaign-list");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_NO_FATAL_FAILURE(waitForShopTop());

  ASSERT_TRUE(tapPicture("image/shop/btn_jewel_amount.png"));
  settle(40);
  shoot(605, "shop", "jewel-breakdown");
  // The free, the paid and the total jewels, each beside its name.
  expectNumbersCaptioned("image/shop/frame_havejuel.png");
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  ASSERT_NO_FATAL_FAILURE(waitForShopTop());

  ASSERT_TRUE(tapPicture("image/shop/btn_menu2.png"));
  settle(40);
  shoot(606, "shop", "pass-shop");
  expectNumbersCaptioned("image/shop/frame_pass.png");
  for (const char* close : {"image/shop/btn_close.png", "image/shop/frame_pass.png"}) {
    ASSERT_NE(shownPicture(close), nullptr) << close;
    EXPECT_TRUE(inside(worldBox(shownPicture(close)), screenBox())) << close << " lies at " << describe(worldBox(shownPicture(close)));
  }
  ASSERT_TRUE(tapPicture("image/shop/btn_pass1_on.png"));
  settle();
  shoot(607, "shop", "pass-dialog");
  ASSERT_TRUE(tapPicture("image/system/btn_quit.png"));
  ASSERT_TRUE(tapPicture("image/shop/btn_close.png"));
  ASSERT_NO_FATAL_FAILURE(waitForShopTop());

  // The premium shop's entry lies below the list's window.
  drag({820, 150}, {820, 500});
  settle(30);
  ASSERT_TRUE(tapPicture("image/shop/btn_menu3.png"));
  settle(40);
  shoot(608, "shop", "premium-shop");
  // The third offer sells items, several at once.
  ASSERT_TRUE(tapPicture("image/shop/btn_premium_buy.png", 2));
  settle();
  shoot(609, "shop", "premium-dialog");
  ASSERT_TRUE(tapPicture("image/event/btn_exchange_plus.png"));
  shoot(610, "shop", "premium-dialog-two");
  ASSERT_TRUE(tapPicture("image/system/btn_quit.png"));
  settle();
  // The song pass's song, played once on NORMAL to a score past the mission's A.
  FieldMap played = user->userMusic_get(2, 2);
  played["MUSIC_ID"] = 2;
  played["DIFFICULTY"] = 2;
  played["PLAY_COUNT"] = 1;
  played["HIGH_SCORE"] = 7000;
  played["MAX_COMBO"] = 45;
  played["CELAR_COUNT"] = 1;
  user->userMusic_insert(played);
  ASSERT_TRUE(tapPicture("image/shop/btn_info.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/live/icon_deff2_off.png"));
  settle();
  shoot(612, "shop", "premium-song-information");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/shop/btn_close.png"));
  ASSERT_NO_FATAL_FAILURE(waitForShopTop());

  running<GameShopTopScene>()->showPurchasePopup();
  settle(30);
  shoot(611, "shop", "jewel-popup");
  expectNothingMissing();
}
