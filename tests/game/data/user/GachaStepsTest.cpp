// The weighted and boosted draws against their rates, step-up steps and their bonus rules,
// scratch and stamp cards, scouts, and a draw that keeps nothing unless it is stored whole.
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "UserFixture.h"
#include "support/KillMidway.h"
#include "data/master/DataMaster.h"
#include "engine/Random.h"

namespace {

// Cards of the fixture: rarity (id - 1) % 4 + 1, so 1 N, 2 R, 3 SR, 4 UR, 5 N ...
std::string sheet(const std::vector<std::array<int, 4>>& rows) {
  // Each row gives a card's ID, its weight PER, its RARE and its PICKUP flag. For example {5, 1,
  // 1, 0} is card 5 with weight 1, rarity N, not picked up. A weight is relative to the sum of its
  // sheet.
  std::string json = "[";
  for (const auto& [id, per, rare, pickup] : rows) {
    // The text is longer than the opening bracket from the second row on, which is when a comma is
    // due.
    json += (json.size() > 1 ? "," : "") + std::string("{\"ID\":") + std::to_string(id) + ",\"TYPE\":2,\"PER\":" +
            std::to_string(per) + ",\"RARE\":" + std::to_string(rare) + ",\"PICKUP\":" + std::to_string(pickup) + "}";
  }
  return json + "]";
}

// Gacha 3 walks through steps, 7 draws from a sheet without any weight, and 11 sells one card for
// 50 jewels or eleven for 500. The player starts with 1000 free and 2000 paid jewels, 3000 in all.
class GachaStepsTest : public UserFixture {
 protected:
  void SetUp() override {
    prime("master_gacha_main.json",
          R"([{"ID":3,"NAME":"Step","GACHA_TYPE":2,"USE_ITEM":2,"GACHA_1":1,"GACHA_11":1,"SR_SET":1,"SHEET":"steps"},)"
          R"({"ID":7,"NAME":"Empty","GACHA_TYPE":2,"USE_ITEM":2,"GACHA_1":1,"GACHA_11":1,"SR_SET":1,"SHEET":"none"},)"
          R"({"ID":11,"NAME":"Jewel","GACHA_TYPE":0,"USE_ITEM":2,"GACHA_1":50,"GACHA_11":500,"SR_SET":1,"SHEET":"steps"}])");
    // Mostly N, so the guarantees show.
    prime("master_steps.json", sheet({{1, 100000, 1, 0}, {2, 100000, 2, 0}, {3, 1, 3, 0}, {4, 1, 4, 1}}));
    // The sheet has rows, but their weights add up to zero, so no draw can land on one.
    prime("master_none.json", sheet({{1, 0, 1, 0}, {2, 0, 2, 0}}));
    // A step with ENABLE_COUNT 1 gives way to the next after one draw; step 3 has 0 and stays.
    // USE_ITEM_ID 2 takes free and paid jewels, 3 paid ones alone.
    prime("master_gacha_type2_detail.json",
          R"([{"ID":3,"STEP":1,"ENABLE_COUNT":1,"USE_ITEM_ID":2,"USE_ITEM_NUM":500,"CARD_NUM":10,"BONUS_ID":2},)"
          R"({"ID":3,"STEP":2,"ENABLE_COUNT":1,"USE_ITEM_ID":2,"USE_ITEM_NUM":700,"CARD_NUM":3,"BONUS_ID":8},)"
          R"({"ID":3,"STEP":3,"ENABLE_COUNT":0,"USE_ITEM_ID":3,"USE_ITEM_NUM":900,"CARD_NUM":1,"BONUS_ID":3},)"
          R"({"ID":7,"STEP":1,"ENABLE_COUNT":0,"USE_ITEM_ID":2,"USE_ITEM_NUM":500,"CARD_NUM":5,"BONUS_ID":0}])");
    newDatabase();
    user().userFreeCandy = 1000;
    user().userCandy = 2000;
    // Writes the two amounts set above to the store. Without it jewels(), which reads the userInfo
    // row, would not see them.
    user().updateUserStatus();
  }

