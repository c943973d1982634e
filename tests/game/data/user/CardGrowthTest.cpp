/*
 * Checks the card growth rules on small made-up master tables, so that each expected number can be
 * worked out by hand. The plain rule functions get bare rows, while the CardGrowthStore actions
 * run on stored cards, items and coins. Their effect is read back from the database, from the
 * returned outcome and from the before and after rows left in user(). The fixture's constructor
 * primes the tables and makes a new database for every test, and scripted random numbers decide
 * the skill rolls.
 */
#include <string>

#include "UserFixture.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/CardGrowthStore.h"
#include "engine/Random.h"

namespace {

using growth::CardGrowthStore;
using growth::Refusal;

// Cards 1 to 8: rarity (id - 1) % 4 + 1, girl 1 for 1 to 4 and 2 for 5 to 8; card 5 has no
// skill. Every card evolves with two of item 101 and one of 102.
std::string charaTable() {
  // Card 6, for example, gets NO (6 - 1) / 4 + 1 = 2 and RARE (6 - 1) % 4 + 1 = 2.
  std::string rows = "[";
  for (int id = 1; id <= 8; ++id) {
    char row[400];
    // snprintf cuts a row that does not fit, which would leave broken JSON, so the buffer must
    // grow with the fields.
    std::snprintf(row, sizeof row,
                  "%s{\"ID\":%d,\"NO\":%d,\"TYPE\":1,\"RARE\":%d,\"SKILL_ID\":%d,\"EVO_ITEM\":1,"
                  "\"SINMITSU_MAX\":10,\"EVO_SINMITSU_MAX\":20,\"LIFE_INIT\":5,\"VOCAL_INIT\":100,"
                  "\"PERFORM_INIT\":100,\"VISUAL_INIT\":100,\"VOCAL_LVUP\":1,\"PERFORM_LVUP\":1,\"VISUAL_LVUP\":1,"
                  "\"EVO_LIFE_UP\":1,\"EVO_VOCAL_UP\":2,\"EVO_PERFORM_UP\":3,\"EVO_VISUAL_UP\":4}",
                  id == 1 ? "" : ",", id, (id - 1) / 4 + 1, (id - 1) % 4 + 1, id == 5 ? 0 : 1);
    rows += row;
  }
  return rows + "]";
}

// Takes the columns as a piece of JSON without braces and repeats them for levels 1 to 80. Costs
// and prices are therefore the same at every level, and a level above 80 has no row.
std::string levelTable(const char* columns) {
  std::string rows = "[";
  for (int level = 1; level <= 80; ++level) {
    rows += (level == 1 ? "" : ",") + std::string("{\"LEVEL\":") + std::to_string(level) + "," + columns + "}";
  }
  return rows + "]";
}

class CardGrowthTest : public UserFixture {
 protected:
  CardGrowthTest() {
    prime("master_chara.json", charaTable());
    // The caps rise by 10 with each rarity, and evolution adds 20: an R card goes from 40 to 60.
    prime("master_rare.json",
          R"([{"ID":1,"LEVEL_MAX":30,"EVO_LEVEL_MAX":50,"MAX_LUCK":3},)"
          R"({"ID":2,"LEVEL_MAX":40,"EVO_LEVEL_MAX":60,"MAX_LUCK":5},)"
          R"({"ID":3,"LEVEL_MAX":50,"EVO_LEVEL_MAX":70,"MAX_LUCK":7},)"
          R"({"ID":4,"LEVEL_MAX":60,"EVO_LEVEL_MAX":80,"MAX_LUCK":10}])");
    // EXP is what one level costs the base and COIN what it pays for each partner, both by the
    // base's rarity: an SR base needs 30 experience a level and pays 30 coins a partner.
    prime("master_level.json", levelTable("\"EXP_N\":10,\"EXP_R\":20,\"EXP_SR\":30,\"EXP_UR\":40,"
                                          "\"SELL_N\":100,\"SELL_R\":300,\"SELL_SR\":1000,\"SELL_UR\":5000,"
                                          "\"COIN_N\":10,\"COIN_R\":20,\"COIN_SR\":30,\"COIN_UR\":40"));
    prime("master_give_exp.json", levelTable("\"GIVEEXP_N\":15,\"GIVEEXP_R\":25,\"GIVEEXP_SR\":35,\"GIVEEXP_UR\":45"));
    // Item 201 gives only experience and item 202 only skill chance, so a test can tell their
    // effects apart.
    prime("master_sub_item_detail3.json",
          R"([{"ID":201,"EXP_VALUE":50,"SKILL_VALUE":0},{"ID":202,"EXP_VALUE":0,"SKILL_VALUE":1}])");
    // Girl 1 has two rows, so the lookup has to choose between 301 and 303, and girl 3 has none.
    prime("master_sub_item_detail7.json",
          R"([{"ID":301,"GIRL_ID":1,"NAME":"a"},{"ID":302,"GIRL_ID":2,"NAME":"b"},{"ID":303,"GIRL_ID":1,"NAME":"c"}])");
    // The second slot is empty while the third is filled, so a reader that stopped at the first
    // gap would miss item 102.
    prime("master_evo_item.json",
          R"([{"PATTERN":1,"ITEM_ID1":101,"ITEM_NUM1":2,"ITEM_ID2":0,"ITEM_NUM2":0,"ITEM_ID3":102,"ITEM_NUM3":1}])");
    newDatabase();
    // Coins live both in this member and in the database. The next call stores them, so both start
    // at 1000.
    user().userCoin = 1000;
    user().updateUserStatus();
  }

