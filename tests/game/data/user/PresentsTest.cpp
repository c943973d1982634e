/*
 * Checks the present box: which presents wait, what receiving them grants, and the history kept
 * afterwards. The helper give inserts a waiting row, receivePresent pays it out and changes that
 * row, and the getters then show it as waiting or received. The clock is moved by hand where the
 * order of times matters.
 */
#include "UserFixture.h"
#include "engine/Clock.h"

namespace {

class PresentsTest : public UserFixture {
 protected:
  void SetUp() override { newDatabase(); }
  void give(const std::string& event, const std::string& eventId, int type, int id, int num) {
    const std::string now = std::to_string(engine::Clock::now());
    user().userPresent_insert({{"EVENT", event}, {"EVENT_ID", eventId}, {"TITLE", "t"}, {"MESSAGE", "m"},
                               {"ITEM_TYPE", std::to_string(type)}, {"ITEM_ID", std::to_string(id)},
                               {"ITEM_NUM", std::to_string(num)}, {"STATUS", "0"}, {"SYSTEM_FIRST_TIME", now},
                               {"SYSTEM_ACCESS_TIME", now}});
  }
};

}  // namespace

TEST_F(PresentsTest, presents_wait_until_received_once) {
  give("LOGIN", "1", 0, 1, 100);
  give("CODE", "abc", 1, 16, 2);
  const FieldMapList waiting = user().userPresent_get();
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(fieldOf(waiting[0], "EVENT").asString(), "CODE");

  const int coins = user().userCoin;
  user().receivePresent(waiting[1]);
  // The lookup by event still finds the received row, so this is a second try on it; the coins
  // rise by 100 once.
  user().receivePresent(user().userPresent_get("LOGIN", "1").front());
  EXPECT_EQ(user().userCoin, coins + 100);
  EXPECT_EQ(user().userPresent_get().size(), 1u);
  EXPECT_EQ(user().userPresent_get_received().size(), 1u);

  user().addSubItem(16, 3);
  // The 3 tickets held and the 2 still waiting in the CODE present add up to 5.
  EXPECT_EQ(user().getUrTicketMiniCount(), 5);
  // Stored as '01', the type still has to match 1, so the lookup must compare numbers and not
  // text.
  exec("UPDATE userPresent SET ITEM_TYPE = '01' WHERE EVENT = 'CODE'");
  EXPECT_EQ(user().userPresent_get(1, 16).size(), 1u);
}

TEST_F(PresentsTest, received_history_keeps_the_latest_twenty_removed_or_not) {
  for (int i = 0; i < 25; ++i) {
    give("DEBUG", std::to_string(i), 0, 7, 1);
    engine::Clock::advance(1);
  }
  // The newest present comes first, so number 24 is received first and number 0 last. That puts 0
  // at the head of the history and 24 outside the latest twenty, though its row remains.
  for (const FieldMap& present : user().userPresent_get()) {
    user().receivePresent(present);
    engine::Clock::advance(1);
  }
  user().userPresent_deleteAllReceived();
  const FieldMapList history = user().userPresent_get_received();
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(fieldOf(history[0], "STATUS").asString(), "99");
  EXPECT_EQ(fieldOf(history[0], "EVENT_ID").asString(), "0");
  EXPECT_EQ(user().userPresent_get("DEBUG", "24").size(), 1u);
}

TEST_F(PresentsTest, the_stored_row_decides_so_a_present_is_granted_once_whatever_status_a_copy_carries) {
  give("LOGIN", "1", 0, 1, 100);
  const FieldMap stale = user().userPresent_get().front();
  const int coins = user().userCoin;
  EXPECT_EQ(user().receivePresent(stale), DataUser::PresentReceipt::kWhole);
  // The copy still says 0, so the refusal can come just from the stored row, and none of these
  // three statuses counts as waiting.
  for (const char* status : {"9", "99", "7"}) {
    exec(std::string("UPDATE userPresent SET STATUS = '") + status + "'");
    EXPECT_EQ(user().receivePresent(stale), DataUser::PresentReceipt::kNotWaiting) << status;
  }
  EXPECT_EQ(user().userCoin, coins + 100);
}

TEST_F(PresentsTest, what_an_items_cap_cannot_take_stays_in_the_box_under_the_same_row) {
  prime("master_sub_item.json", R"([{"ID":3,"NAME":"レッスンチケット","MAX":10}])");
  user().isTutorialEnd = true;
  user().addSubItem(3, 7);
  give("CODE", "a", 1, 3, 5);
  exec("UPDATE userPresent SET TITLE = 'チケット×5'");
  // With 7 of 10 held, 3 of the 5 tickets fit. The row keeps the other 2, and the number in its
  // title follows.
  EXPECT_EQ(user().receivePresent(user().userPresent_get().front()), DataUser::PresentReceipt::kPart);
  EXPECT_EQ(fieldOf(user().userItem_get(3), "ITEM_NUM").asInt(), 10);
  const FieldMap rest = user().userPresent_get().front();
  EXPECT_EQ(fieldOf(rest, "ITEM_NUM").asInt(), 2);
  EXPECT_EQ(fieldOf(rest, "TITLE").asString(), "チケット×2");
  EXPECT_EQ(user().receivePresent(rest), DataUser::PresentReceipt::kAtCap);
  EXPECT_EQ(user().userPresent_get().size(), 1u) << "nothing is lost at the cap";
  // Taking 4 away leaves 6, so the remaining 2 fit and the count ends at 8.
  user().consumeSubItem(3, 4);
  EXPECT_EQ(user().receivePresent(user().userPresent_get().front()), DataUser::PresentReceipt::kWhole);
  EXPECT_EQ(fieldOf(user().userItem_get(3), "ITEM_NUM").asInt(), 8);
  user().isTutorialEnd = false;
}
