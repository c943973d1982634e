/*
 * Exercises addItemByType(), which sends a grant or a spend to player status, counted items,
 * cards, music or other tables according to its type number and id. The fixture starts a new
 * database and primes small master tables whose MAX and PERIOD supply the caps and lifetimes
 * tested here. Results are read back through getters or plain SQL. Two tests switch isTutorialEnd
 * on midway, because the MAX cap depends on it, and off again at the end.
 */
#include "UserFixture.h"
#include "core/AppData.h"
#include "engine/Clock.h"

namespace {

class ItemsTest : public UserFixture {
 protected:
  void SetUp() override {
    newDatabase();
    prime("master_sub_item.json", R"([{"ID":7,"NAME":"ドリンク","MAX":99}])");
    prime("master_time_limit_item.json", R"([{"ID":3,"SYSTEM":1,"MAX":2}])");
    prime("master_time_limit_item_detail1.json", R"([{"ID":3,"PERIOD":7}])");
  }
  int count(int type, int id) { return user().getCurrentItemCountByType(type, id); }
};

}  // namespace

TEST_F(ItemsTest, status_values_are_granted_and_spent_by_id) {
  user().userCoin = 300;
  // 300 less 500 stops at 0, and USER_COIN_TOTAL stays at its starting 10000 because it grows with
  // grants and ignores spending.
  user().addItemByType(0, 1, -500);
  EXPECT_EQ(user().userCoin, 0);
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_COIN_TOTAL").asInt(), 10000);
  user().addItemByType(0, 1, 250);
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_COIN_TOTAL").asInt(), 10250);

  user().userFreeCandy = 3;
  user().userCandy = 20;
  // Free candy goes first: the 3 free ones, then 7 from userCandy, 20 - 7 = 13.
  user().addItemByType(0, 2, -10);
  EXPECT_EQ(user().userFreeCandy, 0);
  EXPECT_EQ(user().userCandy, 13);

  user().userFriendPoint = 99998;
  user().addItemByType(0, 6, 5);
  EXPECT_EQ(user().userFriendPoint, 100000);
  user().setUserStatus();
  EXPECT_EQ(user().userFriendPoint, 100000);
  EXPECT_EQ(user().userCandy, 13);
}

TEST_F(ItemsTest, counted_items_are_capped_by_master_only_after_the_tutorial) {
  user().addItemByType(1, 7, 5);
  EXPECT_EQ(count(1, 7), 5);
  user().addItemByType(1, 7, -10);
  EXPECT_EQ(count(1, 7), 0);
  EXPECT_FALSE(user().userItem_get(7).empty());

  user().addItemByType(1, 7, 200);
  EXPECT_EQ(count(1, 7), 200);
  user().isTutorialEnd = true;
  // 200 + 1 is cut to MAX 99, so the cap also removes what was stored above it during the
  // tutorial.
  user().addItemByType(1, 7, 1);
  EXPECT_EQ(count(1, 7), 99);
  EXPECT_TRUE(user().canConsumeItemByType(1, 7, 99));
  EXPECT_FALSE(user().canConsumeItemByType(1, 8, 0));
  user().isTutorialEnd = false;
}

TEST_F(ItemsTest, time_limited_items_expire_from_the_grant_time) {
  const int tenDaysAgo = static_cast<int>(kNow) - 10 * 86400;
  user().addItemByType(4, 3, 2, tenDaysAgo);
  EXPECT_EQ(count(4, 3), 0);
  EXPECT_FALSE(user().canConsumeTimeLimitItem(3, 1));

  user().addItemByType(4, 3, 1);
  user().isTutorialEnd = true;
  // 1 + 3 is cut to MAX 2, and the two expired units take up no room.
  user().addItemByType(4, 3, 3);
  EXPECT_EQ(count(4, 3), 2);
  user().isTutorialEnd = false;
  engine::Clock::advance(7 * 86400);
  EXPECT_EQ(count(4, 3), 0);
}

TEST_F(ItemsTest, other_item_types_reach_their_tables) {
  user().addItemByType(6, 5, 1);
  EXPECT_EQ(user().userMusic_get().size(), 6u);
  // The last digit carries the difficulty: 40013 is music 4001, difficulty 3.
  user().addItemByType(6, 40013, 1);
  EXPECT_EQ(fieldOf(user().userMusic_get(4001, 3), "CELAR_COUNT").asString(), "1");

  user().addItemByType(7, 12, 3);
  user().addItemByType(7, 12, 3);
  EXPECT_EQ(sql("SELECT * FROM userEventStoryStatus").size(), 1u);

  FieldMap info = user().userInfo_get();
  info["LOGIN_CONTINUE_COUNT"] = "4";
  info["LOGIN_CONTINUE_COUNT_MAX"] = "4";
  user().userInfo_update(info);
  user().addItemByType(10, 2, 1);
  EXPECT_EQ(fieldOf(user().userInfo_get(), "LOGIN_CONTINUE_COUNT").asInt(), 5);
  EXPECT_EQ(fieldOf(user().userInfo_get(), "LOGIN_CONTINUE_COUNT_MAX").asInt(), 5);

  user().addItemByType(11, 1, 1);
  EXPECT_EQ(AppData::getInt("SAVED_KEY_BY_PRESENT_1"), 1);

  user().addItemByType(2, 12, 3);
  const FieldMapList cards = user().userChara_get();
  ASSERT_EQ(cards.size(), 11u);
  // A new player owns eight cards, so three copies of card 12 become rows 9, 10 and 11.
  for (int i = 8; i < 11; ++i) EXPECT_EQ(fieldOf(cards[i], "ID").asInt(), i + 1);
  EXPECT_FALSE(user().userAlbum_get(12).empty());

  const std::string before = user().sqliteGetAllData();
  user().addItemByType(9, 1, 1);
  user().addItemByType(12, 1, 1);
  EXPECT_EQ(user().sqliteGetAllData(), before);
}