  // Counts stored rows and not a list in memory, so cards of a draw that was rolled back do not
  // show.
  int cards() const { return static_cast<int>(sql("SELECT ID FROM userChara").size()); }
  int draws() const { return static_cast<int>(sql("SELECT ID FROM userGacha").size()); }
  int jewels() const {
    const FieldMap info = user().userInfo_get();
    return fieldOf(info, "USER_FREE_CANDY").asInt() + fieldOf(info, "USER_CANDY").asInt();
  }
  FieldMap stepUp(int id) { return user().doStepUpGacha(DataMaster::getInstance()->getGachaData(id)); }
};

std::vector<int> rarities(const FieldMapList& rows) {
  std::vector<int> result;
  for (const FieldMap& row : rows) result.push_back(fieldOf(row, "RARE").asInt());
  return result;
}

}  // namespace

TEST_F(GachaStepsTest, a_hundred_thousand_draws_follow_each_rarity_rate) {
  // The weights add up to 1000, so each is a rate in thousandths. Rarity 2 is split over two
  // cards, 150 + 50, and must still come out at 0.20.
  prime("master_rates.json", sheet({{1, 700, 1, 0}, {2, 150, 2, 0}, {6, 50, 2, 0}, {3, 80, 3, 0}, {4, 20, 4, 1}}));
  const std::map<int, double> rate = {{1, 0.70}, {2, 0.20}, {3, 0.08}, {4, 0.02}};
  // A fixed seed makes the run repeatable, so the tolerance below cannot fail now and then by
  // chance.
  engine::Random::seed(20261227);
  constexpr int kDraws = 100000;
  std::map<int, int> drawn;
  for (int i = 0; i < kDraws; ++i) ++drawn[fieldOf(user().getGachaResultWithBonus("rates", DataUser::gachaBonus()), "RARE").asInt()];
  for (const auto& [rare, p] : rate) {
    // The standard deviation of a binomial count. For rarity 4 it is the root of 100000 * 0.02 *
    // 0.98, about 44, so the count may lie some 177 to either side of 2000.
    const double sd = std::sqrt(kDraws * p * (1 - p));
    EXPECT_NEAR(drawn[rare], kDraws * p, 4 * sd) << "rarity " << rare;
  }
}

TEST_F(GachaStepsTest, bonuses_weigh_and_narrow_the_rows_as_their_keys_say) {
  prime("master_boost.json", sheet({{1, 10, 1, 0}, {3, 10, 3, 1}, {4, 10, 4, 1}}));
  FieldMap bonus = DataUser::gachaBonus();
  bonus["srUpPer"] = 2;
  bonus["pickupUpPer"] = 3;
  // Weights 10, 20 (the SR pickup only doubled) and 30 (the UR pickup tripled).
  const std::vector<std::pair<uint32_t, int>> cases = {{9, 1}, {10, 3}, {29, 3}, {30, 4}, {59, 4}, {60, 1}};
  for (const auto& [value, id] : cases) {
    // The scripted number is taken within the total weight of 60: 0 to 9 is card 1, 10 to 29 card
    // 3 and 30 to 59 card 4. The cases sit on both sides of each border, and 60 wraps round to 0,
    // which is card 1 again.
    engine::Random::script({value});
    EXPECT_EQ(fieldOf(user().getGachaResultWithBonus("boost", bonus), "ID").asInt(), id) << value;
  }
  FieldMap sure = DataUser::gachaBonus();
  // Leaves the UR rows alone in the draw, so the number 0, which would otherwise mean card 1,
  // lands on card 4.
  sure["urKakutei"] = 1;
  engine::Random::script({0});
  EXPECT_EQ(fieldOf(user().getGachaResultWithBonus("boost", sure), "ID").asInt(), 4);
  // An SR-or-better draw that lands on N is drawn again among the SR rows.
  FieldMap srUr = DataUser::gachaBonus();
  srUr["srUrKakutei"] = 1;
  // Two numbers are needed, one for the draw that lands on card 1 and one for the second draw.
  engine::Random::script({0, 0});
  EXPECT_EQ(fieldOf(user().getGachaResultWithBonus("boost", srUr), "ID").asInt(), 3);
  // A sheet without weight gives an empty map, which callers have to test before they read a card
  // from it.
  EXPECT_TRUE(user().getGachaResultWithBonus("none", DataUser::gachaBonus()).empty());
}

