// What a cleared live earns besides its status grants: event items and points of each event
// kind with their multipliers, the level-up event's target training and party bonus, the
// party's love with awakening, drops and the main story's counters, and the personal rewards
// that the server's confirmed totals pass, granted once. Real store, primed tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "scenes/live/LiveEventSettlement.h"
#include "scenes/live/LiveEventTotals.h"
#include "scenes/live/LiveSettlement.h"
#include "SettlementFixture.h"

namespace {

// Girl 1: card 1 N, card 2 SR with a skill; girl 2: card 3 N.
const char* kCharaTable = R"([{},
  {"ID":1,"NO":1,"RARE":1,"TYPE":1,"SKILL_ID":0,"SINMITSU_MAX":10,"EVO_SINMITSU_MAX":20,"VOCAL_INIT":10},
  {"ID":2,"NO":1,"RARE":3,"TYPE":1,"SKILL_ID":1,"SINMITSU_MAX":10,"EVO_SINMITSU_MAX":20,"VOCAL_INIT":30},
  {"ID":3,"NO":2,"RARE":1,"TYPE":2,"SKILL_ID":0,"SINMITSU_MAX":10,"EVO_SINMITSU_MAX":20}
])";

// Sets up a running event, its gain tables and a three-card party for each test; a test then picks
// the event type and settles. DataUser and DataMaster are singletons, so SetUp writes the event
// settings and factors afresh and does not rely on what an earlier test left.
class LiveEventSettlementTest : public SettlementFixture {
 protected:
  void SetUp() override {
    prepare(kCharaTable);
    DataMaster* master = DataMaster::getInstance();
    // The columns hold different values so that a wrong rank or a wrong table shows in the result.
    // Rank 3 reads RANK_A: 7 items here, and 30, 31 and 200 points in the tables below.
    master->primeTable("master_score_event_gain_item_count.json", R"([{}, {"ID":5,"RANK_C":1,"RANK_B":2,"RANK_A":7,"RANK_S":9}])");
    master->primeTable("master_score_event_gain_point.json", R"([{}, {"ID":6,"RANK_C":10,"RANK_B":20,"RANK_A":30,"RANK_S":40}])");
    master->primeTable("master_exchange_event_gain_point.json", R"([{}, {"ID":8,"RANK_C":11,"RANK_B":21,"RANK_A":31,"RANK_S":41}])");
    master->primeTable("master_levelup_event_gain_point.json", R"([{}, {"ID":8,"RANK_C":50,"RANK_B":100,"RANK_A":200,"RANK_S":300}])");
    // Leads from event 1 to score item 3, whose own row is primed below.
    master->primeTable("master_event_score.json", R"([{}, {"EVENT_ID":1,"SCORE_EVENT_ITEM_ID":3}])");
    master->primeTable("master_event_team_score.json", R"([{}, {"EVENT_ID":1,"SCORE_EVENT_ITEM_ID":3}])");
    // The bonus holds for cards of girl 1 and depends on rarity: an N adds 2 and an SR adds 10.
    master->primeTable("master_event_levelup.json",
                       R"([{}, {"EVENT_ID":1,"GIRL":1,"UP_N":2,"UP_R":5,"UP_SR":10,"UP_UR":20}])");
    master->primeTable("master_score_event_item.json", R"([{}, {"ID":3,"NAME":"チケット","MAX":999}])");
    DataUser* user = DataUser::getInstance();
    user->liveType = 0;
    user->eventId = 1;
    user->eventListId = 9;
    // 1.0 is the neutral factor, so amounts stay as in the tables unless a test changes it.
    user->staminaKeisu = 1.0f;
    user->itemKeisu = 1.0f;
    user->isFixedStaminaKeisu = false;
    user->isFixedItemKeisu = false;
    user->fixedKeisu = 0;
    // These are row IDs in the gain tables, not amounts. There is no separate key for level-up
    // points; their table is primed under ID 8 as well, the value of POINT_EXCHANGE_EVENT.
    outcome.musicRow = {{"ITEM_SCORE_EVENT", 5}, {"POINT_SCORE_EVENT", 6}, {"POINT_EXCHANGE_EVENT", 8}};
    outcome.rank = 3;
    outcome.score = 4321;
    // Party: cards 1, 2 (girl 1) and 3 (girl 2) in the first three slots.
    for (int chara = 1; chara <= 3; ++chara) addCard(chara, 0, 0);
    // The slots name the cards added just above, two of girl 1 and one of girl 2.
    outcome.partyRow = {{"CHARA_ID_1", 1}, {"CHARA_ID_2", 2}, {"CHARA_ID_3", 3}};
  }
  FieldMap result;
};

