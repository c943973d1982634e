/*
 * Checks which gachas, scouts, shop banners and packs the master store offers when table rows are
 * combined with a player's own records. A test puts JSON rows into the table cache, sets fields of
 * the shared FakeUserRows, and then queries the DataMaster singleton. GachaTest attaches that
 * player and fixes the clock at 1 June 2026 local time, so a 2026 to 2027 window is open and a
 * 2020 to 2021 window is over. ShopTest builds on the same set-up, and the base fixture detaches
 * the player and releases the clock when a test ends.
 */
#include <memory>

#include "FakeUserRows.h"
#include "MasterFixture.h"

namespace {

// Returns the ten date fields of a row without braces or a leading comma, so the caller has to
// supply both. The span runs from 1 January of startYear to 1 January of endYear, both at 00:00.
std::string window(int startYear, int endYear) {
  return R"("START_YEAR":)" + std::to_string(startYear) +
         R"(,"START_MONTH":1,"START_DAY":1,"START_HOUR":0,"START_MINUTE":0,"END_YEAR":)" + std::to_string(endYear) +
         R"(,"END_MONTH":1,"END_DAY":1,"END_HOUR":0,"END_MINUTE":0)";
}

// Dates that are all zero mean no limit: the tests below expect such rows on offer although the
// clock stands in 2026.
const std::string kAlways =
    R"("START_YEAR":0,"START_MONTH":0,"START_DAY":0,"START_HOUR":0,"START_MINUTE":0,"END_YEAR":0,"END_MONTH":0,"END_DAY":0,"END_HOUR":0,"END_MINUTE":0)";

class GachaTest : public MasterFixture {
 public:
  // The base constructor has just detached any player and set the time zone, so the player is
  // attached here, and localInstant already counts in that zone.
  GachaTest() : player(std::make_shared<FakeUserRows>()) {
    master().setUserRows(player);
    engine::Clock::fix(static_cast<double>(localInstant(2026, 6, 1)));
  }
  // The store holds the same object, so a field changed between two queries changes what the next
  // one sees.
  std::shared_ptr<FakeUserRows> player;
};

// Type 1 has two open rows, and the later one, ID 2, wins. Type 0 keeps ID 3, because ID 4 is past
// its window and ID 0 is left out although its dates set no limit.
TEST_F(GachaTest, regular_gachas_on_offer_keep_the_last_of_each_type) {
  prime("master_gacha_main.json", "[" + std::string(R"({"ID":1,"GACHA_TYPE":1,)") + window(2026, 2027) + "}," +
                                      R"({"ID":2,"GACHA_TYPE":1,)" + window(2026, 2027) + "}," +
                                      R"({"ID":3,"GACHA_TYPE":0,)" + kAlways + "}," +
                                      R"({"ID":4,"GACHA_TYPE":0,)" + window(2020, 2021) + "}," +
                                      R"({"ID":0,"GACHA_TYPE":0,)" + kAlways + "}]");
  const FieldMapList open = master().getGachaData(true);
  ASSERT_EQ(open.size(), 2u);
  // The result is in order of type, not of table row: type 0 comes before type 1.
  EXPECT_EQ(open[0].at("ID").asInt(), 3);
  EXPECT_EQ(open[1].at("ID").asInt(), 2);
  EXPECT_EQ(master().getGachaData(false).size(), 1u);
}

TEST_F(GachaTest, install_bound_gachas_last_their_hours_whatever_their_window) {
  // The window is long past, so the 72 hours since installation are the only thing that can put
  // this gacha on offer.
  prime("master_gacha_main.json", "[" + std::string(R"({"ID":5,"GACHA_TYPE":3,"FROM_INSTALL":72,)") +
                                      window(2020, 2021) + "}]");
  const int64_t now = engine::Clock::now();
  player->info = {{"SYSTEM_FIRST_TIME", std::to_string(now - 71 * 3600)}};
  EXPECT_EQ(master().getEventGachaData().size(), 1u);
  // One second past the 72 hours is enough to drop it; at 71 hours it was still shown.
  player->info = {{"SYSTEM_FIRST_TIME", std::to_string(now - 72 * 3600 - 1)}};
  EXPECT_TRUE(master().getEventGachaData().empty());
}

// ENABLE_COUNT values 1, 1 and 3 add up to 1, 2 and 5. So 0 draws give step 1, 1 draw gives step
// 2, 2 to 4 draws give step 3, and from 5 on the last step stays and is marked as over.
TEST_F(GachaTest, step_up_steps_follow_the_number_of_draws) {
  prime("master_gacha_type2_detail.json",
        R"([{"ID":8,"STEP":1,"ENABLE_COUNT":1},{"ID":8,"STEP":2,"ENABLE_COUNT":1},{"ID":8,"STEP":3,"ENABLE_COUNT":3}])");
  struct Case {
    size_t draws;
    int step;
    bool over;
  };
  for (const Case c : {Case{0, 1, false}, Case{1, 2, false}, Case{2, 3, false}, Case{4, 3, false}, Case{5, 3, true}}) {
    // Makes that many empty rows, since the number of draws matters here and not their content.
    player->gachaDraws[8] = FieldMapList(c.draws);
    const FieldMap step = master().getStepUpGachaCurrentStep(8);
    EXPECT_EQ(step.at("STEP").asInt(), c.step) << c.draws;
    // IS_OVER is missing, not false, while steps remain, so its presence is what gets tested.
    EXPECT_EQ(step.count("IS_OVER") == 1, c.over) << c.draws;
  }
  // A gacha without step rows gives an empty map.
  EXPECT_TRUE(master().getStepUpGachaCurrentStep(9).empty());
}

TEST_F(GachaTest, rarity_draws_fall_back_to_the_whole_sheet) {
  prime("master_chara.json", R"([{"ID":1,"RARE":1},{"ID":2,"RARE":3}])");
  prime("master_gacha_main.json", R"([{"ID":1,"SHEET":"sheet_a","SHEET_DAILY":"sheet_b"}])");
  prime("master_sheet_a.json", R"([{"ID":1,"PER":5},{"ID":2,"PER":5}])");
  prime("master_sheet_b.json", R"([{"ID":2,"PER":1}])");
  // The numbers are handed out in order, one to each of the three draws below. On the whole of
  // sheet_a, with weights 5 and 5, a 0 picks character 1 and a 9 picks character 2.
  engine::Random::script({0, 0, 9});
  // A 0 would pick character 1 from the full sheet; getting 2 shows that the rarity 1 row was
  // filtered out first.
  EXPECT_EQ(master().getGachaResultSrSet(1).at("ID").asInt(), 2);
  // The second argument 1 selects SHEET_DAILY, and sheet_b holds character 2 alone.
  EXPECT_EQ(master().getGachaResult(1, 1).at("ID").asInt(), 2);
  // No character has rarity 4, so the draw falls back to the whole sheet, where 9 lies beyond the
  // first weight of 5 and gives character 2.
  EXPECT_EQ(master().getGachaResultRareSet(1, 4).at("ID").asInt(), 2);
  EXPECT_TRUE(master().getGachaResult(7, 0).empty());
}

TEST_F(GachaTest, one_running_scout_of_kind_1_or_2_blocks_another) {
  prime("master_scout_main.json", "[" + std::string(R"({"ID":1,"TYPE":1,"ORDER":2,"NAME":"a",)") + kAlways + "}," +
                                      R"({"ID":2,"TYPE":2,"ORDER":1,"NAME":"b",)" + kAlways + "}," +
                                      R"({"ID":3,"TYPE":3,"ORDER":3,"NAME":"c",)" + window(2020, 2021) + "}]");
  EXPECT_TRUE(master().canScoutOpen(2));
  // The player's row refers to the master scout by MID; its own ID comes back later as HISTORY_ID.
  player->scouts = {{{"ID", "9"}, {"MID", "1"}, {"STATUS", "1"}, {"OPEN_TIME", "123"}, {"IS_USE_JEWEL", "1"}}};
  EXPECT_FALSE(master().canScoutOpen(2));
  // A scout of type 3 is not held up by the running one of type 1, and its expired window does not
  // count against it here either.
  EXPECT_TRUE(master().canScoutOpen(3));

  player->scouts.push_back({{"ID", "10"}, {"MID", "3"}, {"STATUS", "1"}, {"OPEN_TIME", "5"}, {"IS_USE_JEWEL", "0"}});
  // The list is sorted by ORDER, which gives IDs 2, 1 and 3. Scout 3 is past its window but stays
  // in the list because the player has it running, and it is flagged for that.
  const FieldMapList shown = master().getOpeningScoutData();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].at("ID").asInt(), 2);
  EXPECT_EQ(shown[1].at("IS_USER_SET").asString(), "1");
  EXPECT_EQ(shown[1].at("HISTORY_ID").asString(), "9");
  EXPECT_EQ(shown[2].at("TIME_OVER_BUT_USER_SET").asString(), "1");
}

