/*
 * Exercises the user's status numbers on a fresh database: experience and rank, stamina, and free
 * and paid jewels. Tests set the in-memory fields directly, run one operation, and often call
 * setUserStatus() to reload the fields from the database, which shows that the operation also
 * stored them. The expected ranks follow from the four-row rank table primed by the fixture.
 */
#include "UserFixture.h"
#include "engine/Clock.h"

namespace {

class StatusTest : public UserFixture {
 protected:
  void SetUp() override { newDatabase(); }
};

}  // namespace

TEST_F(StatusTest, rank_rises_while_experience_reaches_the_need) {
  ASSERT_EQ(user().userRank, 1);
  ASSERT_EQ(user().userRankExpMax, 30);
  user().userStamina = 3;
  // Of the 100 points, 30 complete rank 1 and 40 complete rank 2, leaving 30 of the 50 that rank 3
  // needs.
  EXPECT_TRUE(user().addUserExp(100));
  EXPECT_EQ(user().userRank, 3);
  EXPECT_EQ(user().userRankExp, 30);
  EXPECT_EQ(user().userRankExpMax, 50);
  // Rank 2 refills by its maximum (3 + 20 = 23), rank 3 only while not above its maximum.
  EXPECT_EQ(user().userStamina, 53);
  EXPECT_FALSE(user().addUserExp(-1));
}

TEST_F(StatusTest, experience_at_the_top_rank_stays_at_the_need) {
  // The first three needs total 120, so 125 reaches rank 4, the last in the table. The experience
  // then reads 60, that rank's full need, and not the 5 left over.
  EXPECT_TRUE(user().addUserExp(30 + 40 + 50 + 5));
  EXPECT_EQ(user().userRank, 4);
  EXPECT_EQ(user().userRankExp, 60);
  EXPECT_FALSE(user().addUserExp(1000));
  EXPECT_EQ(user().userRankExp, 60);
}

TEST_F(StatusTest, jewels_are_spent_free_ones_first_and_never_below_zero) {
  struct Case {
    int freeJewels, paid, spend, freeAfter, paidAfter;
  };
  // Spending 10 from 3 free and 20 paid takes the 3 and then 7 paid, leaving 13. With 3 and 4 the
  // total falls short and both stop at 0.
  for (const Case c : {Case{3, 20, 10, 0, 13}, Case{3, 4, 10, 0, 0}, Case{30, 4, 10, 20, 4}}) {
    user().userFreeCandy = c.freeJewels;
    user().userCandy = c.paid;
    user().consumeCandy(c.spend);
    user().setUserStatus();
    EXPECT_EQ(user().userFreeCandy, c.freeAfter);
    EXPECT_EQ(user().userCandy, c.paidAfter);
  }
}

TEST_F(StatusTest, status_survives_a_reload_with_the_stamina_time) {
  engine::Clock::advance(725);
  user().userStamina = 4;
  user().systemStaminaUpTime = static_cast<double>(engine::Clock::now()) + 0.25;
  user().userStoryPoint = 77;
  user().updateUserStatus();
  // Clearing the fields ensures that the values checked below come from the stored row.
  user().userStamina = 0;
  user().systemStaminaUpTime = 0;
  user().setUserStatus();
  EXPECT_EQ(user().userStamina, 4);
  EXPECT_EQ(user().userStoryPoint, 77);
  EXPECT_DOUBLE_EQ(user().systemStaminaUpTime, static_cast<double>(kNow + 725) + 0.25);
}

TEST_F(StatusTest, jewel_split_repair_moves_free_jewels_to_the_bought_amount) {
  prime("master_jewel.json", R"([{"PRODUCT_ID":"jewel100","NUM":100,"PRICE":960}])");
  user().userPurchase_insert({{"CAMPAIGN_ID", "0"}, {"SUB_ID", "0"}, {"PRODUCT_ID", "jewel100"},
                              {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
  struct Case {
    int freeJewels, paid, freeAfter, paidAfter;
  };
  // The single purchase is worth 100 jewels, and the total never changes. From 50 + 150 the paid
  // part becomes 100 and the rest is free; a total of 60 is below 100, so all of it becomes paid.
  for (const Case c : {Case{50, 150, 100, 100}, Case{50, 10, 0, 60}}) {
    user().userFreeCandy = c.freeJewels;
    user().userCandy = c.paid;
    user().candyToFreeCandyForPurchase();
    EXPECT_EQ(user().userFreeCandy, c.freeAfter);
    EXPECT_EQ(user().userCandy, c.paidAfter);
  }
}
