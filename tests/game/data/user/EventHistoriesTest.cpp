#include "UserFixture.h"

namespace {

class EventHistoriesTest : public UserFixture {
 protected:
  void SetUp() override { newDatabase(); }
};

}  // namespace

TEST_F(EventHistoriesTest, an_event_never_touched_reads_as_a_stored_row_of_zeros) {
  const FieldMap created = user().userScoreEventHistory_get(7);
  EXPECT_EQ(fieldOf(created, "ID").asInt(), 7);
  EXPECT_EQ(fieldOf(created, "TEMP_TOTAL_EVENT_POINT").asInt(), 0);
  EXPECT_EQ(fieldOf(created, "PRESENT_STATUS").asInt(), 0);
  EXPECT_EQ(sql("SELECT ID FROM userScoreEventHistory").size(), 1u) << "stored at once";
  EXPECT_EQ(fieldOf(user().userTeamScoreEventHistory_get(7), "TEAM_ID").asInt(), 0);
  EXPECT_EQ(sql("SELECT ID FROM userPvpEventHistory").size(), 0u);
  user().userPvpEventHistory_get(2);
  EXPECT_EQ(sql("SELECT ID FROM userPvpEventHistory").size(), 1u);
}

TEST_F(EventHistoriesTest, an_update_replaces_the_row_of_its_event) {
  FieldMap row = user().userScoreEventHistory_get(3);
  row["TEMP_TOTAL_EVENT_POINT"] = "120";
  row["LAST_LOGIN_DAY"] = "2";
  user().userScoreEventHistory_update(row);
  user().userScoreEventHistory_update(row);
  const FieldMap read = user().userScoreEventHistory_get(3);
  EXPECT_EQ(fieldOf(read, "TEMP_TOTAL_EVENT_POINT").asString(), "120");
  EXPECT_EQ(fieldOf(read, "LAST_LOGIN_DAY").asInt(), 2);
  EXPECT_EQ(sql("SELECT ID FROM userScoreEventHistory").size(), 1u);
}
