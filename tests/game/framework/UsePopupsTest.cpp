// The stamina and item-use popups on the sample pack's items: what each spends and grants
// in the user-state store, what it tells the screen, and the shortage ways.
#include <gtest/gtest.h>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "framework/Ui.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"

namespace {

// The pack's items: a drink restores 10, the large one 50; the box ticket adds 5 members.
constexpr int kDrink = 1;
constexpr int kLargeDrink = 2;
constexpr int kBoxTicket = 5;

// Runs the popups on a recording screen and checks three places after the taps: the fields of
// DataUser, the item rows in the store, and the events and popup parameters the screen kept.
// Buttons are found by their image.
class UsePopups : public ScreenFixture {
 protected:
  // DataUser is shared through getInstance, so the fields the tests count on are set anew here.
  // Stamina 3 of 50 keeps adding the maximum apart from filling up to it: 53, not 50. When the
  // pack is missing, the skip leaves SetUp early and the test body does not run, so the null
  // screen and user are not reached.
  void SetUp() override {
    if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
    screen = runRecordingScreen();
    user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->userStamina = 3;
    user->userStaminaMax = 50;
    user->userCandy = 0;
    user->userFreeCandy = 10;
    user->pendingStaminaCost = 0;
    user->updateUserStatus();
  }

  void hold(int itemId, int count) {
    user->userItem_update({{"ITEM_ID", std::to_string(itemId)}, {"ITEM_NUM", std::to_string(count)}, {"UPDATE_DATE", ""}});
  }
  int held(int itemId) { return fieldOf(user->userItem_get(itemId), "ITEM_NUM").asInt(); }

  // Settles first so that a popup opened just before is laid out when its button is looked up, and
  // again after so that the result can be checked. False means no such button was found and
  // nothing was tapped, so ASSERT_TRUE on it checks the button's presence too.
  bool tap(const std::string& image) {
    settle();
    engine::Node* button = buttonShowing(screen, image);
    if (!button) return false;
    backend.tap(middleOf(button));
    settle();
    return true;
  }
  // The OK of the follow-up general popup.
  bool tapFollowUp() {
    return tap("image/system/btn_ok.png") || tap("image/system/btn_yes.png") || tap("image/system/btn_ok1.png");
  }
  // Collects the strings of the labels under the popup with this tag. A popup that is not open
  // gives an empty list, so has() then answers false instead of the test touching a null node.
  std::vector<std::string> texts(int tag) {
    std::vector<std::string> found;
    engine::Node* popup = screen->getChildByTag(tag);
    if (!popup) return found;
    for (engine::Node* n : engine::findNodes(popup, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n); })) {
      found.push_back(static_cast<engine::Label*>(n)->getString());
    }
    return found;
  }
  // Compares whole strings: "1" is not found in a label reading "13".
  bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  RecordingScreen* screen = nullptr;
  DataUser* user = nullptr;
};

TEST_F(UsePopups, five_jewels_refill_stamina_by_its_maximum_and_the_screen_hears_of_it_after_ok) {
  screen->showStaminaRecoverWayPopup(0);
  ASSERT_TRUE(tap("image/system/btn_use_juel.png"));
  ASSERT_NE(screen->getChildByTag(overlay::kStaminaRecoverTag), nullptr);
  EXPECT_TRUE(has(texts(overlay::kStaminaRecoverTag), "10個")) << "the jewels held";
  ASSERT_TRUE(tap("image/system/btn_yes.png"));
  // The maximum is added to what is there, 3 + 50, so the result may stand above the maximum.
  EXPECT_EQ(user->userStamina, 53);
  EXPECT_EQ(user->userFreeCandy, 5);
  user->setUserStatus();
  EXPECT_EQ(user->userStamina, 53) << "saved in the store";
  EXPECT_EQ(fieldOf(screen->popupParams, "message").asString(), "スタミナを回復しました。");
  ASSERT_TRUE(tapFollowUp());
  EXPECT_EQ(screen->events.back(), "onStaminaRecovered");
}

