// The ordinary draw: rates, the guaranteed SR, what each draw kind costs and draws, the
// confirmations, the once-a-day draw, tickets, friend-point items, scratch and stamp cards,
// and an empty table that charges nothing.
#include <cmath>
#include <map>

#include "UserFixture.h"
#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "engine/Clock.h"
#include "engine/Random.h"

namespace {

class DrawsTest : public UserFixture {
 protected:
  void SetUp() override {
    // SHEET names the table a draw picks from: "low" is read from master_low.json, and SHEET_DAILY
    // does the same for the once-a-day draw. GACHA_1 and GACHA_11 are the prices of one and eleven
    // cards in the payment named by USE_ITEM, and SR_SET 1 turns the guaranteed SR on.
    prime("master_gacha_main.json",
          R"([{"ID":0,"NAME":"First","GACHA_TYPE":0,"USE_ITEM":2,"GACHA_1":0,"GACHA_11":0,"SR_SET":0,"SHEET":"low"},)"
          R"({"ID":1,"NAME":"Jewel","GACHA_TYPE":0,"USE_ITEM":2,"GACHA_1":50,"GACHA_11":500,"SR_SET":1,)"
          R"("SHEET":"low","SHEET_DAILY":"daily"},)"
          R"({"ID":2,"NAME":"Friend","GACHA_TYPE":1,"USE_ITEM":6,"GACHA_1":200,"GACHA_11":0,"SR_SET":0,"SHEET":"friend"},)"
          R"({"ID":3,"NAME":"Paid","GACHA_TYPE":0,"USE_ITEM":3,"GACHA_1":30,"GACHA_11":300,"SR_SET":0,"SHEET":"low"},)"
          R"({"ID":4,"NAME":"Scratch","GACHA_TYPE":3,"USE_ITEM":2,"GACHA_1":0,"GACHA_11":0,"SR_SET":0,"SHEET":"low"},)"
          R"({"ID":5,"NAME":"Stamp","GACHA_TYPE":4,"USE_ITEM":2,"GACHA_1":50,"GACHA_11":500,"SR_SET":1,"SHEET":"low"},)"
          R"({"ID":6,"NAME":"Nothing","GACHA_TYPE":0,"USE_ITEM":2,"GACHA_1":50,"GACHA_11":500,"SR_SET":1,"SHEET":"none"},)"
          R"({"ID":7,"NAME":"Rates","GACHA_TYPE":0,"USE_ITEM":2,"GACHA_1":1,"GACHA_11":11,"SR_SET":0,"SHEET":"rates"}])");
    // Cards 1, 2 (N, R) nearly always; 3 SR and 4 UR rarely: the guarantee shows.
    prime("master_low.json",
          R"([{"ID":1,"TYPE":2,"PER":100000,"RARE":1},{"ID":2,"TYPE":2,"PER":100000,"RARE":2},)"
          R"({"ID":3,"TYPE":2,"PER":1,"RARE":3},{"ID":4,"TYPE":2,"PER":1,"RARE":4}])");
    // Card 8 is in no other sheet, so drawing it proves the daily sheet was used.
    prime("master_daily.json", R"([{"ID":8,"TYPE":2,"PER":1,"RARE":4}])");
    // One card (TYPE 2) and one item (TYPE 1) of equal weight: a scripted draw of 0 picks the
    // card, 1 the item.
    prime("master_friend.json", R"([{"ID":5,"TYPE":2,"PER":1,"RARE":1},{"ID":16,"TYPE":1,"PER":1,"RARE":1}])");
    // The only weight is 0, so the table has a row but nothing that can be drawn.
    prime("master_none.json", R"([{"ID":1,"TYPE":2,"PER":0,"RARE":1}])");
    // N 70 %, R 20 % (two cards), SR 8 %, UR 2 %.
    prime("master_rates.json",
          R"([{"ID":1,"TYPE":2,"PER":700,"RARE":1},{"ID":2,"TYPE":2,"PER":150,"RARE":2},)"
          R"({"ID":6,"TYPE":2,"PER":50,"RARE":2},{"ID":3,"TYPE":2,"PER":80,"RARE":3},{"ID":4,"TYPE":2,"PER":20,"RARE":4}])");
    prime("master_gacha_type3_main.json", R"([{"ID":4,"SCRATCH_NUM":3,"CHANCE_SCRATCH":3}])");
    prime("master_gacha_type3_detail.json",
          R"([{"ID":4,"STEP":1,"ENABLE_COUNT":0,"USE_ITEM_ID":3,"USE_ITEM_NUM":100,"CARD_NUM":3}])");
    // A card of rarity 2 earns a stamp, and five stamps fill the card.
    prime("master_gacha_type4_main.json", R"([{"ID":5,"STAMP_RARE":2,"NEED_STAMP":5,"URUP_PER":2}])");
    newDatabase();
    user().isTutorialEnd = true;
    // Set in memory first, then stored by updateUserStatus. Free and paid jewels add up to 3000,
    // the sum later tests use to show that nothing was charged.
    user().userFreeCandy = 1000;
    user().userCandy = 2000;
    user().userFriendPoint = 1000;
    user().updateUserStatus();
  }

