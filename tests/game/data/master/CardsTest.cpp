/*
 * Checks the card getters against small tables: card lookup, the stats of a newly granted card,
 * level caps, values picked by rarity, and random draws. The fixture primes three cards and two
 * rarity rows before each test, and a test adds whatever further tables it needs. A new card's
 * stats add up from its base, the evolution bonus, the growth per level and the growth past the
 * cap. Draws run on scripted random numbers, so each expected card can be worked out by hand.
 */
#include "FakeUserRows.h"
#include "MasterFixture.h"

namespace {

class CardsTest : public MasterFixture {
 public:
  CardsTest() {
    prime("master_chara.json", R"([
      {"ID":1,"NO":1,"TYPE":2,"RARE":1,"LIFE_INIT":10,"VOCAL_INIT":100,"PERFORM_INIT":200,"VISUAL_INIT":300,
       "EVO_LIFE_UP":5,"EVO_VOCAL_UP":50,"EVO_PERFORM_UP":60,"EVO_VISUAL_UP":70,
       "VOCAL_LVUP":1,"PERFORM_LVUP":2,"VISUAL_LVUP":3,
       "LIMIT_BREAK_VOCAL_LVUP":10,"LIMIT_BREAK_PERFORM_LVUP":20,"LIMIT_BREAK_VISUAL_LVUP":30,
       "SINMITSU_MAX":100,"EVO_SINMITSU_MAX":200,"EVO_ITEM":3},
      {"ID":2,"NO":2,"TYPE":1,"RARE":2},
      {"ID":3,"NO":3,"TYPE":3,"RARE":2}])");
    // Rarity rows carry no number of their own and are found by position, the first being rarity
    // 1. The evolved cap of 4 there lets a test pass it with a level as low as 6.
    prime("master_rare.json", R"([{"LEVEL_MAX":30,"EVO_LEVEL_MAX":4},{"LEVEL_MAX":40,"EVO_LEVEL_MAX":50}])");
  }
};

TEST_F(CardsTest, cards_are_read_by_position_and_absent_ids_give_the_default_row) {
  EXPECT_EQ(master().getCharaData(2).at("ID").asInt(), 2);
  // One id before the first row, a negative one and one past the third row all give the same
  // default card with ID 0, not an error.
  for (const int id : {0, -5, 4}) {
    const FieldMap card = master().getCharaData(id);
    EXPECT_EQ(card.at("ID").asInt(), 0) << id;
    EXPECT_EQ(card.at("RARE").asInt(), 1) << id;
    EXPECT_EQ(card.at("TYPE").asInt(), 1) << id;
  }
}

TEST_F(CardsTest, a_new_card_follows_its_grant_kind) {
  engine::Clock::fix(1700000000);
  const FieldMap plain = master().getInitialCharaData(1, 101);
  EXPECT_EQ(plain.at("LEVEL").asString(), "1");
  EXPECT_EQ(plain.at("SKILL_LEVEL").asString(), "10");
  EXPECT_EQ(plain.at("VOCAL").asString(), "100");
  EXPECT_EQ(plain.at("LEVEL_MAX").asString(), "30");
  EXPECT_EQ(plain.at("GIRL_NO").asString(), "1");
  EXPECT_EQ(plain.at("SYSTEM_FIRST_TIME").asString(), "1700000000");

  const FieldMap evolved = master().getInitialCharaData(1, 104);
  EXPECT_EQ(evolved.at("STATUS").asString(), "1");
  EXPECT_EQ(evolved.at("LEVEL").asString(), "4");
  EXPECT_EQ(evolved.at("LEVEL_MAX").asString(), evolved.at("EVO_LEVEL_MAX").asString());
  EXPECT_EQ(evolved.at("LIFE").asString(), "15");
  // An evolved card starts at its cap, level 4, so three level-ups count: 100 + 50 + 3 * 1 = 153.
  // LIFE has no growth per level and is just 10 + 5.
  EXPECT_EQ(evolved.at("VOCAL").asString(), std::to_string(100 + 50 + 3 * 1));

  // An unknown card gives an empty row here, unlike getCharaData, which gives the default card.
  EXPECT_TRUE(master().getInitialCharaData(9, 2).empty());
}

TEST_F(CardsTest, evolved_levels_above_the_cap_use_the_limit_break_growth) {
  // Level 6 with a cap of 4 splits into three normal level-ups and two at the limit-break rate:
  // VOCAL is 100 + 50 + 3 + 20 = 173 and VISUAL 300 + 70 + 9 + 60 = 439.
  const FieldMap card = master().getInitialCharaData(1, 1, 4 + 2, 1);
  EXPECT_EQ(card.at("VOCAL").asString(), std::to_string(100 + 50 + 3 * 1 + 2 * 10));
  EXPECT_EQ(card.at("VISUAL").asString(), std::to_string(300 + 70 + 3 * 3 + 2 * 30));
  // Level 0 is raised to 1, so the growth is zero and not minus one step.
  const FieldMap levelZero = master().getInitialCharaData(1, 0, 0, 1);
  EXPECT_EQ(levelZero.at("LEVEL").asString(), "1");
  EXPECT_EQ(levelZero.at("VOCAL").asString(), "100");
}