  // Stores card id of master card charaId and returns its row.
  FieldMap card(int id, int charaId, int status = 0, int level = 1, int skillLevel = 1) {
    FieldMap row = DataMaster::getInstance()->getInitialCharaData(charaId, status, level, skillLevel);
    // The tests use ids from 10 up, clear of the cards 1 to 8 that a new database already holds.
    row["ID"] = id;
    user().userChara_update(row, false);
    return user().userChara_get(id);
  }
  // Reads the whole row and writes it back with one field changed, so the other columns keep their
  // values.
  void update(int id, const char* key, int value) {
    FieldMap row = user().userChara_get(id);
    row[key] = value;
    user().userChara_update(row, false);
  }
  void items(int id, int count) { user().userItem_update({{"ITEM_ID", id}, {"ITEM_NUM", count}, {"UPDATE_DATE", "0"}}); }
  int owned(int id) { return fieldOf(user().userItem_get(id), "ITEM_NUM").asInt(); }
  int stored(int id, const char* key) { return fieldOf(user().userChara_get(id), key).asInt(); }
  // Works because a card that is not stored reads CHARA_ID as 0.
  bool exists(int id) { return stored(id, "CHARA_ID") > 0; }
  // Reads the database and not the userCoin member, so a test can check the two separately.
  int storedCoins() { return fieldOf(user().userInfo_get(), "USER_COIN").asInt(); }
};

// Only the fields the rule functions need, with nothing stored. The rarity comes from the master
// card named by charaId.
FieldMap row(int charaId, int skillLevel, int level = 1) {
  return {{"CHARA_ID", charaId}, {"SKILL_LEVEL", skillLevel}, {"LEVEL", level}};
}

}  // namespace

