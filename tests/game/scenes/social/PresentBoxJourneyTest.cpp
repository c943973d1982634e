// The present box as a player reaches it from home, on the sample pack against the local
// game server: paging, a page received at once, one present received, the history view, and
// a cap that leaves what it cannot take in the box.
#include <gtest/gtest.h>

#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "scenes/social/GamePresentListScene.h"
#include "scenes/social/NodeGamePresentList.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"

namespace {

constexpr int kCoins = 1;

class PresentBoxJourney : public GameJourney {
 protected:
  // Writes the present straight into the user data with STATUS 0, the state of one still waiting.
  // The age is in seconds and backdates both time fields, which also lets a test choose the order
  // in which presents count as oldest.
  void give(int type, int id, int num, const std::string& title, int64_t age = 0) {
    const std::string given = std::to_string(engine::Clock::now() - age);
    DataUser::getInstance()->userPresent_insert({{"EVENT", "DEBUG"}, {"EVENT_ID", "0"}, {"TITLE", title}, {"MESSAGE", "おくりもの"},
                                                 {"ITEM_TYPE", std::to_string(type)}, {"ITEM_ID", std::to_string(id)},
                                                 {"ITEM_NUM", std::to_string(num)}, {"STATUS", "0"},
                                                 {"SYSTEM_FIRST_TIME", given}, {"SYSTEM_ACCESS_TIME", given}});
  }
  // Null while another scene runs, which lets the waits below poll it during a scene change. The
  // pointer goes stale once the box is reloaded, so fetch it anew after a receipt.
  NodeGamePresentList* box() {
    auto* scene = running<GamePresentListScene>();
    return scene ? scene->panel : nullptr;
  }
  bool reachBox() {
    return stepUntil([this] { return box() != nullptr; }) && (settle(40), true);
  }
  // Call it on the list of waiting presents, since pageLabel is null in the history view.
  std::string pageText() { return static_cast<engine::Label*>(box()->pageLabel)->getString(); }
  // The receipt popup's OK reloads the box. The old box is held until the new one stands, so
  // the new one cannot take its address.
  bool closeReceipt() {
    const engine::RefPtr<NodeGamePresentList> before(box());
    return tapPicture("image/system/btn_ok1.png") && stepUntil([this, &before] { return box() && box() != before.get(); }) &&
           (settle(40), true);
  }
};

TEST_F(PresentBoxJourney, pages_of_twenty_a_page_at_once_one_present_and_the_history) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  // Receives whatever already waits in the box, so that the counts below depend on the presents
  // given here alone.
  for (const FieldMap& waiting : user->userPresent_get()) user->receivePresent(waiting);
  // With 20 rows a page, 41 presents make two full pages and a third with a single row. An age of
  // 172800 seconds divided by 86400 gives the 2日前 tapped below.
  for (int i = 0; i < 41; ++i) give(0, kCoins, 10, "コイン×10", 86400 * 2);
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->presentButton; }));
  ASSERT_TRUE(tapPicture("image/home/new/btn_present.png"));
  ASSERT_TRUE(reachBox());
  EXPECT_EQ(pageText(), "1/3");
  EXPECT_EQ(box()->pageRows.size(), 20u);
  ASSERT_TRUE(tapText("2日前"));  // the age of a row
  ASSERT_TRUE(tapPicture("image/present/btn_right.png"));
  ASSERT_TRUE(tapPicture("image/present/btn_right.png"));
  ASSERT_TRUE(tapPicture("image/present/btn_right.png"));
  EXPECT_EQ(pageText(), "3/3") << "no page past the last";
  ASSERT_EQ(box()->pageRows.size(), 1u);

  // Brings userCoin up to date before it is read as the baseline; the same call precedes the
  // comparison at the end.
  user->setUserStatus();
  const int coins = user->userCoin;
  ASSERT_TRUE(tapPicture("image/present/btn_receive_all.png"));
  EXPECT_EQ(fieldOf(running<GamePresentListScene>()->popupParams, "message").asString(), "1個のプレゼントを\n受け取りました。");
  ASSERT_TRUE(closeReceipt());
  // 41 - 1 = 40 presents fill exactly two pages, so page 3 no longer exists.
  EXPECT_EQ(pageText(), "2/2") << "the emptied last page gives way to the one before";
  ASSERT_TRUE(tapPicture("image/present/btn_receive_all.png"));
  ASSERT_TRUE(closeReceipt());
  ASSERT_TRUE(tapPicture("image/present/btn_receive.png", 0));
  EXPECT_EQ(fieldOf(running<GamePresentListScene>()->popupParams, "message").asString(), "1個のプレゼントを\n受け取りました。");
  ASSERT_TRUE(closeReceipt());
  user->setUserStatus();
  // 1 from the last page, 20 from the next and 1 alone make 22 presents of 10 coins, 220 in all;
  // 41 - 22 leaves 19.
  EXPECT_EQ(user->userCoin, coins + 22 * 10);
  EXPECT_EQ(user->userPresent_get().size(), 19u);

  ASSERT_TRUE(tapPicture("image/present/btn_receive_ago.png"));
  // The list length tells the two views apart: at least 22 presents have been received yet the
  // history lists 20, against the 19 still waiting.
  ASSERT_TRUE(stepUntil([this] { return box() && box()->shownList.size() == 20u; }));
  settle(40);
  EXPECT_EQ(box()->pageLabel, nullptr) << "the history has no page label";
  ASSERT_TRUE(tapPicture("image/present/btn_to_receive.png"));
  ASSERT_TRUE(stepUntil([this] { return box() && box()->shownList.size() == 19u; }));
}

