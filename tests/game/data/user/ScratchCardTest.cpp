// A scratch card's rules: each scratch sends its cell's prize to the present box, the key
// reward lets the card end early, a finished card makes way for the next, and the chance
// times the first and the later cards grant.
#include "UserFixture.h"
#include "widgets/gacha/ScratchCard.h"

namespace {

class ScratchCardTest : public UserFixture {
 protected:
  void SetUp() override {
    prime("master_gacha_type3_main.json",
          R"([{"ID":4,"SCRATCH_NUM":2,"CHANCE_SCRATCH":3,"SHEET":"rewards","CHANCE_LIMIT":3}])");
    prime("master_gacha_type3_detail.json", R"([{"ID":4,"STEP":1,"ENABLE_COUNT":0,"USE_ITEM_ID":2,"USE_ITEM_NUM":300,"CARD_NUM":3}])");
    std::string rewards = "[";
    for (int id = 1; id <= 11; ++id) {
      // Reward 11 is the limit-break roulette.
      const int type = id == 11 ? 9 : 1;
      const int item = id == 11 ? 1 : 30 + id;
      rewards += (id == 1 ? "" : ",") + std::string("{\"ID\":") + std::to_string(id) + ",\"REWARD\":\"r" + std::to_string(id) +
                 "\",\"REWARD_ITEM_TYPE\":" + std::to_string(type) + ",\"REWARD_ITEM_ID\":" + std::to_string(item) +
                 ",\"REWARD_ITEM_NUM\":2,\"TITLE\":\"t\",\"MESSAGE\":\"m\"}";
    }
    prime("master_rewards.json", rewards + "]");
    prime("master_sub_item_detail7.json", R"([{"ID":-1},{"ID":18}])");
    newDatabase();
    setJewels(2000);
  }

  static void setJewels(int jewels) {
    user().userFreeCandy = 0;
    user().userCandy = jewels;
    user().updateUserStatus();
  }
  // A card with these scratches, its rewards in cell order 1 to 11.
  static ScratchCard cardWith(int scratches) {
    FieldMap row = user().userScratchGachaHistory_get(4);
    row["REWARD_ORDER"] = "1:2:3:4:5:6:7:8:9:10:11";
    row["SCRATCH_LEFT_COUNT"] = std::to_string(scratches);
    user().userScratchGachaHistory_update(row);
    ScratchCard card;
    EXPECT_TRUE(card.load(4));
    return card;
  }
  int presents() const { return static_cast<int>(sql("SELECT ID FROM userPresent WHERE EVENT = 'SCRATCH_GACHA'").size()); }
};

}  // namespace

TEST_F(ScratchCardTest, the_first_card_grants_a_chance_at_its_second_to_fourth_cell) {
  ScratchCard card = cardWith(11);
  EXPECT_FALSE(card.scratch(5).chanceGranted);
  const ScratchCard::Outcome second = card.scratch(6);
  EXPECT_TRUE(second.chanceGranted);
  EXPECT_EQ(fieldOf(card.card, "CHANCE_TIME_LIMIT").asInt(), kNow + 180);
  // During the chance time no new one; after it, the fifth cell grants none.
  EXPECT_TRUE(card.scratch(7).chanceWasRunning);
  FieldMap row = card.card;
  row["CHANCE_TIME_LIMIT"] = "0";
  user().userScratchGachaHistory_update(row);
  ASSERT_TRUE(card.load(4));
  EXPECT_TRUE(card.scratch(8).chanceGranted) << "the fourth cell";
  row = card.card;
  row["CHANCE_TIME_LIMIT"] = "0";
  user().userScratchGachaHistory_update(row);
  ASSERT_TRUE(card.load(4));
  EXPECT_FALSE(card.scratch(9).chanceGranted);
  EXPECT_EQ(presents(), 5);
  EXPECT_EQ(card.itemAt(6), "1-37");
  EXPECT_TRUE(card.scratch(6).reward.empty()) << "an open cell opens once";
}

TEST_F(ScratchCardTest, the_key_reward_ends_the_card_once_the_scratches_run_out_and_the_next_card_follows) {
  ScratchCard card = cardWith(3);
  EXPECT_FALSE(card.scratch(0).cardFinished);
  EXPECT_EQ(fieldOf(card.card, "STATUS").asInt(), 1);
  EXPECT_FALSE(card.scratch(1).cardFinished);
  const ScratchCard::Outcome last = card.scratch(2);
  EXPECT_TRUE(last.cardFinished);
  EXPECT_EQ(fieldOf(card.card, "CARD_ID").asInt(), 2);
  EXPECT_EQ(fieldOf(user().userScratchGachaHistory_get(4), "CARD_ID").asInt(), 2);
  EXPECT_EQ(card.scratchesLeft(), 0);
  EXPECT_TRUE(card.scratch(3).reward.empty()) << "no scratch left";
}

TEST_F(ScratchCardTest, the_eleventh_cell_finishes_the_card_and_its_scratches_are_lost) {
  ScratchCard card = cardWith(15);
  ScratchCard::Outcome outcome;
  for (int cell = 10; cell >= 0; --cell) outcome = card.scratch(cell);
  EXPECT_TRUE(outcome.cardFinished);
  EXPECT_EQ(outcome.scratchesLeft, 0);
  // The roulette reward gave a limit-break item, in the present box and on the card.
  EXPECT_EQ(sql("SELECT ID FROM userPresent WHERE ITEM_TYPE = '1' AND ITEM_ID = '18'").size(), 1u);
  const std::vector<FieldMap> finished = user().userScratchGachaHistory_get_by_gachaid(4);
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(fieldOf(finished.front(), "STATUS").asInt(), 2);
  EXPECT_EQ(fieldOf(finished.front(), "SCRATCHED_ITEM").asString().substr(0, 5), "1-18:");
}

TEST_F(ScratchCardTest, a_new_card_brings_a_chance_only_to_a_player_short_of_jewels) {
  for (const auto& [jewels, chance] : std::vector<std::pair<int, bool>>{{1000, true}, {1001, false}}) {
    exec("DELETE FROM userScratchGachaHistory");
    setJewels(jewels);
    ScratchCard card = cardWith(1);
    FieldMap row = card.card;
    row["STATUS"] = "1";
    user().userScratchGachaHistory_update(row);
    ASSERT_TRUE(card.load(4));
    const ScratchCard::Outcome outcome = card.scratch(4);
    EXPECT_TRUE(outcome.cardFinished);
    EXPECT_EQ(outcome.chanceGranted, chance) << jewels;
    EXPECT_EQ(fieldOf(card.card, "CARD_ID").asInt(), 2);
  }
  // A later card with 251 jewels grants none while it is played.
  setJewels(251);
  ScratchCard later = cardWith(3);
  ASSERT_EQ(fieldOf(later.card, "CARD_ID").asInt(), 2);
  FieldMap row = later.card;
  row["CHANCE_TIME_LIMIT"] = "0";
  user().userScratchGachaHistory_update(row);
  ASSERT_TRUE(later.load(4));
  EXPECT_FALSE(later.scratch(5).chanceGranted);
}