TEST_F(GachaStepsTest, step_up_walks_its_steps_with_their_guarantees_presents_and_prices) {
  // SR and UR have weight 1 each against 200000 for N and R, so an SR in the ninth place comes
  // from the guarantee and not from luck. The seed keeps the first eight the same on each run.
  engine::Random::seed(7);
  const int before = cards();
  const FieldMap first = stepUp(3);
  ASSERT_FALSE(first.empty());
  const std::vector<int> rare = rarities(user().gachaResults);
  ASSERT_EQ(rare.size(), 10u);
  // Rule 2: the ninth is SR while none came before it; the tenth is SR or better.
  EXPECT_EQ(rare[8], 3);
  // The tenth may also be a UR, hence a lower bound instead of an exact rarity.
  EXPECT_GE(rare[9], 3);
  EXPECT_EQ(jewels(), 2500);
  EXPECT_EQ(fieldOf(first, "USE_ITEM_COUNT").asInt(), 500);

  ASSERT_FALSE(stepUp(3).empty());
  EXPECT_EQ(user().gachaResults.size(), 3u);
  // BONUS_ID 8 of the second step adds two presents whose item is picked from IDs 17 to 24, so the
  // test checks the range.
  ASSERT_EQ(user().gachaBonusItems.size(), 2u);
  for (const FieldMap& present : user().gachaBonusItems) {
    EXPECT_GE(fieldOf(present, "ITEM_ID").asInt(), 17);
    EXPECT_LE(fieldOf(present, "ITEM_ID").asInt(), 24);
    EXPECT_EQ(fieldOf(present, "POPUP_MSG").asString(), "STEP2のおまけ");
  }
  // The bonus items listed for the screen must also be stored as presents, or the player would be
  // shown something that never arrives.
  EXPECT_EQ(sql("SELECT ID FROM userPresent WHERE EVENT = 'STEPUP_GACHA'").size(), 2u);

  // The last step repeats, paid in paid jewels, its one card a sure UR.
  for (int i = 0; i < 2; ++i) {
    ASSERT_FALSE(stepUp(3).empty());
    EXPECT_EQ(rarities(user().gachaResults), std::vector<int>{4});
  }
  // Step 1 takes 500 free jewels. Step 2 takes the other 500 free and 200 paid, which leaves 1800
  // paid for two draws at 900. Had paid jewels gone before free ones, the last step could not have
  // been paid twice.
  EXPECT_EQ(jewels(), 0);
  EXPECT_EQ(draws(), 4);
  EXPECT_EQ(cards(), before + 10 + 3 + 2);
}

TEST_F(GachaStepsTest, a_draw_from_an_empty_table_charges_nothing_and_stores_nothing) {
  const int before = cards();
  EXPECT_TRUE(stepUp(7).empty());
  EXPECT_EQ(jewels(), 3000);
  // The members of user() are checked beside the stored row, since a failed draw must leave both
  // unchanged.
  EXPECT_EQ(user().userFreeCandy + user().userCandy, 3000);
  EXPECT_EQ(cards(), before);
  EXPECT_EQ(draws(), 0);
  EXPECT_TRUE(user().gachaResults.empty());
}

