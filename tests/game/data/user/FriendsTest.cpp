/*
 * Checks when a guest the player has played with is credited as an invited friend: the player
 * needs rank 10, the guest must have registered no more than 259200 seconds ago, one guest counts
 * once and the count stops at eight. playWith puts the guest into user() and runs
 * friendInviteCheck, which takes its input from there; the tests then read the stored invites and
 * presents.
 */
#include <ctime>

#include "UserFixture.h"
#include "engine/Clock.h"

namespace {

class FriendsTest : public UserFixture {
 protected:
  void SetUp() override {
    newDatabase();
    prime("master_reward_friend_detail_1.json",
          R"([{"ID":1,"REWARD":"招待1","REWARD_DESC":"d","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":50}])");
    user().friendInvite = 1;
    user().userRank = 10;
  }
  void TearDown() override {
    user().friendInvite = 0;
    user().selectedGuest.clear();
  }
  void playWith(const std::string& id, int64_t registered) {
    const std::tm local = engine::Clock::localTime(registered);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    user().selectedGuest = {{"USER_ID", id}, {"IS_FRIEND", 1}, {"USER_INFO_REGIST_DATE", text}};
    user().friendInviteCheck();
  }
  size_t credited() { return user().userFriendInvite_get(1).size(); }
};

}  // namespace

TEST_F(FriendsTest, a_new_friend_is_credited_once_within_three_days) {
  user().userRank = 9;
  playWith("100", kNow);
  EXPECT_EQ(credited(), 0u);
  user().userRank = 10;
  // One second past three days is too old; exactly three days, just below, still counts.
  playWith("101", kNow - 259201);
  EXPECT_EQ(credited(), 0u);
  playWith("102", kNow - 259200);
  playWith("102", kNow - 259200);
  EXPECT_EQ(credited(), 1u);
  ASSERT_EQ(user().userPresent_get().size(), 1u);
  EXPECT_EQ(fieldOf(user().userPresent_get().front(), "TITLE").asString(), "招待1");
  // Ten more guests after the first would make eleven, but only seven find room.
  for (int i = 0; i < 10; ++i) playWith(std::to_string(200 + i), kNow);
  EXPECT_EQ(credited(), 8u);
  EXPECT_EQ(user().userPresent_get().size(), 1u);  // the table has a reward for the first only
  user().selectedGuest = {{"USER_ID", "300"}, {"IS_FRIEND", 1}, {"USER_INFO_REGIST_DATE", "2026"}};
  user().friendInviteCheck();
  EXPECT_EQ(credited(), 8u);
}