  // doGacha takes the draw kind from the user object, not as an argument, so it has to be set
  // before each call. An empty result means that nothing was drawn.
  FieldMap draw(int gachaId, int kind) {
    user().gachaDrawType = kind;
    return user().doGacha(gachaId);
  }
  // Counts stored rows, so it shows what reached the database and not just what the draw reported.
  int cards() const { return static_cast<int>(sql("SELECT ID FROM userChara").size()); }
  FieldMap stored() const { return user().userInfo_get(); }
  int stored(const char* key) const { return fieldOf(stored(), key).asInt(); }
};

// Rarities of the latest draw in the order drawn; each draw replaces gachaResults, so read them
// before drawing again.
std::vector<int> rarities() {
  std::vector<int> result;
  for (const FieldMap& row : UserFixture::user().gachaResults) result.push_back(fieldOf(row, "RARE").asInt());
  return result;
}

}  // namespace

TEST_F(DrawsTest, a_hundred_thousand_ordinary_picks_follow_each_rarity_rate) {
  // From the weights in master_rates.json, which add up to 1000: the two R cards give 150 + 50 =
  // 200, or 0.20.
  const std::map<int, double> rate = {{1, 0.70}, {2, 0.20}, {3, 0.08}, {4, 0.02}};
  // A fixed seed gives the same picks on each run, so the tolerance below either holds or fails
  // every time.
  engine::Random::seed(4242);
  constexpr int kDraws = 100000;
  std::map<int, int> drawn;
  DataMaster* master = DataMaster::getInstance();
  for (int i = 0; i < kDraws; ++i) {
    // The rarity comes from the character master, looked up by the picked ID, not from the RARE
    // column of the sheet.
    ++drawn[fieldOf(master->getCharaData(fieldOf(master->getGachaResult(7, 0), "ID").asInt()), "RARE").asInt()];
  }
  for (const auto& [rare, p] : rate) {
    // The tolerance is four standard deviations of a binomial count. For rarity 4 that is 2000
    // expected and sqrt(100000 * 0.02 * 0.98), about 44, so the count may be off by about 177.
    EXPECT_NEAR(drawn[rare], kDraws * p, 4 * std::sqrt(kDraws * p * (1 - p))) << "rarity " << rare;
  }
  // The same rates through whole draws, each stored.
  std::map<int, int> stored;
  constexpr int kElevens = 200;
  // 200 draws at 11 jewels cost 2200, within the 3000 of SetUp once the free ones run out and paid
  // ones take over. Gacha 7 has SR_SET 0, so no guarantee shifts the rates.
  for (int i = 0; i < kElevens; ++i) {
    ASSERT_FALSE(draw(7, 11).empty());
    for (const int rare : rarities()) ++stored[rare];
  }
  constexpr int kCards = kElevens * 11;
  for (const auto& [rare, p] : rate) {
    EXPECT_NEAR(stored[rare], kCards * p, 4 * std::sqrt(kCards * p * (1 - p))) << "rarity " << rare;
  }
}