// In the two worked cases below, the factor after the 10 is the partner's skill level plus one and
// the divisor is the base's skill level plus one. Two R partners give 0.5 * 10 * 2 / 5 = 2 each,
// and their chances add up to 4.
TEST_F(CardGrowthTest, partner_skill_chance_follows_the_rarity_table) {
  struct Case {
    FieldMap base;
    FieldMapList partners;
    float chance;
  };
  const Case cases[] = {
      {row(3, 1), {row(4, 3)}, 100},             // SR base, UR partner: 9 * 10 * 4 / 2 = 180, limited
      {row(4, 4), {row(2, 1), row(6, 1)}, 4},    // UR base, two R partners: 0.5 * 10 * 2 / 5 each
      {row(3, 9), {row(3, 1)}, 100},             // SR and above: the same card is a sure rise
      {row(2, 1), {row(2, 1)}, 50},              // an R base counts the same card by the table only
      {row(1, 1), {row(1, 5), row(5, 5)}, 0},    // N partners never help
      {row(1, 1), {}, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(growth::partnerSkillChance(c.base, c.partners), c.chance);
}

TEST_F(CardGrowthTest, the_skill_roll_and_the_small_rules_give_their_tables) {
  struct Roll {
    int skillId, level;
    float chance;
    int drawn, after;
  };
  // The level rises when the draw is below the chance: at chance 4 a draw of 3 lifts level 4 to 5,
  // and a draw of 4 does not. Skill id 0 never rises, level 10 is the top, and a chance above 100
  // is simply sure.
  const Roll rolls[] = {{1, 4, 4, 3, 5}, {1, 4, 4, 4, 4}, {0, 4, 100, 0, 4},
                        {1, 10, 100, 0, 10}, {1, 1, 150, 99, 2}, {1, 1, 0, 0, 1}};
  for (const Roll& r : rolls) EXPECT_EQ(growth::skillLevelAfter(r.skillId, r.level, r.chance, r.drawn), r.after);

  EXPECT_FLOAT_EQ(growth::programUnitChance(1, 0, 1), 90);
  EXPECT_FLOAT_EQ(growth::programUnitChance(4, 4, 2), 12);
  EXPECT_FLOAT_EQ(growth::programUnitChance(3, 1, 0), 0);

  EXPECT_EQ(growth::luckAfter(0, 3, 5), 3);
  // 4 + 3 would be 7, so the cap of 5 holds.
  EXPECT_EQ(growth::luckAfter(4, 3, 5), 5);

  struct Break {
    int rare, steps, items;
    bool fits;
  };
  // Ten steps is the limit, and rarer cards get fewer steps from an item. An R card is full after
  // one item and a UR card after five, at two steps each. N cards cannot break the limit, and zero
  // items never fit.
  const Break breaks[] = {{2, 0, 1, true},  {2, 0, 2, false}, {3, 5, 1, true}, {3, 5, 2, false},
                          {4, 0, 5, true},  {4, 0, 6, false}, {1, 0, 1, false}, {4, 0, 0, false}};
  for (const Break& b : breaks) EXPECT_EQ(growth::limitBreakFits(b.rare, b.steps, b.items), b.fits);
  EXPECT_EQ(growth::limitBreakItemId(1), 303);  // the last row of the girl wins
  EXPECT_EQ(growth::limitBreakItemId(3), 0);

  const FieldMapList needed = growth::evolutionItems(DataMaster::getInstance()->getEvoItems(1));
  ASSERT_EQ(needed.size(), 2u);
  // Index 1 is the item of the third slot, since the empty second slot is left out.
  EXPECT_EQ(fieldOf(needed[1], "ITEM_ID").asInt(), 102);
  // A count without an item id asks for nothing.
  EXPECT_TRUE(growth::evolutionItems({{"PATTERN", 2}, {"ITEM_ID1", 0}, {"ITEM_NUM1", 3}}).empty());
  EXPECT_TRUE(growth::evolutionItems({}).empty());

  // Rarity, level and price. Level 99 is beyond the level table, so even a UR card sells for 0.
  const int prices[][3] = {{1, 1, 100}, {2, 10, 300}, {3, 1, 1000}, {4, 1, 5000}, {4, 99, 0}};
  for (const auto& p : prices) EXPECT_EQ(growth::salePrice(row(p[0], 1, p[1])), p[2]) << p[0] << " " << p[1];
}

TEST_F(CardGrowthTest, a_lesson_with_three_partners_stores_the_gain_and_removes_them) {
  card(10, 3, 0, 1, 1);  // SR base of girl 1
  card(11, 3);           // same girl and rarity: luck, and the same card: a sure skill rise
  card(12, 3);
  card(13, 1);           // N of the same girl: experience only
  // The same card as partner makes the rise sure, so a middling roll is enough.
  engine::Random::script({57});
  const growth::Outcome outcome = CardGrowthStore::train({10, {11, 12, 13}, {}});
  ASSERT_TRUE(outcome.done());
  // 35 + 35 + 15 experience against 30 a level; three times the base's coin cost.
  EXPECT_EQ(stored(10, "LEVEL"), 3);
  // 85 experience pays for two levels of 30 and leaves 25.
  EXPECT_EQ(stored(10, "LEVEL_EXP"), 25);
  // One each from cards 11 and 12. Card 13 is the same girl but another rarity and adds none.
  EXPECT_EQ(stored(10, "LUCK"), 2);
  EXPECT_EQ(stored(10, "SKILL_LEVEL"), 2);
  EXPECT_FALSE(exists(11) || exists(12) || exists(13));
  EXPECT_EQ(storedCoins(), 1000 - 3 * 30);
  ASSERT_EQ(outcome.leftCards.size(), 3u);
  EXPECT_EQ(fieldOf(outcome.leftCards[0], "REASON_ID").asInt(), growth::kLessonPartner);
  // The row from before the lesson must keep level 1 although the stored card has already moved to
  // 3.
  EXPECT_EQ(fieldOf(user().growthCharaBefore, "LEVEL").asInt(), 1);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "LEVEL").asInt(), 3);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "GIRL_NO").asInt(), 1);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "RESULT_TYPE").asInt(), growth::kLessonResult);
}

