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
  user().receivePresent(user().userPresent_get("LOGIN", "1").front());
  EXPECT_EQ(user().userCoin, coins + 100);
  EXPECT_EQ(user().userPresent_get().size(), 1u);
  EXPECT_EQ(user().userPresent_get_received().size(), 1u);

  user().addSubItem(16, 3);
  EXPECT_EQ(user().getUrTicketMiniCount(), 5);
  exec("UPDATE userPresent SET ITEM_TYPE = '01' WHERE EVENT = 'CODE'");
  EXPECT_EQ(user().userPresent_get(1, 16).size(), 1u);
}

TEST_F(PresentsTest, received_history_keeps_the_latest_twenty_removed_or_not) {
  for (int i = 0; i < 25; ++i) {
    give("DEBUG", std::to_string(i), 0, 7, 1);
    engine::Clock::advance(1);
  }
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
