/*
 * Runs the settlement of a finished live against a real store in a temporary folder and small
 * hand-made master tables. A LiveOutcome goes in; what comes out is spread over the result map in
 * DataUser, the rows of the store and the flags and data in LivePosts, and the tests look at all
 * three. endGame settles and stores, while computeGains is called by itself where only the coins
 * and friend points matter. DataUser and DataMaster are singletons, so the fixture sets the fields
 * and tables that the settlement depends on before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "scenes/live/LiveSettlement.h"
#include "scenes/live/PvpLiveExchange.h"
#include "support/TempDir.h"

namespace {

// Rows S, A, B, C, no rank; one value for every difficulty.
std::string coinTable(std::vector<int> values) {
  // The row after the empty one is rank 4 (S) and the last is rank 0, so rank r reads row 5 - r:
  // rank 3 takes the second value.
  std::string text = "[{}";
  for (int value : values) {
    const std::string v = std::to_string(value);
    text += R"(,{"EASY":)" + v + R"(,"NORMAL":)" + v + R"(,"HARD":)" + v + R"(,"EXPERT":)" + v + R"(,"MOTHER":)" + v + "}";
  }
  return text + "]";
}

class LiveSettlementTest : public testing::Test {
 protected:
  void SetUp() override {
    DataMaster* master = DataMaster::getInstance();
    // Tables left by an earlier test are dropped before these are primed, and TearDown drops these
    // in turn.
    master->clearCache();
    ASSERT_TRUE(master->primeTable("master_coin.json",
                                   coinTable({300, 150, 120, 101, 0})));
    master->primeTable("master_friend_point.json", R"([{}, {"FRIEND":10,"OTHERS":5}])");
    master->primeTable("master_user_rank.json",
                       R"([{}, {"RANK":1,"EXP":100,"STAMINA":30}, {"RANK":2,"EXP":200,"STAMINA":31},
                             {"RANK":3,"EXP":300,"STAMINA":32}])");
    // The outcome below scores 250 with a combo of 12: it passes C and B of the score and combo
    // missions, but not A.
    master->primeTable("master_mission.json",
                       R"([{}, {"ID":7,"MISSION_SCORE_C":100,"MISSION_SCORE_B":200,"MISSION_SCORE_A":300,
                               "MISSION_SCORE_S":400,"MISSION_COMBO_C":5,"MISSION_COMBO_B":10,
                               "MISSION_COMBO_A":20,"MISSION_COMBO_S":40,"MISSION_PLAY_C":1,
                               "MISSION_PLAY_B":3,"MISSION_PLAY_A":5,"MISSION_PLAY_S":10}])");
    master->primeTable("master_reward.json", R"([{}, {"ID":9,"REWARD_SCORE_C_ITEMID":1,"REWARD_SCORE_C_ITEMNUM":50}])");
    DataUser* user = DataUser::getInstance();
    user->prepareDatabase(true);
    user->setUserStatus();
    user->userRank = 1;
    user->userRankExp = 80;
    user->setUserRankData();
    user->updateUserStatus();
    user->selectedMusicId = 3;
    user->selectedDifficulty = 2;
    // With FRIEND at 10, a GUEST_STATUS of 1 brings 30 friend points and a status of 2 brings 10,
    // as the table of gains below shows.
    user->selectedGuest = {{"IS_FRIEND", 1}, {"GUEST_STATUS", 1}};
    user->activeDailyEvents.clear();
    user->livePlayMode = 0;
    user->isTutorialEnd = true;
    // MISSION 7 and REWARD 9 name the rows primed above; a mismatch would leave the live without
    // missions or reward.
    outcome.musicRow = {{"EXP", "30"}, {"TALK", "4"}, {"TYPE", "2"}, {"MISSION", "7"}, {"REWARD", "9"}};
    outcome.score = 250;
    outcome.maxCombo = 12;
    outcome.counts = {10, 2, 0, 0, 0};
    outcome.rank = 3;
  }
  void TearDown() override { DataMaster::getInstance()->clearCache(); }

  WritableDirFixture dir;
  LiveOutcome outcome;
  LivePosts posts;
};

TEST_F(LiveSettlementTest, writes_experience_coins_records_and_high_score_to_the_store) {
  DataUser* user = DataUser::getInstance();
  const int coinsBefore = user->userCoin;
  EXPECT_TRUE(LiveSettlement(outcome, posts).endGame());
  const FieldMap& result = user->liveResult;
  EXPECT_TRUE(fieldOf(result, "isFullCombo").asBool());
  EXPECT_EQ(fieldOf(result, "gainCoin").asInt(), 150);
  EXPECT_EQ(fieldOf(result, "gainExp").asInt(), 30);
  EXPECT_EQ(fieldOf(result, "gainFriendPoint").asInt(), 30);
  // This is the record as it stood before the live, so it is 0 on a first play even though 250 has
  // just been stored.
  EXPECT_EQ(fieldOf(result, "highScore").asInt(), 0);
  EXPECT_TRUE(fieldOf(result, "isHighScore").asBool());
  // 2 marks a goal reached for the first time and 0 one not reached; a goal reached in an earlier
  // live reads 1, as in the next test.
  EXPECT_EQ(fieldOf(result, "liveMissionScoreC").asInt(), 2);
  EXPECT_EQ(fieldOf(result, "liveMissionScoreA").asInt(), 0);
  EXPECT_EQ(fieldOf(result, "liveMissionComboB").asInt(), 2);
  EXPECT_EQ(fieldOf(result, "liveMissionPlayC").asInt(), 2);
  // Rank 1 at 80 of 100 plus 30: rank 2 with 10.
  EXPECT_EQ(fieldOf(result, "afterUserRank").asInt(), 2);
  EXPECT_TRUE(posts.toPostUserInfo);
  EXPECT_TRUE(posts.toPostUserProfile);
  EXPECT_TRUE(posts.toPostScore);
  EXPECT_EQ(fieldOf(posts.scorePostData, "HIGHSCORE").asInt(), 250);

  // Read back from the store, so the check covers what was written and not just the values in
  // memory.
  const FieldMap stored = user->userInfo_get();
  EXPECT_EQ(fieldOf(stored, "USER_RANK").asInt(), 2);
  EXPECT_EQ(fieldOf(stored, "USER_RANK_EXP").asInt(), 10);
  // 150 coins for rank A and the 50 of the reward for reaching score C.
  EXPECT_EQ(fieldOf(stored, "USER_COIN").asInt(), coinsBefore + 150 + 50);
  const FieldMap record = user->userMusic_get(3, 2);
  EXPECT_EQ(fieldOf(record, "HIGH_SCORE").asInt(), 250);
  EXPECT_EQ(fieldOf(record, "MAX_COMBO").asInt(), 12);
  EXPECT_EQ(fieldOf(record, "CELAR_COUNT").asInt(), 1);
  EXPECT_EQ(fieldOf(user->userMusic_get_by_type(3, 2, 1), "CELAR_COUNT").asInt(), 1);
}

TEST_F(LiveSettlementTest, a_second_live_updates_the_same_record_and_keeps_the_higher_score) {
  LiveSettlement(outcome, posts).endGame();
  // Below the stored 250 but above the 100 of mission C, so the record has to stay and the mission
  // reads as reached before.
  outcome.score = 120;
  outcome.counts = {5, 0, 1, 0, 0};
  EXPECT_FALSE(LiveSettlement(outcome, posts).endGame());
  DataUser* user = DataUser::getInstance();
  EXPECT_EQ(fieldOf(user->liveResult, "highScore").asInt(), 250);
  EXPECT_FALSE(fieldOf(user->liveResult, "isHighScore").asBool());
  EXPECT_EQ(fieldOf(user->liveResult, "liveMissionScoreC").asInt(), 1);
  EXPECT_EQ(fieldOf(user->userMusic_get(3, 2), "CELAR_COUNT").asInt(), 2);
  EXPECT_EQ(fieldOf(user->userMusic_get(3, 2), "HIGH_SCORE").asInt(), 250);
  // One row for the song shows that the second live updated the record instead of adding another.
  EXPECT_EQ(user->userMusic_get_by_musicid(3).size(), 1u);
}

TEST_F(LiveSettlementTest, gains_follow_rank_daily_events_guest_and_pro_mode) {
  DataUser* user = DataUser::getInstance();
  // Two daily events of the same TYPE do not multiply: of the factors 2.0 and 3.0 just the 3.0
  // counts, and 150 becomes 450, not 900. A PvP live keeps the coins but gives no friend points,
  // even with a guest whose status would bring 30.
  struct Case {
    int rank;
    FieldMapList daily;
    int guestStatus;
    int playMode;
    bool pvp;
    int coin;
    int friendPoints;
  } cases[] = {
      {0, {}, 2, 0, false, 0, 10},  // no rank: the last row
      {4, {}, 1, 0, false, 300, 30},
      {1, {}, 2, 1, false, 122, 10},                                                   // ceil(101 x 1.2)
      {3, {{{"TYPE", 2}, {"VALUE", "2.0"}}, {{"TYPE", 2}, {"VALUE", "3.0"}}}, 2, 0, false, 450, 10},
      {3, {}, 1, 0, true, 150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    outcome.rank = c.rank;
    outcome.isPvpLive = c.pvp;
    // Each case sets all the varying fields, because the user and the outcome carry over from the
    // case before.
    user->activeDailyEvents = c.daily;
    user->selectedGuest["GUEST_STATUS"] = c.guestStatus;
    user->livePlayMode = c.playMode;
    const LiveGains gains = LiveSettlement(outcome, posts).computeGains();
    EXPECT_EQ(static_cast<int>(gains.coin), c.coin);
    EXPECT_EQ(gains.friendPoints, c.friendPoints);
  }
}

// Pro mode pays ceil(coins x 1.2) worked out in double precision: a multiple of 5 comes out
// whole, with no coin above it.
TEST_F(LiveSettlementTest, pro_mode_raises_the_coins_by_a_fifth_rounded_up_and_exactly_on_multiples_of_five) {
  DataUser* user = DataUser::getInstance();
  user->livePlayMode = 1;
  outcome.rank = 4;
  // 25 x 1.2 is 30 and stays 30, while 7 x 1.2 is 8.4 and pays 9. A single precision 1.2 lies
  // slightly above 1.2; carried into double precision it would turn 25 into 31.
  const struct {
    int coin;
    int paid;
  } cases[] = {{5, 6}, {10, 12}, {25, 30}, {55, 66}, {100, 120}, {300, 360}, {1000, 1200},
               {1, 2}, {3, 4}, {7, 9}, {101, 122}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coin);
    // Primed again for each case, with the coins in the row of rank 4, which is the rank set
    // above.
    DataMaster::getInstance()->primeTable("master_coin.json", coinTable({c.coin, 0, 0, 0, 0}));
    const LiveGains gains = LiveSettlement(outcome, posts).computeGains();
    EXPECT_EQ(static_cast<int>(gains.coin), c.paid);
    // The flag follows the mode and not the amount: it is set for 0 coins too.
    EXPECT_TRUE(gains.proModeCoinUp);
  }
}

// The PvP gain panel shows what this live paid: a capped, closed or refused point answer pays
// nothing, whatever an earlier PvP live paid.
TEST_F(LiveSettlementTest, a_pvp_live_whose_points_were_not_counted_shows_no_coins_of_an_earlier_one) {
  DataUser* user = DataUser::getInstance();
  // Plants the amount of an earlier PvP live, which must not survive the settling below.
  user->liveResult["pvpGainCoin"] = 300.0f;
  outcome.isPvpLive = true;
  LiveSettlement(outcome, posts).endGame();
  // Waits until the writes of endGame are committed, so the coins read next are a settled starting
  // point for the comparison.
  userdb::waitForCommits();
  const int coins = fieldOf(user->userInfo_get(), "USER_COIN").asInt();
  // The false says that the points were not counted: the shown gain has to become 0 and the stored
  // coins have to stay as they are.
  PvpLiveExchange::settlePoints(posts, false, outcome.rank);
  EXPECT_EQ(fieldOf(user->liveResult, "pvpGainCoin").asFloat(), 0.0f);
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_COIN").asInt(), coins);
}

}  // namespace