// Without the fixed flag the chosen factor counts and fixedKeisu is ignored: 7 * 1.5 = 10.5 gives
// 10, despite the 3.0. With the flag it is the other way round: 7 * 0.5 = 3.5 gives 3.
TEST_F(LiveEventSettlementTest, factors_follow_the_chosen_and_fixed_multipliers) {
  struct Case {
    bool fixed;
    float chosen;
    float fixedKeisu;
    int amount;
    int expected;
    bool applied;
  } cases[] = {
      {false, 1.0f, 3.0f, 7, 7, false},  // 1.0 chosen: no factor
      {false, 1.5f, 3.0f, 7, 10, true},  // 10.5 truncated
      {true, 2.0f, 1.0f, 7, 7, true},    // a fixed factor applies even at 1.0
      {true, 1.0f, 0.5f, 7, 3, true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so the test fails if applyFactor leaves it
    // unwritten.
    bool applied = !c.applied;
    EXPECT_EQ(LiveEventSettlement::applyFactor(c.amount, c.fixed, c.chosen, c.fixedKeisu, &applied), c.expected);
    EXPECT_EQ(applied, c.applied);
  }
}

TEST_F(LiveEventSettlementTest, score_and_team_score_lives_add_items_and_post_points) {
  DataUser* user = DataUser::getInstance();
  // Four items are held beforehand, so a start count that ignores the stock would show up as 0.
  user->addScoreEventItem(3, 4);
  struct Case {
    int type;
    int liveType;
    float staminaKeisu;
    int items;
    int points;
    float score;
  } cases[] = {
      {1, 0, 1.0f, 7, 30, 0},        // a normal song posts no score
      {1, 2, 2.0f, 14, 30, 4321},    // an event song posts it; the stamina factor doubles the items
      {3, 0, 1.0f, 7, 30, 0},
  };
  // Runs on through the cases, as the stored stock does: 4, 11, 25, 32.
  int held = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    user->eventType = c.type;
    user->liveType = c.liveType;
    user->staminaKeisu = c.staminaKeisu;
    // Clears the flags of the previous case. The result map is kept, so settle() must write
    // isScoreEventItemGainUp as false again in the third case, after the doubled second one.
    posts = {};
    LiveEventSettlement(outcome, posts, result).settle();
    EXPECT_EQ(fieldOf(result, "startUserItemCount").asInt(), held);
    held += c.items;
    EXPECT_EQ(fieldOf(result, "goalUserItemCount").asInt(), held);
    EXPECT_EQ(fieldOf(user->userScoreEventItem_get(3), "ITEM_NUM").asInt(), held);
    const FieldMap& post = c.type == 1 ? posts.scoreEventPostData : posts.teamScoreEventPostData;
    EXPECT_EQ(c.type == 1 ? posts.toPostScoreEvent : posts.toPostTeamScoreEvent, true);
    // The points stay at 30 even with a stamina factor of 2; the factor goes to the items alone.
    EXPECT_EQ(fieldOf(post, "EVENT_POINT").asInt(), c.points);
    EXPECT_EQ(fieldOf(post, "SCORE").asFloat(), c.score);
    EXPECT_EQ(fieldOf(result, "isScoreEventItemGainUp").asBool(), c.staminaKeisu > 1.0f);
    EXPECT_TRUE(fieldOf(result, c.type == 1 ? "toShowScoreEventGain" : "toShowTeamScoreEventGain").asBool());
  }
}