TEST_F(GachaStepsTest, a_draw_killed_while_it_writes_leaves_neither_price_nor_cards) {
  // Makes doGacha draw eleven cards, enough to reach the fifth, where the trigger stalls.
  user().gachaDrawType = 11;
  const std::vector<std::pair<int, std::function<FieldMap()>>> kinds = {
      {3, [this] { return stepUp(3); }},
      {11, [] { return user().doGacha(11); }},
  };
  for (const auto& [id, drawOnce] : kinds) {
    const int before = cards();
    exec("CREATE TABLE IF NOT EXISTS stall(n)");
    // The table outlives the first pass, and without this the second pass would add another 3000
    // rows.
    exec("DELETE FROM stall");
    // The trigger counts this table joined with itself three times: 3000 rows make 27 billion
    // combinations.
    exec("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000) INSERT INTO stall SELECT n FROM c");
    exec("CREATE TABLE IF NOT EXISTS stalled(n)");
    // From the fifth new card on, each insert takes minutes: the draw is stopped half-way.
    exec("CREATE TRIGGER slow AFTER INSERT ON userChara WHEN NEW.ID >= " + std::to_string(before + 5) +
         " BEGIN INSERT INTO stalled SELECT count(*) FROM stall a, stall b, stall c; END");
    // SQLite keeps a rollback journal beside the database while a transaction writes. A journal
    // left by a killed writer is played back at the next access, which undoes the half-written
    // draw.
    ASSERT_TRUE(killedWhileWriting([&] { drawOnce(); }, user().getDatabasePath() + "-journal", std::chrono::milliseconds(50)))
        << id;
    exec("DROP TRIGGER slow");
    EXPECT_EQ(cards(), before) << id;
    EXPECT_EQ(draws(), 0) << id;
    EXPECT_EQ(jewels(), 3000) << id;
  }
  EXPECT_FALSE(stepUp(3).empty());
  // Ten cards are the size of step 1, so the killed draw has not moved the player on to step 2
  // either.
  EXPECT_EQ(user().gachaResults.size(), 10u);
}

TEST_F(GachaStepsTest, scratch_cards_shuffle_their_rewards_and_follow_each_other) {
  prime("master_gacha_type3_main.json", R"([{"ID":4,"SCRATCH_NUM":3,"CHANCE_SCRATCH":3},{"ID":5,"SCRATCH_NUM":2,"CHANCE_SCRATCH":0}])");
  const FieldMap card = user().userScratchGachaHistory_get(4);
  EXPECT_EQ(fieldOf(card, "CARD_ID").asInt(), 1);
  // A multiset keeps duplicates, so a position listed twice fails the comparison just as a missing
  // one does.
  std::multiset<std::string> positions;
  std::string order = fieldOf(card, "REWARD_ORDER").asString();
  // Splits the order at its colons. For "3:1:2" the pieces start at 0, 2 and 4; the last one ends
  // at the end of the text, 5, so from becomes 6 and the loop stops.
  for (size_t from = 0, to; from <= order.size(); from = to + 1) {
    to = order.find(':', from);
    if (to == std::string::npos) to = order.size();
    positions.insert(order.substr(from, to - from));
  }
  EXPECT_EQ(positions, (std::multiset<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));

  // STATUS 2 marks a card as used up, which lets the getter move on to the next. The row is taken
  // by value, so the const card can be passed too.
  const auto finish = [](FieldMap done) {
    done["STATUS"] = "2";
    user().userScratchGachaHistory_update(done);
  };
  finish(card);
  finish(user().userScratchGachaHistory_new_card(4, 2));
  finish(user().userScratchGachaHistory_new_card(5, 1));
  finish(user().userScratchGachaHistory_new_card(5, 2));
  // Gacha 4 has three cards, and with 1 and 2 finished the getter hands out 3. Gacha 5 has two,
  // both finished, and the getter stays on the last.
  EXPECT_EQ(fieldOf(user().userScratchGachaHistory_get(4), "CARD_ID").asInt(), 3);
  EXPECT_EQ(fieldOf(user().userScratchGachaHistory_get(5), "CARD_ID").asInt(), 2);

  // A draw adds one scratch, three during a chance time.
  user().addScratchesOfDraw(4);
  EXPECT_EQ(fieldOf(user().scratchChance, "SCRATCH_LEFT_COUNT").asInt(), 1);
  // Read again after the draw: writing back the row from before it would lose the scratch just
  // added.
  FieldMap current = user().userScratchGachaHistory_get(4);
  current["CHANCE_TIME_LIMIT"] = std::to_string(kNow + 60);
  user().userScratchGachaHistory_update(current);
  user().addScratchesOfDraw(4);
  // The one scratch from before plus CHANCE_SCRATCH 3 make 4, as the chance time still has a
  // minute to run.
  EXPECT_EQ(fieldOf(user().userScratchGachaHistory_get(4), "SCRATCH_LEFT_COUNT").asInt(), 4);
}