TEST_F(CardGrowthTest, a_program_lesson_costs_no_coins_and_luck_stops_at_the_rarity_cap) {
  card(10, 5, 0, 1, 1);  // no skill: the roll never raises it
  items(201, 2);
  items(202, 5);
  // A draw of 0 would pass any chance above 0, so only the missing skill keeps the level at 1. The
  // three 202 items are spent all the same.
  engine::Random::script({0});
  ASSERT_TRUE(CardGrowthStore::train({10, {}, {{201, 1}, {202, 3}}}).done());
  EXPECT_EQ(stored(10, "LEVEL"), 6);  // 50 experience at 10 a level
  EXPECT_EQ(stored(10, "SKILL_LEVEL"), 1);
  EXPECT_EQ(owned(201), 1);
  EXPECT_EQ(owned(202), 2);
  EXPECT_EQ(storedCoins(), 1000);

  card(20, 1);  // N base, luck cap 3
  // Two matching partners would bring luck from 2 to 4, but the N cap stops it at 3.
  update(20, "LUCK", 2);
  card(21, 1);
  card(22, 1);
  ASSERT_TRUE(CardGrowthStore::train({20, {21, 22}, {}}).done());
  EXPECT_EQ(stored(20, "LUCK"), 3);
}

TEST_F(CardGrowthTest, an_experience_program_used_several_times_gives_its_experience_each_time) {
  const FieldMap base = card(10, 2, 0, 1, 1);  // R: 20 a level
  // The count multiplies the item's value, and the two 202 items add no experience.
  EXPECT_EQ(growth::programSums(base, {{201, 3}, {202, 2}}).exp, 3 * 50);
  items(201, 4);
  engine::Random::script({0});
  ASSERT_TRUE(CardGrowthStore::train({10, {}, {{201, 3}}}).done());
  EXPECT_EQ(stored(10, "LEVEL"), 8);  // 150 experience: seven levels and 10 over
  EXPECT_EQ(stored(10, "LEVEL_EXP"), 10);
  EXPECT_EQ(owned(201), 1);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "LEVEL").asInt(), 8);
}