TEST_F(LiveEventSettlementTest, an_exchange_live_posts_points_with_the_stamina_factor) {
  DataUser* user = DataUser::getInstance();
  user->eventType = 2;
  user->staminaKeisu = 3.0f;
  LiveEventSettlement(outcome, posts, result).settle();
  EXPECT_TRUE(posts.toPostExchangeEvent);
  // Here the factor does apply to the points: 31 * 3 = 93.
  EXPECT_EQ(fieldOf(posts.exchangeEventPostData, "EVENT_POINT").asInt(), 93);
  EXPECT_TRUE(fieldOf(result, "isExchangePointItemGainUp").asBool());
  // The exchange points are posted without asking for a gain display, unlike the score event
  // lives.
  EXPECT_FALSE(fieldOf(result, "toShowExchangeEventGain").asBool());
}

TEST_F(LiveEventSettlementTest, a_level_up_live_adds_the_party_bonus_and_trains_the_target) {
  DataMaster::getInstance()->primeTable("master_levelup_event_gain_exp.json",
                                        R"([{}, {"NORMAL_LV":0}, {"NORMAL_LV":40}])");
  DataMaster::getInstance()->primeTable("master_levelup_event_skillup_per.json",
                                        R"([{}, {"NORMAL_LV":0}, {"NORMAL_LV":30}])");
  DataUser* user = DataUser::getInstance();
  user->eventType = 4;
  // The record belongs to list entry 9 and event 1. The map is changed as a copy and takes effect
  // through the update call below.
  FieldMap data = user->userLevelUpEventData_get(9, 1);
  data["TARGET_CHARA_ID"] = 2;
  user->userLevelUpEventData_update(data);
  // 200 points; the SR (10) and the N (2) of girl 1: bonus 12, 200 + ceil(24) = 224.
  engine::Random::script({29});
  LiveEventSettlement(outcome, posts, result).settle();
  EXPECT_EQ(fieldOf(result, "bonusPoint").asInt(), 12);
  EXPECT_EQ(fieldOf(posts.levelUpEventPostData, "EVENT_POINT").asInt(), 224);
  EXPECT_TRUE(posts.toPostLevelUpEvent);
  const bool trained = fieldOf(result, "toShowLevelUpEventCharaParam").asBool();
  EXPECT_TRUE(trained);
  // growthCharaBefore and growthCharaAfter hold the card on both sides of the training; the stored
  // card must agree with the latter.
  EXPECT_EQ(fieldOf(user->growthCharaBefore, "SKILL_LEVEL").asInt(), 1);
  EXPECT_EQ(fieldOf(user->growthCharaAfter, "SKILL_LEVEL").asInt(), 2);  // 29 < 30
  EXPECT_EQ(fieldOf(user->userChara_get(2), "SKILL_LEVEL").asInt(), 2);

  // A card sold since: the event forgets the target and trains nothing.
  data = user->userLevelUpEventData_get(9, 1);
  // No card 77 exists, which stands for a target that has left the player's collection.
  data["TARGET_CHARA_ID"] = 77;
  user->userLevelUpEventData_update(data);
  LiveEventSettlement(outcome, posts, result).settle();
  // The result map still held true from the first settlement, so the flag has to be written as
  // false and not just left out.
  EXPECT_FALSE(fieldOf(result, "toShowLevelUpEventCharaParam").asBool());
  // The stored target is reset as well, so the next live does not look for the missing card again.
  EXPECT_EQ(fieldOf(user->userLevelUpEventData_get(9, 1), "TARGET_CHARA_ID").asInt(), 0);
}

TEST_F(LiveEventSettlementTest, a_level_up_live_without_the_events_girl_keeps_its_points) {
  DataUser* user = DataUser::getInstance();
  user->eventType = 4;
  // Card 3 belongs to girl 2, so no slot earns a bonus and the 200 points of RANK_A pass through
  // unchanged.
  outcome.partyRow = {{"CHARA_ID_1", 3}};
  LiveEventSettlement(outcome, posts, result).settle();
  EXPECT_EQ(fieldOf(result, "bonusPoint").asInt(), 0);
  EXPECT_EQ(fieldOf(posts.levelUpEventPostData, "EVENT_POINT").asInt(), 200);
}

