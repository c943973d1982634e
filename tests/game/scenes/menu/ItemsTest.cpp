// The item list and the coin exchange of the menu, on the sample pack's item tables: what a
// use, a ticket exchange and a coin exchange take from and give to the user-state store.
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/NodeGameMenuTop.h"
#include "scenes/menu/NodeGameMenuCoinExchange.h"
#include "scenes/menu/NodeGameMenuItemList.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"

namespace {

// The pack's items: the drink (restores 10, 1,000 coins), the lesson ticket (5,000 coins),
// the UR gacha ticket Mini and the time-limited UR gacha ticket.
constexpr int kDrink = 1;
constexpr int kLessonTicket = 3;
constexpr int kUrTicketMini = 11;
// The UR ticket is addressed by type and id together, through addItemByType and
// getCurrentItemCountByType. The other ids are plain ITEM_ID keys read by hold and held, so the
// two ways of counting are not interchangeable.
constexpr int kTimeLimitType = 4;
constexpr int kUrTicket = 2;

// A button or a hold button (a bare picture) showing the image.
engine::Node* pictureOn(engine::Node* root, const std::string& image) {
  // A real button wins. The sprite search is the fallback for hold buttons such as the exchange's
  // plus, and it matches the end of the texture name, so a folder in front of the image path does
  // not matter. A sprite without a texture is passed over before its name is read.
  if (engine::Node* button = buttonShowing(root, image)) return button;
  return engine::findNode(root, [&image](engine::Node* n) {
    const auto* sprite = dynamic_cast<engine::Sprite*>(n);
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& name = sprite->getTexture()->getName();
    return name.ends_with(image);
  });
}

// Null when some other scene is running, which openItems uses to tell that the menu was not
// reached.
GameMenuTopScene* menu() { return dynamic_cast<GameMenuTopScene*>(Base::getRunningBase()); }

class MenuItems : public ScreenFixture {
 protected:
  // A skip here keeps the test body from running, so the tests may rely on the pack's tables.
  // Stamina 20 of 50 leaves room for a drink's 10, and the 100 coins are the base that the
  // exchange adds to. updateUserStatus then writes these values to the store.
  void SetUp() override {
    if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
    user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->userStamina = 20;
    user->userStaminaMax = 50;
    user->userCoin = 100;
    user->updateUserStatus();
  }

  // Sets the count rather than adding to it: 7 followed by 8 leaves 8 held, not 15.
  void hold(int itemId, int count) {
    user->userItem_update({{"ITEM_ID", std::to_string(itemId)}, {"ITEM_NUM", std::to_string(count)}, {"UPDATE_DATE", ""}});
  }
  int held(int itemId) { return fieldOf(user->userItem_get(itemId), "ITEM_NUM").asInt(); }