// The argument is in seconds while TIME is in minutes, and part minutes round up. So 61 seconds
// count as 2 minutes and cost 2, and 600 seconds are 10 minutes, for which the row at 5 is the
// nearest below. At 0 no row is reached and the price is 0.
TEST_F(GachaTest, shortening_price_is_the_row_at_or_below_the_minutes_left) {
  prime("master_scout_shortening.json", R"([{"TIME":1,"JEWEL":1},{"TIME":2,"JEWEL":2},{"TIME":5,"JEWEL":3}])");
  EXPECT_EQ(master().getScoutShorteningJewel(61.0), 2);
  EXPECT_EQ(master().getScoutShorteningJewel(600.0), 3);
  EXPECT_EQ(master().getScoutShorteningJewel(0.0), 0);
}

// Takes over the player and the fixed clock. The gacha tests are not run a second time, because
// TEST_F ties a test to the class it names.
class ShopTest : public GachaTest {};

TEST_F(ShopTest, a_pack_is_bought_at_most_its_purchase_count) {
  prime("master_campaign_detail.json", R"([{"ID":1,"SUB_ID":1,"PURCHASE_ COUNT":1},{"ID":1,"SUB_ID":2,"PURCHASE_ COUNT":2}])");
  EXPECT_TRUE(master().canPurchase(1, 1));
  // Purchases are keyed by ID and SUB_ID, one row per purchase, so a single row uses up the limit
  // of 1.
  player->purchases[{1, 1}] = FieldMapList(1);
  EXPECT_FALSE(master().canPurchase(1, 1));
  // A pack without a detail row is refused, not treated as unlimited.
  EXPECT_FALSE(master().canPurchase(1, 3));
  // SUB_ID 1 is used up, so the pack with SUB_ID 2 and its two purchases is what remains.
  EXPECT_EQ(master().getCampaignDetailCanPurchaseonly(1).size(), 1u);
}