TEST_F(UsePopups, too_few_jewels_open_the_shortage_popup_in_mode_0_and_hide_the_jewel_way_in_mode_1) {
  user->userFreeCandy = 4;
  screen->showStaminaRecoverPopup(1);
  EXPECT_EQ(screen->getChildByTag(overlay::kStaminaRecoverTag), nullptr) << "mode 1 offers no jewels to a player short of them";
  screen->showStaminaRecoverWayPopup(1);
  EXPECT_EQ(buttonShowing(screen, "image/system/btn_use_juel.png"), nullptr);
  ASSERT_TRUE(tap("image/system/btn_no.png"));
  EXPECT_FALSE(screen->isPopupOpen);

  // In mode 0 the popup opens even with 4 jewels, one short of the cost; the shortage shows at
  // yes, which leads to the buy popup and leaves jewels and stamina alone.
  screen->showStaminaRecoverPopup(0);
  ASSERT_TRUE(tap("image/system/btn_yes.png"));
  EXPECT_EQ(user->userFreeCandy, 4) << "nothing spent";
  EXPECT_EQ(user->userStamina, 3);
  ASSERT_NE(screen->getChildByTag(overlay::kToBuyTag), nullptr);
  ASSERT_TRUE(tap("image/system/btn_no.png"));
  EXPECT_EQ(screen->events.back(), "onToBuyNo");
}

TEST_F(UsePopups, one_stamina_item_adds_its_value_and_is_taken_from_the_store) {
  hold(kDrink, 2);
  screen->showUseStaminaRecoverItemPopup(kDrink);
  // Read before yes is tapped, while the popup is open. Items go from 2 to 1 and stamina from 3 to
  // 3 + 10 = 13.
  const auto shown = texts(overlay::kStaminaItemTag);
  EXPECT_TRUE(has(shown, "2") && has(shown, "1") && has(shown, "3") && has(shown, "13")) << "before and after";
  ASSERT_TRUE(tap("image/system/btn_yes.png"));
  EXPECT_EQ(held(kDrink), 1);
  EXPECT_EQ(user->userStamina, 13);
  ASSERT_TRUE(tapFollowUp());
  EXPECT_EQ(screen->events.back(), "onStaminaRecoveredByItem");
}

TEST_F(UsePopups, no_item_held_opens_no_item_popup_and_no_keeps_the_item) {
  screen->showUseStaminaRecoverItemPopup(kDrink);
  EXPECT_EQ(screen->getChildByTag(overlay::kStaminaItemTag), nullptr);
  hold(kDrink, 1);
  screen->showUseStaminaRecoverItemPopup(kDrink);
  ASSERT_TRUE(tap("image/system/btn_no.png"));
  EXPECT_EQ(held(kDrink), 1);
  EXPECT_EQ(screen->events.back(), "onCancelUseStaminaRecoverItem");
}

TEST_F(UsePopups, the_multi_item_count_covers_the_waiting_live_and_steps_up_to_the_maximum) {
  // S 10, M 100, V 10 (the drink), C 55, N 9.
  user->userStamina = 10;
  user->userStaminaMax = 100;
  user->pendingStaminaCost = 55;
  hold(kDrink, 9);
  // 55 - 10 leaves 45 to cover, and four drinks would give just 40, so the popup starts at 5 and
  // shows 10 + 50 = 60.
  screen->showMultiUseStaminaRecoverItemPopup(kDrink);
  EXPECT_EQ(screen->multiUseCount, 5) << "5 x 10 reaches the 45 the live still needs";
  EXPECT_EQ(screen->multiUseRecoverTotal, 50);
  EXPECT_EQ(static_cast<engine::Label*>(screen->staminaAfterLabel)->getString(), "60");
  EXPECT_EQ(static_cast<engine::Label*>(screen->staminaMaxLabel)->getString(), "/100");
  // Four taps lead from 5 to 9; the bound of ten ends the loop even if the button never hides.
  for (int i = 0; i < 10; ++i) {
    engine::Node* plus = ui::buttonItem(screen->multiUsePlusButton);
    if (!plus->isVisible()) break;
    backend.tap(middleOf(plus));
    settle(2);
  }
  EXPECT_EQ(screen->multiUseCount, 9) << "the last step may pass the maximum, never the items held";
  EXPECT_FALSE(screen->multiUsePlusButton->isVisible());
  ASSERT_TRUE(tap("image/live/btn_exchange_yes.png"));
  EXPECT_EQ(held(kDrink), 0);
  EXPECT_EQ(user->userStamina, 100);
}

TEST_F(UsePopups, with_one_item_held_the_plus_button_shows_and_a_tap_on_it_changes_nothing) {
  user->userStamina = 10;
  user->userStaminaMax = 100;
  user->pendingStaminaCost = 55;
  hold(kDrink, 1);
  // The cost would call for 5 drinks, but one is held, so the count starts at 1. Minus is hidden
  // there while plus stays visible, which is why the tap itself has to be tried.
  screen->showMultiUseStaminaRecoverItemPopup(kDrink);
  settle();
  ASSERT_EQ(screen->multiUseCount, 1);
  EXPECT_FALSE(screen->multiUseMinusButton->isVisible());
  ASSERT_TRUE(screen->multiUsePlusButton->isVisible());
  backend.tap(middleOf(ui::buttonItem(screen->multiUsePlusButton)));
  settle(2);
  EXPECT_EQ(screen->multiUseCount, 1) << "never more than the items held";
  EXPECT_EQ(screen->multiUseRecoverTotal, 10);
}