  // Opens the list the way a player does, by tapping the menu entry, and returns null if the scene
  // or the entry is not found, so callers assert on the result before using it. The panel pointer
  // is read last because the tap is what creates the panel.
  NodeGameMenuItemList* openItems() {
    Manager::gotoScene(230);
    backend.stepFrames(60);
    if (!menu()) return nullptr;
    // Tag and type are tested together, so another kind of node that happens to carry the same
    // number is not tapped.
    engine::Node* entry = engine::findNode(menu()->menuPage, [](engine::Node* n) {
      return n->getTag() == GameMenuTopScene::kItems && dynamic_cast<engine::MenuItem*>(n) != nullptr;
    });
    if (!entry) return nullptr;
    backend.tap(middleOf(entry));
    settle(30);
    return menu()->itemListPanel;
  }
  // The row of an item in the list, -1 when it is not there.
  static int rowOf(const FieldMapList& rows, int id, int category) {
    // The id alone is ambiguous: the drink is ID 1 in category 0 and a time-limited item is ID 1
    // in category 1. Both fields have to match.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (fieldOf(rows[i], "ID").asInt() == id && fieldOf(rows[i], "ITEM_CATEGORY").asInt() == category) return static_cast<int>(i);
    }
    return -1;
  }
  // Scrolls the list to the row and taps the button of that tag on it.
  void tapRowButton(engine::Node* container, int row, const std::string& image) {
    // Row frames are tagged from 100 upwards, so row 0 is tag 100 and row 3 is tag 103. A failed
    // ASSERT leaves just this helper, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    engine::Node* frame = container->getChildByTag(100 + row);
    ASSERT_NE(frame, nullptr) << row;
    auto* view = dynamic_cast<engine::ScrollView*>(container->getParent());
    ASSERT_NE(view, nullptr);
    // The height that can be scrolled. When the content fits the window it is zero or less, and
    // the jump is skipped, which also avoids dividing by zero.
    const float range = view->getInnerContainerSize().height - view->getContentSize().height;
    if (range > 0) {
      // Positions count upwards from the bottom, so the distance from the top is the height minus
      // y. With a container and inner height of 1000, a window of 400 and a row at y 700, fromTop
      // is 300, range is 600 and the jump goes to (300 - 69.5) / 600, about 38 percent. The clamp
      // holds rows near either end to 0 or 100.
      const float fromTop = container->getContentSize().height - frame->getPositionY();
      view->jumpToPercentVertical(std::clamp((fromTop - 69.5f) / range * 100, 0.0f, 100.0f));
    }
    // The button's place on screen is worked out after the jump has settled; a position taken
    // earlier would send the tap to where the row used to be.
    settle(2);
    engine::Node* button = pictureOn(frame, image);
    ASSERT_NE(button, nullptr) << image;
    backend.tap(middleOf(button));
    settle();
  }
  // Searches the whole menu, popups included, and not one row. The settle before it lets a popup
  // appear, and the 30 frames after it let panels finish changing before the caller looks at them.
  void tapOn(const std::string& image) {
    settle();
    engine::Node* button = buttonShowing(menu(), image);
    ASSERT_NE(button, nullptr) << image;
    backend.tap(middleOf(button));
    settle(30);
  }

  DataUser* user = nullptr;
};

TEST_F(MenuItems, the_list_holds_sub_items_then_time_limited_ones_by_order_a_sub_item_first_on_a_tie) {
  const FieldMapList rows = NodeGameMenuItemList::listRows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rowOf(rows, kDrink, 0), 0);
  EXPECT_EQ(rowOf(rows, 1, 1), 1) << "the time-limited item of ORDER 1 after the drink";
  EXPECT_GE(rowOf(rows, kUrTicketMini, 0), 0);
}

TEST_F(MenuItems, a_drink_used_from_the_list_restores_stamina_and_the_row_shows_the_new_count) {
  hold(kDrink, 3);
  NodeGameMenuItemList* list = openItems();
  ASSERT_NE(list, nullptr);
  // The index into rows is also the number behind the frame's tag, so one value finds both the
  // data and the picture.
  const int row = rowOf(list->rows, kDrink, 0);
  ASSERT_NO_FATAL_FAILURE(tapRowButton(list->listContainer, row, "image/another/btn_use.png"));
  ASSERT_NE(menu()->getChildByTag(overlay::kStaminaItemTag), nullptr);
  ASSERT_NO_FATAL_FAILURE(tapOn("image/system/btn_yes.png"));
  // One drink gives 20 + 10 = 30 and leaves 3 - 1 = 2.
  EXPECT_EQ(user->userStamina, 30);
  EXPECT_EQ(held(kDrink), 2);
  ASSERT_NO_FATAL_FAILURE(tapOn("image/system/btn_ok.png"));
  // The frame is looked up again after the use. Inside it the count label is tagged with the bare
  // row index, without the 100.
  engine::Node* frame = list->listContainer->getChildByTag(100 + row);
  EXPECT_EQ(static_cast<engine::Label*>(frame->getChildByTag(row))->getString(), "2");
}

