// Final event rewards by rank bracket and by community total, the daily participation bonus
// and the exchange counters.
#include "UserFixture.h"
#include <algorithm>

#include "engine/Clock.h"

namespace {

class EventRewardsTest : public UserFixture {
 protected:
  void SetUp() override {
    newDatabase();
    // RANK_NUM is the last rank a bracket covers, and rows that share it are granted together. The
    // row titled "none" has ITEM_ID 0 and must yield no present.
    prime("master_score_event_reward_point_rank.json",
          R"([{"ID":1,"RANK_NUM":1,"TITLE":"a","MESSAGE":"m","ITEM_TYPE":1,"ITEM_ID":4,"ITEM_NUM":5},
              {"ID":1,"RANK_NUM":1,"TITLE":"b","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":1},
              {"ID":1,"RANK_NUM":10,"TITLE":"none","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":0,"ITEM_NUM":1},
              {"ID":1,"RANK_NUM":10,"TITLE":"c","MESSAGE":"m","ITEM_TYPE":1,"ITEM_ID":4,"ITEM_NUM":3},
              {"ID":1,"RANK_NUM":10,"TITLE":"d","MESSAGE":"m","ITEM_TYPE":1,"ITEM_ID":4,"ITEM_NUM":2},
              {"ID":1,"RANK_NUM":100,"TITLE":"e","MESSAGE":"m","ITEM_TYPE":1,"ITEM_ID":4,"ITEM_NUM":1}])");
    prime("master_score_event_reward_sum.json",
          R"([{"ID":1,"POINT":1000,"TITLE":"s1","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":1},
              {"ID":1,"POINT":5000,"TITLE":"s2","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":1},
              {"ID":1,"POINT":10000,"TITLE":"s3","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":1}])");
    // Three of the item a day, which the participation test sees as coins.
    prime("master_event_score.json",
          R"([{"EVENT_ID":1,"JOIN_ITEM_TITLE":"参加報酬","JOIN_ITEM_TYPE":0,"JOIN_ITEM_ID":1,"JOIN_ITEM_NUM":3}])");
  }
  // Joins the titles of the waiting presents in sorted order, so the expected text does not depend
  // on the order in which they were stored.
  std::string titles() {
    std::string out;
    for (const FieldMap& present : user().userPresent_get()) out += fieldOf(present, "TITLE").asString();
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace

// Ranks 2 and 10 both fall in the bracket ending at 10 and get c and d, but nothing from the
// brackets for 1 or 100. Rank 11 is the first to reach e, and 101 is past the last bracket.
TEST_F(EventRewardsTest, a_rank_is_rewarded_by_the_first_bracket_reaching_it) {
  struct Case {
    int rank;
    const char* titles;
  } cases[] = {{1, "ab"}, {2, "cd"}, {10, "cd"}, {11, "e"}, {101, ""}};
  for (const Case& c : cases) {
    // Presents pile up between calls, so each case starts from an empty table.
    exec("DELETE FROM userPresent");
    user().addScoreEventReward(1, 1, c.rank);
    EXPECT_EQ(titles(), c.titles) << "rank " << c.rank;
  }
  exec("DELETE FROM userPresent");
  // The second argument picks the reward table: 1 is the rank, 0 the community total. With 3
  // nothing is granted, even to rank 1.
  user().addScoreEventReward(1, 3, 1);
  user().addPvpEventReward(1, 0, 1);
  EXPECT_EQ(titles(), "");
}

TEST_F(EventRewardsTest, community_lines_the_total_reached_are_granted) {
  user().addScoreEventReward(1, 0, 5000);
  // A total of 5000 reaches the lines at 1000 and 5000, the bound included, but not the one at
  // 10000.
  EXPECT_EQ(user().userPresent_get().size(), 2u);
  EXPECT_EQ(fieldOf(user().userPresent_get().front(), "EVENT").asString(), "SCORE_EVENT_SUM");
}

TEST_F(EventRewardsTest, the_participation_bonus_counts_each_local_day_once) {
  user().eventId = 1;
  const int coins = user().userCoin;
  FieldMap first = user().scoreEventLoginCheck(1);
  EXPECT_TRUE(fieldOf(first, "is_new").asBool());
  EXPECT_EQ(fieldOf(first, "DAY").asInt(), 1);
  EXPECT_EQ(fieldOf(first, "JOIN_ITEM_TITLE").asString(), "参加報酬");
  EXPECT_FALSE(fieldOf(user().scoreEventLoginCheck(1), "is_new").asBool());
  engine::Clock::advance(86400);
  EXPECT_EQ(fieldOf(user().scoreEventLoginCheck(1), "DAY").asInt(), 2);
  EXPECT_EQ(fieldOf(user().userScoreEventHistory_get(1), "LOGIN_CONTINUE_COUNT").asInt(), 2);
  // Skipping days breaks the run but not the tally: DAY goes on from 2 to 3, while
  // LOGIN_CONTINUE_COUNT starts again at 1.
  engine::Clock::advance(3 * 86400);
  EXPECT_EQ(fieldOf(user().scoreEventLoginCheck(1), "DAY").asInt(), 3);
  EXPECT_EQ(fieldOf(user().userScoreEventHistory_get(1), "LOGIN_CONTINUE_COUNT").asInt(), 1);
  // Three days at 3 coins make 9; the second check on the first day paid nothing.
  EXPECT_EQ(user().userCoin, coins + 9);
}

TEST_F(EventRewardsTest, exchange_counters_start_at_zero_and_keep_their_count) {
  FieldMap row = user().userExchangeEventHistory_get(1, 2);
  EXPECT_EQ(fieldOf(row, "EXCHANGE_COUNT").asInt(), 0);
  row["EXCHANGE_COUNT"] = 3;
  user().userExchangeEventHistory_update(row);
  EXPECT_EQ(fieldOf(user().userExchangeEventHistory_get(1, 2), "EXCHANGE_COUNT").asInt(), 3);
  EXPECT_EQ(fieldOf(user().userExchangeEventHistory_get(1, 3), "EXCHANGE_COUNT").asInt(), 0);
  // The read of pair (1, 3) stored a row of its own beside (1, 2).
  EXPECT_EQ(sql("SELECT EVENT_ID FROM userExchangeEventHistory").size(), 2u);
}