TEST_F(GachaStepsTest, stamps_count_the_stamp_rarity_until_the_card_is_full) {
  prime("master_gacha_type4_main.json", R"([{"ID":5,"STAMP_RARE":3,"NEED_STAMP":5,"URUP_PER":10}])");
  FieldMap card = user().userStampGachaHistory_get(5);
  card["STAMP_COUNT"] = "4";
  user().userStampGachaHistory_update(card);
  // Two of the four cards have the stamp rarity 3. The UR does not count although it is rarer, so
  // 4 stamps become 6, which is past the 5 needed and is not cut back.
  user().gachaResults = {{{"RARE", 3}}, {{"RARE", 1}}, {{"RARE", 3}}, {{"RARE", 4}}};
  user().addStampsOfDraw(5);
  EXPECT_EQ(fieldOf(user().userStampGachaHistory_get(5), "STAMP_COUNT").asInt(), 6);
  EXPECT_EQ(fieldOf(user().gachaStampInfo, "IS_STAMP_FULL").asInt(), 1);
  EXPECT_EQ(fieldOf(user().gachaStampInfo, "UR_UP_PER").asInt(), 10);
  user().resetStampCard(5);
  EXPECT_EQ(fieldOf(user().userStampGachaHistory_get(5), "STAMP_COUNT").asInt(), 0);
  // The reset clears the count in the same row and does not start a second one.
  EXPECT_EQ(user().userStampGachaHistory_get().size(), 1u);
}

TEST_F(GachaStepsTest, a_scout_draws_its_lists_and_writes_its_tokens) {
  prime("master_scout_cards.json", sheet({{5, 1, 1, 0}}));
  prime("master_scout_items.json", R"([{"ID":7,"TYPE":1,"PER":1}])");
  // Each scout names up to four lists with the least and greatest number of draws from each. Lists
  // given as "0", "0.0000000" or an empty text are passed over.
  prime("master_scout_main.json",
        R"([{"ID":1,"GAIN_LIST_1":"scout_items","GAIN_MIN1":2,"GAIN_MAX1":2,"GAIN_LIST_2":"0.0000000","GAIN_MIN2":1,)"
        R"("GAIN_MAX2":1,"GAIN_LIST_3":"scout_cards","GAIN_MIN3":2,"GAIN_MAX3":2,"GAIN_LIST_4":"","GAIN_MIN4":0,"GAIN_MAX4":0},)"
        R"({"ID":2,"GAIN_LIST_1":"scout_items","GAIN_MIN1":0,"GAIN_MAX1":0,"GAIN_LIST_2":"scout_cards","GAIN_MIN2":1,)"
        R"("GAIN_MAX2":3,"GAIN_LIST_3":"0","GAIN_MIN3":0,"GAIN_MAX3":0,"GAIN_LIST_4":"","GAIN_MIN4":0,"GAIN_MAX4":0}])");
  const int items = user().getCurrentItemCountByType(1, 7);
  // A token is the type and the ID of a gain, so 1-7 is item 7 and 2-5 is card 5. Tokens are
  // joined by colons, and two underscores close the part of the first list.
  EXPECT_EQ(fieldOf(user().doScout(1), "RESULT").asString(), "1-7:1-7__:2-5:2-5");
  EXPECT_EQ(user().getCurrentItemCountByType(1, 7), items + 2);
  ASSERT_EQ(user().gachaResults.size(), 4u);
  // Entries 0 and 1 are the items, 2 and 3 the cards. Both cards are card 5, so the first is new
  // and the second already owned by then.
  EXPECT_TRUE(fieldOf(user().gachaResults[2], "IS_NEW").asBool());
  EXPECT_FALSE(fieldOf(user().gachaResults[3], "IS_NEW").asBool());
  EXPECT_EQ(user().gachaDrawType, 201);

  // Picks the number of draws from the second list, which lies between 1 and 3: 1 + 1 gives the
  // two tokens expected.
  engine::Random::script({1});
  // Nothing from the first list: the second's first token replaces the separator.
  EXPECT_EQ(fieldOf(user().doScout(2), "RESULT").asString(), "2-5:2-5");

  user().userScoutHistory_update({{"ID", "1"}, {"MID", "2"}, {"STATUS", "1"}, {"OPEN_TIME", "99"},
                                  {"IS_USE_JEWEL", "0"}, {"RESULT", ""}, {"SYSTEM_FIRST_TIME", "1"},
                                  {"SYSTEM_ACCESS_TIME", "1"}});
  EXPECT_EQ(fieldOf(user().userScoutHistory_get_by_id(1), "MID").asString(), "2");
  EXPECT_EQ(user().userScoutHistoryOpening_get().size(), 1u);
  // The row has ID 1 and MID 2. Asking for ID 2 must find nothing, since the lookup goes by the
  // row's ID and not by the scout it runs.
  EXPECT_TRUE(user().userScoutHistory_get_by_id(2).empty());
}