TEST_F(CardsTest, level_caps_come_from_the_rarity_row) {
  EXPECT_EQ(master().getMaxLevelByRareForMaster(2, 1), 50);
  EXPECT_EQ(master().getMaxLevelByRareForMaster(7, 0), 0);
  // The evolved card gets its limit break on top, 50 + 5 = 55. With STATUS 0 the same 5 is ignored
  // and the cap stays 40.
  EXPECT_EQ(master().getMaxLevelByRareForUser({{"RARE", "2"}, {"STATUS", "1"}, {"LEVEL_LIMIT_BREAK", "5"}}), 55);
  EXPECT_EQ(master().getMaxLevelByRareForUser({{"RARE", "2"}, {"STATUS", "0"}, {"LEVEL_LIMIT_BREAK", "5"}}), 40);
}

TEST_F(CardsTest, column_picks_by_rarity_and_their_defaults) {
  prime("master_level.json", R"([{"LEVEL":1,"EXP_N":10,"EXP_R":20,"EXP_SR":30,"EXP_UR":40,"SELL_N":1,"SELL_R":2,
                                  "SELL_SR":3,"SELL_UR":4,"COIN_N":5,"COIN_R":6,"COIN_SR":7,"COIN_UR":8}])");
  EXPECT_EQ(master().getNextExpByRare(1, 4), 40);
  // An unknown rarity reads the N column; a level without a row gives 0 instead.
  EXPECT_EQ(master().getNextExpByRare(1, 9), 10);
  EXPECT_EQ(master().getSaleByRare(1, 3), 3);
  EXPECT_EQ(master().getLessonCoinByRare(1, 2), 6);
  EXPECT_EQ(master().getNextExpByRare(2, 1), 0);
}

TEST_F(CardsTest, skills_luck_and_groups_have_their_defaults) {
  prime("master_captain_skill3.json", R"([{"SKILL_ID":7,"CUTE_VOCAL":12,"COOL_LIFE":8}])");
  EXPECT_EQ(master().getCaptainSkillUp(3, 7, 1, 5), 12);
  EXPECT_EQ(master().getCaptainSkillUp(3, 7, 9, 2), 8);
  EXPECT_EQ(master().getCaptainSkillUp(3, 8, 1, 1), 0);
  EXPECT_EQ(master().getSkill(4, 1, 1).at("ID").asInt(), -1);

  const FieldMap luck = master().getLuckKeisu(42);
  EXPECT_EQ(luck.at("GET_COIN").asInt(), 1);
  EXPECT_EQ(luck.at("GET_RARE").asInt(), 1);

  EXPECT_TRUE(master().isGirlInGroup(0, 5));
  EXPECT_FALSE(master().isGirlInGroup(1, 5));
  // 100 raised by 2.5 percent is 102.5, which comes out as 103 and is not cut to 102.
  EXPECT_EQ(DataMaster::getUpParam(100, 2.5f), 103);
}

TEST_F(CardsTest, drop_cards_fall_back_to_all_cards_when_every_wanted_card_is_ignored) {
  prime("master_ignore_live_reward.json", R"([{"ID":2},{"ID":3}])");
  // 10 <= 50 wants an R card; both are ignored, so the pick runs over all three: 4 % 3 = 1.
  engine::Random::script({10, 4});
  EXPECT_EQ(master().getRandomCharaByRarePer(50).at("ID").asInt(), 2);
}

TEST_F(CardsTest, weighted_draws_walk_the_weights_in_file_order) {
  prime("master_drop_a.json", R"([{"ID":1,"PER":0,"CHARA_ID":1},{"ID":1,"PER":5,"CHARA_ID":2},
                                  {"ID":1,"PER":0,"CHARA_ID":1},{"ID":1,"PER":5,"CHARA_ID":3},
                                  {"ID":2,"PER":9,"CHARA_ID":1}])");
  struct Case {
    uint32_t random;
    int card;
  };
  // The weights of pool 1 add up to 10, so draws 0 to 4 give card 2, 5 to 9 give card 3, and 10
  // wraps round to 0. Rows of weight 0 must not be hit, even by a draw of 0 on the first row. The
  // row of pool 2 does not count towards the sum.
  for (const Case c : {Case{0, 2}, Case{4, 2}, Case{5, 3}, Case{9, 3}, Case{10, 2}}) {
    engine::Random::script({c.random});
    EXPECT_EQ(master().getRareCharaByRarePer(1, "drop_a").at("ID").asInt(), c.card) << c.random;
  }
  EXPECT_TRUE(master().getRareCharaByRarePer(3, "drop_a").empty());
}

TEST_F(CardsTest, a_missing_column_reads_empty_and_is_logged) {
  prime("master_user_rank.json", R"([{"RANK":1}])");
  // Card 1 was primed without a name column, so the getter returns empty text and does not throw.
  EXPECT_EQ(master().getGirlName(1), "");
  EXPECT_TRUE(master().getUserRankData(1).count("RANK"));
  EXPECT_EQ(master().getRareData(9).size(), 0u);
  EXPECT_FALSE(logLines().empty());
}

}  // namespace