TEST_F(UsePopups, at_full_stamina_the_multi_item_popup_chooses_nothing_and_yes_is_not_told_as_a_recovery) {
  // Stamina equals the maximum and no live is waiting, so nothing is lacking and the count stays
  // 0. Yes then goes the way of a cancel: the items stay and the cancel event is sent.
  user->userStamina = 50;
  hold(kLargeDrink, 3);
  screen->showMultiUseStaminaRecoverItemPopup(kLargeDrink);
  EXPECT_EQ(screen->multiUseCount, 0);
  ASSERT_TRUE(tap("image/live/btn_exchange_yes.png"));
  EXPECT_EQ(held(kLargeDrink), 3);
  EXPECT_EQ(user->userStamina, 50);
  EXPECT_FALSE(screen->isPopupOpen) << "no follow-up saying stamina was recovered";
  EXPECT_EQ(screen->events.back(), "onCancelUseStaminaRecoverItem");
}

TEST_F(UsePopups, the_stamina_item_list_leads_to_the_multi_item_popup_and_ignores_an_item_not_held) {
  hold(kLargeDrink, 2);
  screen->showUseItemListPopup(2);
  engine::Node* list = screen->getChildByTag(overlay::kItemListTag);
  ASSERT_NE(list, nullptr);
  // Row tags count from 0, here the drink and then the large one. Other nodes may bear the same
  // tag number, so the type is checked as well.
  const auto useOfRow = [list](int row) {
    return engine::findNode(list, [row](engine::Node* n) { return n->getTag() == row && dynamic_cast<engine::MenuItem*>(n); });
  };
  ASSERT_NE(useOfRow(1), nullptr) << "a row for each stamina item";
  backend.tap(middleOf(useOfRow(0)));  // the drink: none held
  settle();
  EXPECT_NE(screen->getChildByTag(overlay::kItemListTag), nullptr) << "the list stays";
  // The list leaves the screen after this tap, so the checks below ask the screen by tag and do
  // not go through the captured list pointer.
  backend.tap(middleOf(useOfRow(1)));
  settle();
  EXPECT_EQ(screen->getChildByTag(overlay::kItemListTag), nullptr);
  EXPECT_NE(screen->getChildByTag(overlay::kMultiStaminaItemTag), nullptr);
}

TEST_F(UsePopups, a_member_box_item_raises_the_card_limit_by_5) {
  // info is a copy; the 40 reaches the store through userInfo_update, which has to come before the
  // popup opens for it to show 40 and 45.
  FieldMap info = user->userInfo_get();
  info["USER_CARD_MAX"] = "40";
  user->userInfo_update(info);
  hold(kBoxTicket, 1);
  screen->showUseBoxUpItemPopup(kBoxTicket);
  const auto shown = texts(overlay::kBoxUpItemTag);
  EXPECT_TRUE(has(shown, "40") && has(shown, "45"));
  ASSERT_TRUE(tap("image/system/btn_yes.png"));
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_CARD_MAX").asInt(), 45);
  EXPECT_EQ(held(kBoxTicket), 0);
  EXPECT_EQ(fieldOf(screen->popupParams, "message").asString(), "メンバー数の上限を\n40→45に増加しました。");
  ASSERT_TRUE(tapFollowUp());
  EXPECT_EQ(screen->events.back(), "onMemberUpedByItem");
}

TEST_F(UsePopups, the_jewel_breakdown_shows_free_paid_and_total_and_sends_its_selector) {
  // The three numbers differ, so a missing one cannot be covered by another label: 3 + 7 = 10.
  user->userFreeCandy = 3;
  user->userCandy = 7;
  screen->showJewelBreakDownPopup({{"positiveSelector", "onCloseJewelBreakDown"}});
  const auto shown = texts(overlay::kJewelBreakDownTag);
  EXPECT_TRUE(has(shown, "3") && has(shown, "7") && has(shown, "10"));
  ASSERT_TRUE(tap("image/system/btn_ok1.png"));
  EXPECT_EQ(screen->events.back(), "onCloseJewelBreakDown");
}

}  // namespace