TEST_F(GachaStepsTest, a_received_scout_is_marked_with_its_cards_or_not_at_all) {
  prime("master_scout_cards.json", sheet({{5, 1, 1, 0}}));
  prime("master_scout_main.json",
        R"([{"ID":2,"GAIN_LIST_1":"scout_cards","GAIN_MIN1":2,"GAIN_MAX1":2,"GAIN_LIST_2":"0","GAIN_MIN2":0,)"
        R"("GAIN_MAX2":0,"GAIN_LIST_3":"0","GAIN_MIN3":0,"GAIN_MAX3":0,"GAIN_LIST_4":"","GAIN_MIN4":0,"GAIN_MAX4":0}])");
  const FieldMap running = {{"ID", "1"}, {"MID", "2"}, {"STATUS", "1"}, {"OPEN_TIME", "99"}, {"IS_USE_JEWEL", "0"},
                            {"RESULT", ""}, {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}};
  user().userScoutHistory_update(running);
  const int before = cards();

  // The receipt cannot be written: the cards go with it and the scout stays open.
  exec("CREATE TRIGGER no_receipt BEFORE INSERT ON userScoutHistory WHEN NEW.STATUS = '99' "
       "BEGIN SELECT RAISE(ABORT, 'full'); END");
  FieldMap history = running;
  // ABORT undoes just the refused statement. The cards inserted before it go away only because
  // doScout has cards and receipt in one transaction and rolls that back.
  EXPECT_TRUE(user().doScout(2, &history).empty());
  EXPECT_EQ(cards(), before);
  ASSERT_EQ(user().userScoutHistoryOpening_get().size(), 1u);

  exec("DROP TRIGGER no_receipt");
  // doScout gets the row by pointer and may have changed it, so the second attempt starts from a
  // fresh copy.
  history = running;
  EXPECT_EQ(fieldOf(user().doScout(2, &history), "RESULT").asString(), "2-5:2-5");
  EXPECT_EQ(cards(), before + 2);
  const FieldMap received = user().userScoutHistory_get_by_id(1);
  EXPECT_EQ(fieldOf(received, "STATUS").asString(), "99");
  EXPECT_EQ(fieldOf(received, "RESULT").asString(), "2-5:2-5");
  // A scout with STATUS 99 is no longer among the open ones, so its result cannot be collected
  // from that list again.
  EXPECT_TRUE(user().userScoutHistoryOpening_get().empty());
}