TEST_F(CardGrowthTest, refused_lessons_change_nothing) {
  card(10, 3);
  card(11, 1);
  card(12, 1);
  update(12, "FAVORITE", 1);
  card(13, 1);
  user().userParty_update({{"ID", 1}, {"PARTY_NAME", "p"}, {"PRIORITY", 1}, {"CHARA_ID_1", 13}});
  struct Case {
    growth::LessonOrder order;
    Refusal refusal;
  };
  // Each order breaks one rule, except the last: its twelve partners are also all the same card,
  // yet the answer is kTooMany, so the number is checked before duplicates.
  const Case cases[] = {
      {{10, {12}, {}}, Refusal::kNotAllowed},          // a favourite
      {{10, {13}, {}}, Refusal::kNotAllowed},          // a party member
      {{10, {10}, {}}, Refusal::kNotAllowed},          // the base itself
      {{10, {11, 11}, {}}, Refusal::kNotAllowed},      // the same partner twice
      {{10, {99}, {}}, Refusal::kNoCard},
      {{99, {11}, {}}, Refusal::kNoCard},
      {{10, {}, {}}, Refusal::kNothingChosen},
      {{10, {}, {{201, 1}}}, Refusal::kNoItems},
      {{10, {11}, {{201, 1}}}, Refusal::kNotAllowed},  // partners and programs at once
      {{10, std::vector<int>(12, 11), {}}, Refusal::kTooMany},
  };
  for (const Case& c : cases) EXPECT_EQ(CardGrowthStore::train(c.order).refusal, c.refusal);
  // One partner costs an SR base 30 coins, so 29 is one short. Only the member is changed here,
  // while the database still holds 1000.
  user().userCoin = 29;
  EXPECT_EQ(CardGrowthStore::train({10, {11}, {}}).refusal, Refusal::kNoCoins);
  // Checked after all the refusals, so a partial write by any of them would show here.
  EXPECT_TRUE(exists(11) && exists(12) && exists(13));
  EXPECT_EQ(stored(10, "LEVEL"), 1);
}

TEST_F(CardGrowthTest, a_lesson_whose_writes_fail_keeps_the_old_cards_and_coins) {
  card(10, 3);
  card(11, 3);
  // SQLite now aborts every delete of a card, so removing the partner fails and the base's level,
  // its luck and the coins must all stay as they were.
  exec("CREATE TRIGGER keep BEFORE DELETE ON userChara BEGIN SELECT RAISE(ABORT, 'full'); END");
  EXPECT_EQ(CardGrowthStore::train({10, {11}, {}}).refusal, Refusal::kStoreFailed);
  EXPECT_TRUE(exists(11));
  EXPECT_EQ(stored(10, "LEVEL"), 1);
  EXPECT_EQ(stored(10, "LUCK"), 0);
  EXPECT_EQ(storedCoins(), 1000);
  // The member has to match as well, or the next updateUserStatus() would store a price for a
  // lesson that never took place.
  EXPECT_EQ(user().userCoin, 1000);
  // A sale deletes cards too, so the same trigger stops it and no price may be credited.
  EXPECT_EQ(CardGrowthStore::sell({11}).refusal, Refusal::kStoreFailed);
  EXPECT_EQ(storedCoins(), 1000);
}

TEST_F(CardGrowthTest, evolution_spends_affection_and_items_for_the_evolved_state) {
  card(10, 2, 0, 40);  // R at its cap of 40
  update(10, "LEVEL_EXP", 20);
  items(101, 2);
  // Affection is missing as well at this point, so the answer also shows which check comes first.
  EXPECT_EQ(CardGrowthStore::evolve(10).refusal, Refusal::kNoItems);  // items are checked first
  items(102, 1);
  EXPECT_EQ(CardGrowthStore::evolve(10).refusal, Refusal::kNoLove);
  // 10 is the SINMITSU_MAX of the test cards, just enough to evolve.
  update(10, "LOVE", 10);
  const int vocal = stored(10, "VOCAL");
  ASSERT_TRUE(CardGrowthStore::evolve(10).done());
  EXPECT_EQ(stored(10, "STATUS"), 1);
  EXPECT_EQ(stored(10, "LOVE"), 0);
  EXPECT_EQ(stored(10, "LEVEL"), 40);
  // The level stays at 40, but the 20 experience set above is cleared.
  EXPECT_EQ(stored(10, "LEVEL_EXP"), 0);
  // The 2 is EVO_VOCAL_UP from the card table.
  EXPECT_EQ(stored(10, "VOCAL"), vocal + 2);
  EXPECT_EQ(owned(101) + owned(102), 0);
  EXPECT_EQ(fieldOf(user().growthCharaBefore, "LEVEL_MAX").asInt(), 40);
  EXPECT_EQ(fieldOf(user().growthCharaBefore, "STATUS").asInt(), 0);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "LEVEL_MAX").asInt(), 60);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "RESULT_TYPE").asInt(), growth::kEvolutionResult);
  // Lists the items by slot, without the empty second one.
  EXPECT_EQ(user().evolveConsumedItemIds, (std::vector<int>{101, 102}));
  // Items and affection are used up too, yet the state is what refuses: it is checked before them.
  EXPECT_EQ(CardGrowthStore::evolve(10).refusal, Refusal::kWrongState);
}