// The same confirmed total settled a second time (its answer came twice) grants nothing more
// and counts no rise; the next live's rise grants the line it passes.
TEST_F(LiveEventSettlementTest, an_event_answer_settled_twice_grants_its_personal_rewards_once) {
  // The lines lie at 20, 90 and 120 points. A total of 100 passes the first two, and the rise to
  // 150 passes the third.
  const char* rewards = R"([{}, {"ID":1,"POINT":20,"TITLE":"a","MESSAGE":"","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100},
      {"ID":1,"POINT":90,"TITLE":"b","MESSAGE":"","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":200},
      {"ID":1,"POINT":120,"TITLE":"c","MESSAGE":"","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":300}])";
  DataMaster* master = DataMaster::getInstance();
  // The four event kinds read separate tables; giving them the same lines lets one set of expected
  // counts serve them all.
  master->primeTable("master_score_event_reward_personal.json", rewards);
  master->primeTable("master_team_score_event_reward_person.json", rewards);
  master->primeTable("master_pvp_event_reward_personal.json", rewards);
  master->primeTable("master_levelup_event_reward_personal.json", rewards);
  using Settle = std::function<void(LiveEventTotals&, const FieldMap&, const FieldMap&)>;
  // Holds what differs between the kinds: the method, the reward kind and the keys for the points
  // posted and the total confirmed. The level-up method takes an extra argument and is wrapped to
  // fit the common signature.
  struct Case {
    Settle settle;
    const char* kind;
    const char* pointKey;
    const char* totalKey;
  } cases[] = {
      {&LiveEventTotals::scoreEvent, "SCORE_EVENT_PERSONAL", "EVENT_POINT", "totaleventpoint"},
      {&LiveEventTotals::teamScoreEvent, "TEAM_SCORE_EVENT_PERSONAL", "EVENT_POINT", "totaleventpoint"},
      {&LiveEventTotals::pvpEvent, "PVP_EVENT_PERSONAL", "eventpoint", "eventpoint"},
      {[](LiveEventTotals& totals, const FieldMap& post, const FieldMap& answer) { totals.levelUpEvent(post, answer, true); },
       "LEVELUP_EVENT_PERSONAL", "EVENT_POINT", "eventpoint"},
  };
  DataUser* user = DataUser::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto settle = [&](int points, int total) {
      // With the result cleared and LiveEventTotals built anew, nothing carries over between calls
      // through these two objects. The total known so far has to come from elsewhere.
      result.clear();
      LiveEventTotals totals(result);
      c.settle(totals, {{c.pointKey, points}}, {{c.totalKey, total}});
      return std::make_pair(fieldOf(result, "startTotalEventPoint").asInt(), fieldOf(result, "goalTotalEventPoint").asInt());
    };
    // Counts the presents stored for this kind and event 1. They add up over the three
    // settlements, and the kinds do not mix, so each case starts from none.
    const auto granted = [&] { return user->userPresent_get(c.kind, "1").size(); };
    EXPECT_EQ(settle(100, 100), std::make_pair(0, 100));
    EXPECT_EQ(granted(), 2u);
    // The start must be the total already settled. Taking it as total minus points would give 100
    // - 100 = 0 and pass the lines at 20 and 90 a second time.
    EXPECT_EQ(settle(100, 100), std::make_pair(100, 100)) << "the repeated answer counts no rise";
    EXPECT_EQ(granted(), 2u);
    // Only the line at 120 lies between 100 and 150, so exactly one present is added.
    EXPECT_EQ(settle(50, 150), std::make_pair(100, 150));
    EXPECT_EQ(granted(), 3u);
  }
}

TEST_F(LiveEventSettlementTest, no_running_event_earns_nothing) {
  // The event ID from SetUp stays at 1, so the type alone has to switch the event earnings off.
  DataUser::getInstance()->eventType = 0;
  LiveEventSettlement(outcome, posts, result).settle();
  EXPECT_FALSE(posts.toPostScoreEvent || posts.toPostExchangeEvent || posts.toPostTeamScoreEvent ||
               posts.toPostLevelUpEvent);
}

}  // namespace