TEST_F(MenuItems, at_full_stamina_a_drink_is_refused_with_a_message_and_kept) {
  hold(kDrink, 1);
  // Equal to the userStaminaMax from SetUp, so the drink has nothing to restore.
  user->userStamina = 50;
  NodeGameMenuItemList* list = openItems();
  ASSERT_NE(list, nullptr);
  ASSERT_NO_FATAL_FAILURE(tapRowButton(list->listContainer, rowOf(list->rows, kDrink, 0), "image/another/btn_use.png"));
  EXPECT_EQ(fieldOf(menu()->popupParams, "message").asString(), "スタミナがMAXの為\n回復できません。");
  EXPECT_EQ(held(kDrink), 1);
}

TEST_F(MenuItems, eight_ur_ticket_minis_become_one_ur_ticket_and_seven_do_nothing) {
  hold(kUrTicketMini, 7);
  NodeGameMenuItemList* list = openItems();
  ASSERT_NE(list, nullptr);
  const int row = rowOf(list->rows, kUrTicketMini, 0);
  ASSERT_NO_FATAL_FAILURE(tapRowButton(list->listContainer, row, "image/another/btn_use.png"));
  EXPECT_FALSE(menu()->isPopupOpen);
  // The same list is still open, and the second tap now gets the popup: the tap goes by the count
  // held at that moment, not by the one present when the list was built.
  hold(kUrTicketMini, 8);
  ASSERT_NO_FATAL_FAILURE(tapRowButton(list->listContainer, row, "image/another/btn_use.png"));
  ASSERT_TRUE(menu()->isPopupOpen);
  ASSERT_NO_FATAL_FAILURE(tapOn("image/system/btn_yes.png"));
  EXPECT_EQ(held(kUrTicketMini), 0);
  EXPECT_EQ(user->getCurrentItemCountByType(kTimeLimitType, kUrTicket), 1);
  // The earlier pointer is compared by address and not followed, since its panel has been
  // replaced.
  ASSERT_NE(menu()->itemListPanel, nullptr);
  EXPECT_NE(menu()->itemListPanel, list) << "a new list with the new counts";
}

TEST_F(MenuItems, minis_are_kept_when_the_ur_ticket_is_at_its_cap) {
  user->addItemByType(kTimeLimitType, kUrTicket, 10);
  // Confirms that the ten were really accepted; otherwise the refusal below would prove nothing
  // about the cap.
  ASSERT_EQ(user->getCurrentItemCountByType(kTimeLimitType, kUrTicket), 10);
  hold(kUrTicketMini, 8);
  NodeGameMenuItemList* list = openItems();
  ASSERT_NE(list, nullptr);
  ASSERT_NO_FATAL_FAILURE(tapRowButton(list->listContainer, rowOf(list->rows, kUrTicketMini, 0), "image/another/btn_use.png"));
  // The confirmation still opens at the cap. The refusal comes after Yes, before the minis are
  // taken.
  ASSERT_NO_FATAL_FAILURE(tapOn("image/system/btn_yes.png"));
  EXPECT_EQ(held(kUrTicketMini), 8) << "nothing is taken for a ticket that could not be given";
  EXPECT_EQ(user->getCurrentItemCountByType(kTimeLimitType, kUrTicket), 10);
}