TEST_F(CardGrowthTest, limit_breaks_read_the_current_cap_and_stop_at_ten_steps) {
  card(10, 4, 1, 80);  // evolved UR at its cap of 80
  update(10, "LEVEL_EXP", 40);
  items(303, 7);
  // Two items at two steps each make 4, and each step raises the cap by one level, from 80 to 84.
  ASSERT_TRUE(CardGrowthStore::limitBreak(10, 2).done());
  EXPECT_EQ(stored(10, "LEVEL_LIMIT_BREAK"), 4);
  EXPECT_EQ(stored(10, "LEVEL_EXP"), 0);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "PRE_LEVEL_MAX").asInt(), 80);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "LEVEL_MAX").asInt(), 84);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "RESULT_TYPE").asInt(), growth::kLimitBreakResult);
  // The second starts from the four steps the first stored.
  EXPECT_EQ(CardGrowthStore::limitBreak(10, 4).refusal, Refusal::kTooMany);
  // 4 + 3 * 2 reaches exactly ten, while the four items refused above would have made 12.
  ASSERT_TRUE(CardGrowthStore::limitBreak(10, 3).done());
  EXPECT_EQ(stored(10, "LEVEL_LIMIT_BREAK"), 10);
  EXPECT_EQ(fieldOf(user().growthCharaAfter, "PRE_LEVEL_MAX").asInt(), 84);
  // 7 - 2 - 3: the refused break in between took none.
  EXPECT_EQ(owned(303), 2);

  card(11, 2, 0, 40);  // not evolved: the cap does not move, so nothing is spent
  // Two of item 303 are still in stock, so the refusal comes from the card's state and not from a
  // lack of items.
  EXPECT_EQ(CardGrowthStore::limitBreak(11, 1).refusal, Refusal::kWrongState);
  card(12, 6, 1);      // girl 2 has no item in stock
  EXPECT_EQ(CardGrowthStore::limitBreak(12, 1).refusal, Refusal::kNoItems);
}

TEST_F(CardGrowthTest, a_sale_credits_the_prices_and_keeps_locked_and_party_cards) {
  card(10, 1, 0, 1);
  card(11, 2, 0, 1);
  card(12, 4, 0, 99);  // no level row: sells for 0
  card(13, 1);
  update(13, "FAVORITE", 1);
  card(14, 1);
  // Here the card sits in the second party slot, where the refused lesson used the first.
  user().userParty_update({{"ID", 1}, {"PARTY_NAME", "p"}, {"PRIORITY", 1}, {"CHARA_ID_2", 14}});
  // One locked card refuses the whole sale, so card 10 must still be there afterwards.
  EXPECT_EQ(CardGrowthStore::sell({10, 13}).refusal, Refusal::kNotAllowed);
  EXPECT_EQ(CardGrowthStore::sell({10, 14}).refusal, Refusal::kNotAllowed);
  EXPECT_EQ(CardGrowthStore::sell({}).refusal, Refusal::kNothingChosen);
  EXPECT_TRUE(exists(10));
  const growth::Outcome outcome = CardGrowthStore::sell({11, 10, 12});
  ASSERT_TRUE(outcome.done());
  // 300 for the R card and 100 for the N card. Card 12 adds nothing but is removed like the
  // others.
  EXPECT_EQ(storedCoins(), 1000 + 300 + 100);
  EXPECT_FALSE(exists(10) || exists(11) || exists(12));
  ASSERT_EQ(outcome.leftCards.size(), 3u);
  // The cards that left are listed in the order they were given, not by id.
  EXPECT_EQ(fieldOf(outcome.leftCards[0], "ID").asInt(), 11);
  EXPECT_EQ(fieldOf(outcome.leftCards[0], "REASON_ID").asInt(), growth::kSold);
}
