// The party's love with the awakening of an evolved card at its cap, item and card drops,
// and the main story's open counters, written by a whole settlement into a real store.
#include <gtest/gtest.h>

#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "scenes/live/LiveSettlement.h"
#include "SettlementFixture.h"

namespace {

// The empty first element puts each row at the index of its ID. Card 2 is the one that can awaken
// here: evolved, its cap is 20 instead of 10, and its three gains differ (5, 6, 7) so that a
// mixed-up stat would show.
const char* kCharaTable = R"([{},
  {"ID":1,"NO":1,"RARE":1,"TYPE":1,"SINMITSU_MAX":10,"EVO_SINMITSU_MAX":20},
  {"ID":2,"NO":2,"RARE":2,"TYPE":1,"SINMITSU_MAX":10,"EVO_SINMITSU_MAX":20,
   "EVO_LOVE_LIFE_UP":1,"EVO_LOVE_VOCAL_UP":5,"EVO_LOVE_PERFORM_UP":6,"EVO_LOVE_VISUAL_UP":7}
])";

// Rows S, A, B, C, none, for the NORMAL difficulty the lives here play.
std::string rankTable(int value) {
  // All five rank rows carry the same value, so the expected drops do not depend on the rank in
  // the outcome.
  const std::string row = R"({"NORMAL_LV":)" + std::to_string(value) + "}";
  return "[{}," + row + "," + row + "," + row + "," + row + "," + row + "]";
}

class LivePartySettlementTest : public SettlementFixture {
 protected:
  void SetUp() override {
    prepare(kCharaTable);
    DataMaster* master = DataMaster::getInstance();
    // The lives here reach a best combo of 10, and the love test expects this row's 16 points for
    // it.
    master->primeTable("master_shinmitsu.json", R"([{}, {"COMBO":100,"POINT":16}])");
    // Two item drops at every rank, the 2 that the drops test counts.
    master->primeTable("master_gain_level_itemnum.json", rankTable(2));
    master->primeTable("master_gain_level_charanum.json", rankTable(1));
    master->primeTable("master_gain_level_per.json", rankTable(0));
    master->primeTable("master_gain_level_itemtable.json", rankTable(1));
    // A young account draws from the beginners' table.
    master->primeTable("master_item_table.json", R"([{}, {"ID":1,"ITEM_ID":6,"PER":1}])");
    // One row per table leaves the draw a single result, and the differing ids (6 in the general
    // table, 5 here) tell which table was used.
    master->primeTable("master_item_table_start.json", R"([{}, {"ID":1,"ITEM_ID":5,"PER":1}])");
    master->primeTable("master_sub_item.json", R"([{}, {"ID":5,"NAME":"のど飴","MAX":99}, {"ID":6,"NAME":"飴","MAX":99}])");
    // The story test ends at 4 + 30 = 34 experience, well below the 100 this stage asks for.
    master->primeTable("master_main_new_story.json",
                       R"([{}, {"STORY":1,"STAGE":1,"OPEN_EXP":100,"OPEN_DISC_NUM":0,"OPEN_DISC":0}])");
    DataUser* user = DataUser::getInstance();
    user->eventType = 0;
    user->activeDailyEvents.clear();
    user->livePlayMode = 0;
    user->selectedGuest = {{"IS_FRIEND", 0}, {"GUEST_STATUS", 0}};
    normal = addCard(1, 0, 0);
    // Evolved with love 12, so 8 more bring it to its cap of 20.
    evolved = addCard(2, 1, 12);
    user->selectedMainPartyId = 1;
    FieldMap party = {{"ID", 1}};
    // Odd slots hold the normal card and even slots the evolved one, four each.
    for (int slot = 1; slot <= 8; ++slot) party["CHARA_ID_" + std::to_string(slot)] = slot % 2 ? normal : evolved;
    user->userParty_update(party);
    outcome.partyRow = party;
    outcome.musicRow = {{"EXP", "30"}, {"TALK", "0"}, {"TYPE", "1"}, {"MISSION", "0"}, {"REWARD", "0"}};
    outcome.rank = 4;
    outcome.maxCombo = 10;
    outcome.counts = {10, 0, 0, 0, 0};
  }
  int normal = 0;
  int evolved = 0;
};

TEST_F(LivePartySettlementTest, love_goes_over_the_party_and_awakens_an_evolved_card_at_its_cap) {
  DataUser* user = DataUser::getInstance();
  // A copy, so it keeps the values from before the settlement for the comparison below.
  const FieldMap before = user->userChara_get(evolved);
  LiveSettlement(outcome, posts).endGame();
  const FieldMap& result = user->liveResult;
  EXPECT_EQ(fieldOf(result, "gainShinmitu").asInt(), 16);
  // The same two cards sit in every slot: the first slot of each shows its own gain.
  EXPECT_EQ(fieldOf(result, "beforeLove1").asInt(), 12);
  // The result counts slots from 0: suffix 1 is slot 2, the evolved card, hence the evolved cap.
  EXPECT_EQ(fieldOf(result, "loveMax1").asInt(), 20);
  const FieldMap after = user->userChara_get(evolved);
  EXPECT_EQ(fieldOf(after, "LOVE").asInt(), 20);
  EXPECT_EQ(fieldOf(after, "AWAKE_STATUS").asInt(), 1);
  // The 7 is EVO_LOVE_VISUAL_UP of card 2, added once by the awakening.
  EXPECT_EQ(fieldOf(after, "VISUAL").asInt(), fieldOf(before, "VISUAL").asInt() + 7);
  EXPECT_TRUE(posts.toPostPartyInfo);
  EXPECT_EQ(fieldOf(user->userChara_get(normal), "AWAKE_STATUS").asInt(), 0);

  // At its cap already, the card does not awaken again.
  posts = {};
  // The posts are emptied first, since a flag left from the first settlement would hide whether
  // this one raises it again.
  LiveSettlement(outcome, posts).endGame();
  EXPECT_FALSE(posts.toPostPartyInfo);
  EXPECT_EQ(fieldOf(user->userChara_get(evolved), "VISUAL").asInt(), fieldOf(after, "VISUAL").asInt());
}

TEST_F(LivePartySettlementTest, drops_are_granted_and_the_story_counts_the_experience) {
  DataUser* user = DataUser::getInstance();
  FieldMap progress = user->userMainStoryProgress_get();
  progress["CURRENT_STORY"] = 1;
  progress["CURRENT_STAGE"] = 1;
  progress["GAIN_OPEN_EXP"] = 4;
  user->userMainStoryProgress_update(progress);
  const int cardsBefore = static_cast<int>(user->userChara_get().size());
  LiveSettlement(outcome, posts).endGame();
  // Asserted, not just expected, because front() on an empty list is undefined.
  ASSERT_EQ(user->liveDropItemIds.size(), 2u);
  EXPECT_EQ(user->liveDropItemIds.front().asInt(), 5);
  EXPECT_EQ(fieldOf(user->userItem_get(5), "ITEM_NUM").asInt(), 2);
  EXPECT_EQ(user->liveDropCharaIds.size(), user->liveDropCharaIsNew.size());
  // Each dropped card adds a row of its own; the check follows the number dropped instead of
  // fixing it.
  EXPECT_EQ(static_cast<int>(user->userChara_get().size()), cardsBefore + static_cast<int>(user->liveDropCharaIds.size()));
  EXPECT_EQ(fieldOf(user->userMainStoryProgress_get(), "GAIN_OPEN_EXP").asInt(), 4 + 30);
}

}  // namespace