TEST_F(PresentBoxJourney, a_cap_reached_while_receiving_leaves_the_rest_in_the_box_and_says_so) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  for (const FieldMap& waiting : user->userPresent_get()) user->receivePresent(waiting);
  const int drink = 1;  // held up to 999
  user->userItem_update({{"ITEM_ID", std::to_string(drink)}, {"ITEM_NUM", "995"}, {"UPDATE_DATE", ""}});
  // 995 + 3 = 998 fits whole; of the second 3 just 1 fits below the cap of 999, so that row stays
  // in the box with 2. In the message a present taken in part counts as left, not as received.
  give(1, drink, 3, "スタミナドリンク×3");
  give(1, drink, 3, "スタミナドリンク×3");
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->presentButton; }));
  ASSERT_TRUE(tapPicture("image/home/new/btn_present.png"));
  ASSERT_TRUE(reachBox());
  ASSERT_TRUE(tapPicture("image/present/btn_receive_all.png"));
  EXPECT_EQ(fieldOf(running<GamePresentListScene>()->popupParams, "message").asString(),
            "1個のプレゼントを\n受け取りました。\n所持上限のため1個は\nプレゼントに残しています。");
  ASSERT_TRUE(closeReceipt());
  EXPECT_EQ(fieldOf(user->userItem_get(drink), "ITEM_NUM").asInt(), 999);
  ASSERT_EQ(box()->shownList.size(), 1u);
  EXPECT_EQ(fieldOf(box()->shownList.front(), "ITEM_NUM").asInt(), 2);
  // The row's text follows the remaining number, not the ×3 of the title it was given with.
  EXPECT_TRUE(tapText("スタミナドリンク×2"));
}

// The unit changes one second past the boundary, so 3600 still reads as minutes and 3601 as an
// hour. Values round down: 59 seconds are 0 minutes.
TEST(PresentAge, days_past_a_day_minutes_up_to_an_hour_and_a_second_hours_between) {
  const std::pair<int64_t, const char*> cases[] = {
      {59, "0分前"}, {3600, "60分前"}, {3601, "1時間前"}, {86400, "24時間前"}, {86401, "1日前"}, {86400 * 3, "3日前"}};
  for (const auto& [age, text] : cases) EXPECT_EQ(NodeGamePresentList::ageText(age), text) << age;
}

}  // namespace

// Ticket Mini past the holding limit wait in the box: each row is numbered with the holding it
// brings when received oldest first, and only the rows within the limit are received.
TEST_F(PresentBoxJourney, ticket_mini_past_the_limit_wait_numbered_as_they_would_be_received) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  for (const FieldMap& waiting : user->userPresent_get()) user->receivePresent(waiting);
  constexpr int kTicket = 16;
  user->userItem_update({{"ITEM_ID", std::to_string(kTicket)}, {"ITEM_NUM", "6"}, {"UPDATE_DATE", ""}});
  // On top of the 6 held, the running totals by age are 7, 10 and 12. The limit is 8, so the popup
  // speaks of 12 - 8 = 4 too many.
  give(1, kTicket, 1, "URガチャチケットmini×1", 300);
  give(1, kTicket, 3, "URガチャチケットmini×3", 200);
  give(1, kTicket, 2, "URガチャチケットmini×2", 100);
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->presentButton; }));
  ASSERT_TRUE(tapPicture("image/home/new/btn_present.png"));
  ASSERT_TRUE(reachBox());
  EXPECT_EQ(fieldOf(running<GamePresentListScene>()->popupParams, "message").asString(), "所持上限を超える4枚は\nプレゼントに残しています");
  for (const char* note : {"7枚目※8枚目まで受け取り可能", "10枚目※8枚目まで受け取り可能", "12枚目※8枚目まで受け取り可能"}) {
    EXPECT_TRUE(hasText(note)) << note;
  }
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/present/btn_receive_all.png"));
  EXPECT_EQ(fieldOf(running<GamePresentListScene>()->popupParams, "message").asString(),
            "1個のプレゼントを\n受け取りました。\n所持上限のため2個は\nプレゼントに残しています。");
  ASSERT_TRUE(closeReceipt());
  // 6 + 1 = 7. The next row would reach 10 and stays whole, although one more would fit; unlike
  // the drink, this item is not split.
  EXPECT_EQ(fieldOf(user->userItem_get(kTicket), "ITEM_NUM").asInt(), 7) << "the oldest, within the limit";
  ASSERT_EQ(box()->shownList.size(), 2u);
  EXPECT_TRUE(hasText("10枚目※8枚目まで受け取り可能"));
}