TEST_F(ShopTest, hour_limited_banners_count_from_the_last_access) {
  prime("master_campaign_detail.json", R"([{"ID":1,"SUB_ID":1,"PURCHASE_ COUNT":1}])");
  prime("master_campaign_banner.json", "[" + std::string(R"({"ID":1,"LIMIT_HOUR":24,)") + window(2026, 2027) + "}]");
  const int64_t now = engine::Clock::now();
  // Exactly 24 hours after the last access the banner is still shown; one second later it is gone,
  // although its date window stays open.
  player->info = {{"SYSTEM_ACCESS_TIME", std::to_string(now - 24 * 3600)}};
  EXPECT_EQ(master().getCampaignBannersForShop().size(), 1u);
  player->info = {{"SYSTEM_ACCESS_TIME", std::to_string(now - 24 * 3600 - 1)}};
  EXPECT_TRUE(master().getCampaignBannersForShop().empty());
}

TEST_F(ShopTest, the_special_campaign_needs_few_jewels_rank_and_a_late_draw) {
  player->rank = 10;
  player->candy = 200;
  player->freeCandy = 50;
  // With the logged values at zero, the first two checks differ by one free candy alone: 200 with
  // 50 is refused and 200 with 49 is accepted.
  player->logData[2] = {{"VALUE_1", "0"}, {"VALUE_2", "0"}, {"VALUE_3", "0"}};
  EXPECT_FALSE(master().canSpecialCampaign());
  player->freeCandy = 49;
  EXPECT_TRUE(master().canSpecialCampaign());
  // 1728000 seconds are 20 days, so VALUE_1 below equals the present moment and VALUE_2 lies 20
  // days before it. In that state the campaign is still on offer while buying from it is refused.
  const int64_t start = engine::Clock::now() - 1728000;
  player->logData[2] = {{"VALUE_1", std::to_string(start + 1728000)}, {"VALUE_2", std::to_string(start)}, {"VALUE_3", "1"}};
  EXPECT_TRUE(master().canSpecialCampaign());
  EXPECT_FALSE(master().canPurchaseSpCampaign());
}