TEST_F(MenuItems, the_coin_exchange_turns_the_chosen_items_into_coins_and_never_chooses_more_than_held) {
  hold(kDrink, 3);
  hold(kLessonTicket, 2);
  ASSERT_NE(openItems(), nullptr);
  ASSERT_NO_FATAL_FAILURE(tapOn("image/another/btn_tocoijn.png"));
  NodeGameMenuCoinExchange* exchange = menu()->coinExchangePanel;
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(menu()->itemListPanel, nullptr);
  settle(30);
  // The taps below go by row number, so the order of the first two rows is pinned down first.
  ASSERT_EQ(fieldOf(exchange->rows[0], "ITEM_ID").asInt(), kDrink);
  ASSERT_EQ(fieldOf(exchange->rows[1], "ITEM_ID").asInt(), kLessonTicket);
  // Four taps against three drinks: the fourth must leave the count at 3.
  for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(tapRowButton(exchange->listContainer, 0, "image/another/btn_plus.png"));
  EXPECT_EQ(exchange->selectedCounts[0], 3) << "no more than the three held";
  for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(tapRowButton(exchange->listContainer, 1, "image/another/btn_plus.png"));
  EXPECT_EQ(exchange->coinsToGet, 3 * 1000 + 2 * 5000);
  ASSERT_NO_FATAL_FAILURE(tapOn("image/another/btn_change.png"));
  EXPECT_EQ(user->userCoin, 100 + 13000);
  EXPECT_EQ(held(kDrink), 0);
  EXPECT_EQ(held(kLessonTicket), 0);
  EXPECT_EQ(exchange->coinsToGet, 0);
  EXPECT_EQ(exchange->selectedCounts[0], 0);
  // Reads the status back from the store, so the next check sees the saved coins and not just the
  // value in memory.
  user->setUserStatus();
  EXPECT_EQ(user->userCoin, 13100) << "saved in the store";
}

TEST_F(MenuItems, a_held_plus_steps_at_once_after_24_frames_and_then_ever_faster) {
  // Enough drinks that the limit on held items cannot stop the repeating.
  hold(kDrink, 100);
  ASSERT_NE(openItems(), nullptr);
  ASSERT_NO_FATAL_FAILURE(tapOn("image/another/btn_tocoijn.png"));
  NodeGameMenuCoinExchange* exchange = menu()->coinExchangePanel;
  ASSERT_NE(exchange, nullptr);
  settle(30);
  engine::Node* plus = pictureOn(exchange->listContainer->getChildByTag(100), "image/another/btn_plus.png");
  ASSERT_NE(plus, nullptr);
  // The touch itself makes the first step. While it is held, further steps come after 24, 11 and
  // 10 frames, that is at frames 24, 35 and 45, taking the count to 2, 3 and 4.
  backend.touchBegan(1, middleOf(plus));
  EXPECT_EQ(exchange->selectedCounts[0], 1);
  backend.stepFrames(23);
  EXPECT_EQ(exchange->selectedCounts[0], 1);
  backend.stepFrames(1);
  EXPECT_EQ(exchange->selectedCounts[0], 2);
  backend.stepFrames(11);
  EXPECT_EQ(exchange->selectedCounts[0], 3);
  backend.stepFrames(10);
  EXPECT_EQ(exchange->selectedCounts[0], 4);
  backend.touchEnded(1, middleOf(plus));
  // Sixty frames is longer than the longest wait between steps, so a repeat that was still running
  // would show.
  backend.stepFrames(60);
  EXPECT_EQ(exchange->selectedCounts[0], 4) << "released: no more steps";
}

TEST_F(MenuItems, an_exchange_table_of_1000_rows_offers_999_and_overruns_nothing) {
  // The empty first object lets every generated row begin with a comma. The table ends up with
  // 1001 entries, of which 1000 carry data.
  std::string table = "[{}";
  for (int i = 1; i <= 1000; ++i) {
    table += ",{\"ID\":" + std::to_string(i) + ",\"COIN\":1,\"ITEM_TYPE\":1,\"ITEM_ID\":1,\"NAME\":\"x\",\"ORDER\":" + std::to_string(i) + "}";
  }
  table += "]";
  // The table has to be in place before the exchange opens, because the panel takes its rows from
  // it.
  ASSERT_TRUE(DataMaster::getInstance()->primeTable("master_coin_exchange.json", table));
  ASSERT_NE(openItems(), nullptr);
  ASSERT_NO_FATAL_FAILURE(tapOn("image/another/btn_tocoijn.png"));
  NodeGameMenuCoinExchange* exchange = menu()->coinExchangePanel;
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->rows.size(), static_cast<size_t>(NodeGameMenuCoinExchange::kMaxRows));
}

}  // namespace