TEST_F(DrawsTest, an_eleven_draw_guarantees_an_sr_last_unless_one_came) {
  const int before = cards();
  engine::Random::seed(11);
  const FieldMap history = draw(1, 11);
  std::vector<int> rare = rarities();
  ASSERT_EQ(rare.size(), 11u);
  // SR and UR weigh 2 against 200000, so the SR in the last place comes from the guarantee.
  EXPECT_EQ(rare[10], 3);
  EXPECT_EQ(cards(), before + 11);
  EXPECT_EQ(fieldOf(history, "USE_ITEM_COUNT").asInt(), 500);
  EXPECT_EQ(fieldOf(history, "GACHA_COUNT").asInt(), 11);
  EXPECT_EQ(fieldOf(user().userLogData_get(2), "VALUE_1").asInt(), kNow);
  // An SR first (weights 100000, 100000, 1: the value 200000 lands on it) drops the guarantee.
  std::vector<uint32_t> script = {200000};
  for (int i = 0; i < 10; ++i) script.push_back(0);
  engine::Random::script(script);
  draw(1, 11);
  rare = rarities();
  EXPECT_EQ(rare.front(), 3);
  EXPECT_EQ(rare.back(), 1);
  for (const FieldMap& row : user().gachaResults) {
    EXPECT_EQ(fieldOf(row, "TYPE").asInt(), 2);
    // Each result points at the stored row it created, and that row must hold the same character.
    EXPECT_EQ(fieldOf(user().userChara_get(fieldOf(row, "USER_CHARA_ID").asInt()), "CHARA_ID").asInt(),
              fieldOf(row, "ID").asInt());
  }
}

TEST_F(DrawsTest, each_draw_kind_costs_and_records_what_it_should) {
  // What to draw, then the balances expected after it. paidWith is the payment type written to the
  // history.
  struct Case {
    int gacha;
    int kind;
    int cards;
    int free;
    int paid;
    int friendPoints;
    int paidWith;
  };
  // The balances carry over from row to row, so the order matters and a new row must start from
  // the one before. The last price of 500 takes the remaining 450 free jewels and 50 paid ones,
  // 1864 - 50 = 1814, and is still recorded as type 2.
  const std::vector<Case> cases = {
      {1, 1, 1, 950, 2000, 1000, 2},     // free jewels first
      {1, 11, 11, 450, 2000, 1000, 2},   //
      {3, 1, 1, 450, 1970, 1000, 3},     // paid jewels only
      {2, 3, 3, 450, 1970, 400, 6},      // three friend-point draws at 200
      {1, 201, 1, 450, 1964, 400, 3},    // the once-a-day draw: 6 paid jewels
      {4, 301, 3, 450, 1864, 400, 3},    // the scratch step's price and cards
      {5, 303, 11, 0, 1814, 400, 2},     // 450 free, then 50 paid
  };
  for (const Case& c : cases) {
    const FieldMap history = draw(c.gacha, c.kind);
    ASSERT_FALSE(history.empty()) << c.kind;
    EXPECT_EQ(user().gachaResults.size(), static_cast<size_t>(c.cards)) << c.kind;
    EXPECT_EQ(stored("USER_FREE_CANDY"), c.free) << c.kind;
    EXPECT_EQ(stored("USER_CANDY"), c.paid) << c.kind;
    EXPECT_EQ(stored("USER_FRIEND_POINT"), c.friendPoints) << c.kind;
    EXPECT_EQ(fieldOf(history, "USE_ITEM_TYPE").asInt(), c.paidWith) << c.kind;
  }
  // One history row for each draw, however many cards it gave.
  EXPECT_EQ(sql("SELECT ID FROM userGacha").size(), cases.size());
}