TEST_F(ShopTest, a_daily_limit_resets_on_a_new_day_and_is_saved) {
  prime("master_premium_shop.json", R"([{"ID":4,"DAILY_PURCHASE_COUNT":3,"MONTHLY_PURCHASE_COUNT":0,
                                         "FIRST_NEED_ITEM_ID":1,"FIRST_NEED_ITEM_NUM":5}])");
  // Noon keeps a purchase made 60 seconds ago on the same day. At midnight it would belong to the
  // day before, and the limit would already have been reset.
  engine::Clock::fix(static_cast<double>(localInstant(2026, 6, 1, 12)));
  const int64_t now = engine::Clock::now();
  // All 3 daily purchases are used, but EXPIRE_AT is a minute ahead. The status must therefore
  // report a running period and a refused purchase together.
  player->premium[4] = {{"ID", "4"}, {"LAST_PURCHASE_TIME", std::to_string(now - 60)}, {"DAILY_PURCHASE_COUNT", "3"},
                        {"EXPIRE_AT", std::to_string(now + 60)}};
  FieldMap status = master().getPremiumShopStatus(4);
  EXPECT_FALSE(status.at("CAN_PURCHASE").asBool());
  EXPECT_EQ(status.at("CAN_PURCHASE_COUNT").asInt(), 0);
  EXPECT_TRUE(status.at("IS_IN_TIME").asBool());
  EXPECT_EQ(status.at("PURCHASE_LIMIT_TYPE").asInt(), 1);

  // A whole day later the same record falls on an earlier date, so its count of 3 no longer
  // applies.
  engine::Clock::advance(86400);
  status = master().getPremiumShopStatus(4);
  EXPECT_TRUE(status.at("CAN_PURCHASE").asBool());
  EXPECT_EQ(status.at("CAN_PURCHASE_COUNT").asInt(), 3);
  // The two status calls together cause one write, the reset to 0. A mere query can thus change
  // the player's stored row.
  ASSERT_EQ(player->premiumUpdates.size(), 1u);
  EXPECT_EQ(player->premiumUpdates[0].at("DAILY_PURCHASE_COUNT").asString(), "0");
  // A product with neither a table row nor a player record counts as purchasable.
  EXPECT_TRUE(master().getPremiumShopStatus(5).at("CAN_PURCHASE").asBool());
}

// After 5 days the rows for 1 and 3 are reached and the row for 7 is not, so 3 is the answer. Day
// 0 reaches none and gives an empty map.
TEST_F(ShopTest, the_login_pass_bonus_is_the_last_step_reached) {
  prime("master_login_purchase_continue_bonus.json", R"([{"TOTAL_DAY":1},{"TOTAL_DAY":3},{"TOTAL_DAY":7}])");
  EXPECT_EQ(master().getLoginPurchaseBonus(5).at("TOTAL_DAY").asInt(), 3);
  EXPECT_TRUE(master().getLoginPurchaseBonus(0).empty());
  prime("master_login_purchase_detail.json", R"([{"ID":1,"PRODUCT_ID":"pass.month"}])");
  EXPECT_EQ(master().getLoginPurchaseDetailByProductID("pass.month").at("ID").asInt(), 1);
}

}  // namespace