TEST_F(DrawsTest, the_once_a_day_draw_opens_again_after_local_midnight) {
  EXPECT_TRUE(user().canDailyPurchasedGacha());
  ASSERT_FALSE(draw(1, 201).empty());
  EXPECT_EQ(fieldOf(user().gachaResults.front(), "ID").asInt(), 8);
  EXPECT_FALSE(user().canDailyPurchasedGacha());
  // The draw was made on the 23rd, so 23:59 is still the same day. One minute later it opens, well
  // before 24 hours have passed: the calendar day counts, not the time elapsed.
  engine::Clock::fix(static_cast<double>(tokyoTime(2026, 12, 23, 23, 59)));
  EXPECT_FALSE(user().canDailyPurchasedGacha());
  engine::Clock::fix(static_cast<double>(tokyoTime(2026, 12, 24)));
  EXPECT_TRUE(user().canDailyPurchasedGacha());
}

TEST_F(DrawsTest, a_ticket_draw_spends_the_ticket_and_draws_its_rarity) {
  const std::string limit = std::to_string(kNow + 3600);
  user().userTimeLimitItem_insert({{"ITEM_ID", "1"}, {"STATUS", "0"}, {"TIME_LIMIT", limit},
                                   {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
  // A copy of the row, so it is still there to be offered again after the draw has used up the
  // stored ticket.
  user().selectedGachaTicket = user().userTimeLimitItem_get(1).front();
  ASSERT_FALSE(draw(1, 101).empty());
  EXPECT_EQ(rarities(), std::vector<int>{3});
  EXPECT_TRUE(user().userTimeLimitItem_get(1).empty());
  // The ticket is the whole price; no jewels are taken.
  EXPECT_EQ(stored("USER_FREE_CANDY") + stored("USER_CANDY"), 3000);
  // The same ticket again, or none: nothing is drawn.
  const int before = cards();
  // A ticket marked as used is refused even though the copy is otherwise unchanged.
  user().selectedGachaTicket["STATUS"] = "1";
  EXPECT_TRUE(draw(1, 101).empty());
  user().selectedGachaTicket.clear();
  EXPECT_TRUE(draw(1, 102).empty());
  EXPECT_EQ(cards(), before);
}

TEST_F(DrawsTest, friend_point_draws_grant_their_items_and_count_what_the_points_pay_for) {
  // Whole draws only: 1000 / 200 = 5, and 1000 / 300 leaves 100 points over and counts 3.
  EXPECT_EQ(user().getFriendGachaCanCount(200), 5);
  EXPECT_EQ(user().getFriendGachaCanCount(300), 3);
  const int items = user().getCurrentItemCountByType(1, 16);
  const int before = cards();
  // Picks item, card, item: two more of item 16 and one new card.
  engine::Random::script({1, 0, 1});
  ASSERT_FALSE(draw(2, 3).empty());
  EXPECT_EQ(user().getCurrentItemCountByType(1, 16), items + 2);
  EXPECT_EQ(cards(), before + 1);
  EXPECT_EQ(fieldOf(user().gachaResults[0], "TYPE").asInt(), 1);
  EXPECT_EQ(fieldOf(user().gachaResults[1], "TYPE").asInt(), 2);
}

TEST_F(DrawsTest, scratch_and_stamp_draws_add_to_their_cards) {
  ASSERT_FALSE(draw(4, 301).empty());
  EXPECT_EQ(fieldOf(user().scratchChance, "CAN_SCRATCH_GACHA_ID").asInt(), 4);
  EXPECT_EQ(fieldOf(user().userScratchGachaHistory_get(4), "SCRATCH_LEFT_COUNT").asInt(), 1);
  // Every card of "low" but the rare ones is N or R; the stamp rarity is R.
  engine::Random::script({100000, 100000, 100000, 100000, 100000, 0, 0, 0, 0, 0, 0});
  ASSERT_FALSE(draw(5, 303).empty());
  EXPECT_EQ(fieldOf(user().userStampGachaHistory_get(5), "STAMP_COUNT").asInt(), 5);
  EXPECT_EQ(fieldOf(user().gachaStampInfo, "IS_STAMP_FULL").asInt(), 1);
  // Kind 304 is paid for with the full stamp card, so the count returns to 0 and the stamp
  // information is cleared. Its last card must be SR or better.
  ASSERT_FALSE(draw(5, 304).empty());
  EXPECT_GE(rarities().back(), 3);
  EXPECT_EQ(fieldOf(user().userStampGachaHistory_get(5), "STAMP_COUNT").asInt(), 0);
  EXPECT_TRUE(user().gachaStampInfo.empty());
}

TEST_F(DrawsTest, a_draw_from_an_empty_table_charges_nothing) {
  const int before = cards();
  for (const int kind : {1, 11}) EXPECT_TRUE(draw(6, kind).empty());
  // No gacha has ID 99, which must end the same way as an empty table.
  EXPECT_TRUE(draw(99, 1).empty());
  EXPECT_EQ(cards(), before);
  EXPECT_EQ(stored("USER_FREE_CANDY") + stored("USER_CANDY"), 3000);
  // Checked in memory as well as in the database, since a charge could show in one and not the
  // other.
  EXPECT_EQ(user().userFreeCandy + user().userCandy, 3000);
  EXPECT_TRUE(sql("SELECT ID FROM userGacha").empty());
}

TEST_F(DrawsTest, the_confirmations_name_the_price_or_the_shortage) {
  struct Case {
    int gacha;
    int kind;
    int friendPoints;
    int type;
    const char* message;
    const char* positive;
  };
  const std::vector<Case> cases = {
      {1, 1, 0, 2, "コアジュエル50個で、\n1回ガチャを引きますか？", "onGacha"},
      {1, 11, 0, 2, "コアジュエル500個で、\n11回ガチャを引きますか？", "onGacha"},
      {3, 11, 0, 3, "有償コアジュエル300個で、\n11回ガチャを引きますか？", "onGacha"},
      {2, 3, 600, 4, "友情ポイント600ptで、\n3回ガチャを引きますか？", "onGacha"},
      {2, 4, 600, 5, "友情ポイントが足りません。", "onGachaCancel"},
  };
  // canGachaCheck works from the selected gacha, the draw kind and the balance held in the user
  // object, so all are set before the call. With 600 points, three draws at 200 are just covered,
  // while four would need 800.
  for (const Case& c : cases) {
    user().selectedGachaId = c.gacha;
    user().gachaDrawType = c.kind;
    user().userFriendPoint = c.friendPoints;
    const FieldMap popup = user().canGachaCheck();
    EXPECT_EQ(fieldOf(popup, "type").asInt(), c.type) << c.message;
    EXPECT_EQ(fieldOf(popup, "message").asString(), c.message);
    EXPECT_EQ(fieldOf(popup, "positiveSelector").asString(), c.positive);
    EXPECT_EQ(fieldOf(popup, "negativeSelector").asString(), "onGachaCancel");
  }
  // 10 paid jewels do not cover the price of 30, and the 1000 free ones do not count for a gacha
  // that takes paid jewels only.
  user().userCandy = 10;
  user().selectedGachaId = 3;
  user().gachaDrawType = 1;
  EXPECT_EQ(fieldOf(user().canGachaCheck(), "positiveSelector").asString(), "onShowPurchasePop");
  // The second argument picks the payment (2 jewels, 3 paid jewels, 1 coins), the third is the
  // price, and the label takes the place of the number of draws in the text.
  EXPECT_EQ(fieldOf(user().canGachaCheck2(0, 2, 500, "Step"), "message").asString(),
            "コアジュエル500個で、\nStepを引きますか？");
  EXPECT_EQ(fieldOf(user().canGachaCheck2(0, 3, 500, "Step"), "message").asString(),
            "有償コアジュエルが足りません。\n購入しますか？");
  // Another payment (coins here) has no text, but a price the player cannot pay still leads
  // to the purchase, never to the draw.
  user().userCoin = 400;
  const FieldMap coins = user().canGachaCheck2(0, 1, 500, "Step");
  EXPECT_EQ(fieldOf(coins, "positiveSelector").asString(), "onShowPurchasePop");
  EXPECT_FALSE(coins.count("type") || coins.count("message"));
  // A balance equal to the price is enough.
  user().userCoin = 500;
  EXPECT_EQ(fieldOf(user().canGachaCheck2(0, 1, 500, "Step"), "positiveSelector").asString(), "onGacha");
}
