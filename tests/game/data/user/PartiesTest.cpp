/*
 * Checks how parties are filled up to eight, how a party's strength is added up and how love
 * points are shared out. Each test starts from a new database, lays out its parties with setParty
 * and changes cards by reading a row and writing it back. Strength comes from getPartyInfo, whose
 * later arguments bring in skills, a bonus, a guest and a song.
 */
#include "UserFixture.h"
#include "data/master/DataMaster.h"

namespace {

class PartiesTest : public UserFixture {
 protected:
  void SetUp() override { newDatabase(); }
  void setParty(int id, std::vector<int> members, const char* priority = "0") {
    FieldMap party = user().userParty_get(id);
    party["PRIORITY"] = priority;
    // All eight slots are written, those past the given members as 0, so no starter card is left
    // in the party.
    for (int slot = 1; slot <= 8; ++slot) {
      party["CHARA_ID_" + std::to_string(slot)] = std::to_string(slot <= static_cast<int>(members.size()) ? members[slot - 1] : 0);
    }
    user().userParty_update(party);
  }
};

}  // namespace

TEST_F(PartiesTest, five_parties_are_repaired_to_eight_and_others_are_left) {
  EXPECT_TRUE(user().addPartyDataToEight());
  EXPECT_EQ(user().userParty_get().size(), 8u);
  exec("DELETE FROM userParty WHERE cast(ID as integer) > 5");
  // Party 2 gets the priority, so the added party 8 has its members 3, 4 and 5, and its first card
  // is the leader.
  setParty(1, {1, 2}, "0");
  setParty(2, {3, 4, 5}, "1");
  EXPECT_TRUE(user().addPartyDataToEight());
  const FieldMapList parties = user().userParty_get();
  ASSERT_EQ(parties.size(), 8u);
  EXPECT_EQ(fieldOf(parties[7], "PARTY_NAME").asString(), "チーム8");
  EXPECT_EQ(fieldOf(parties[7], "CHARA_ID_3").asString(), "5");
  EXPECT_EQ(fieldOf(parties[7], "CHARA_ID_4").asString(), "0");
  EXPECT_EQ(fieldOf(user().getLeaderCharaInfo(), "ID").asInt(), 3);
}

TEST_F(PartiesTest, strength_applies_the_group_penalty_skills_and_bonus) {
  // Card 1: master 9 (girl 1, type 3). Card 2: master 10 (girl 2, type 1).
  prime("master_music.json", R"([{"ID":5,"GROUP":7},{"ID":6,"GROUP":0}])");
  prime("master_group_member.json", R"([{"ID":7,"GIRL_ID":1}])");
  prime("master_captain_skill1.json",
        R"([{"SKILL_ID":1,"FINE_VOCAL":20,"CUTE_VOCAL":20,"FINE_LIFE":10,"CUTE_LIFE":0}])");
  prime("master_captain_skill2.json", R"([{"SKILL_ID":1,"FINE_VOCAL":15,"CUTE_VOCAL":15}])");
  setParty(1, {1, 2}, "1");
  FieldMap card2 = user().userChara_get(2);
  // 101 is odd, which shows the rounding of the halved value below. TOTAL is dropped so that the
  // write carries no sum from before the change.
  card2["VOCAL"] = "101";
  card2.erase("TOTAL");
  user().userChara_update(card2, false);

  const FieldMap plain = user().getPartyInfo(1, -1, 0.0f, 0, 0, 0, 0, {}, -1);
  EXPECT_EQ(fieldOf(plain, "TOTAL_VOCAL").asInt(), 100 + 101);
  EXPECT_EQ(fieldOf(plain, "TOTAL_LIFE").asInt(), 10);

  const FieldMap grouped = user().getPartyInfo(1, -1, 0.0f, 0, 0, 0, 0, {}, 5);
  // Song 5 asks for group 7, which has just girl 1. Card 2 is girl 2 and counts half, rounded up:
  // 101 gives 51, and 200 gives 100.
  EXPECT_EQ(fieldOf(grouped, "TOTAL_VOCAL_BASE").asInt(), 100 + 51);
  EXPECT_EQ(fieldOf(grouped, "TOTAL_PERFORM_BASE").asInt(), 200 + 100);

  // Fine member: 20 + 15 + 12.5 = 47 %; cute member: 35 %.
  const FieldMap raised = user().getPartyInfo(1, 3, 12.5f, 1, 1, 2, 1, {}, 6);
  EXPECT_EQ(fieldOf(raised, "TOTAL_VOCAL").asInt(), DataMaster::getUpParam(100, 47) + DataMaster::getUpParam(101, 35));
  EXPECT_EQ(fieldOf(raised, "TOTAL_LIFE").asInt(), DataMaster::getUpParam(5, 10) + 5);

  const FieldMap guest = {{"LEADER_CHARA_ID", 11}, {"LEADER_CHARA_LIFE", 7}, {"LEADER_CHARA_VOCAL", 50},
                          {"LEADER_CHARA_PERFORM", 0}, {"LEADER_CHARA_VISUAL", 0}};
  const FieldMap withGuest = user().getPartyInfo(1, -1, 0.0f, 0, 0, 0, 0, guest, -1);
  EXPECT_EQ(fieldOf(withGuest, "TOTAL_VOCAL").asInt(), 100 + 101 + 50);
  EXPECT_EQ(fieldOf(withGuest, "TOTAL_LUCK").asInt(), 0);
}

TEST_F(PartiesTest, love_goes_out_one_point_per_slot_per_pass) {
  user().selectedMainPartyId = 1;
  setParty(1, {1, 2, 3, 4, 5, 6, 7, 8}, "1");
  for (int id = 1; id <= 8; ++id) {
    FieldMap card = user().userChara_get(id);
    card["LOVE"] = "8";  // two below the cap of 10
    user().userChara_update(card, false);
  }
  // Eight slots take one point each in the first pass, and the last 2 of the 10 go to slots 1 and
  // 2, which then reach the cap.
  EXPECT_EQ(user().changeLovePointArray(10, 8), (std::vector<int>{2, 2, 1, 1, 1, 1, 1, 1}));
  for (int id = 1; id <= 8; ++id) {
    FieldMap card = user().userChara_get(id);
    card["LOVE"] = id == 3 ? "6" : "10";
    user().userChara_update(card, false);
  }
  // Just card 3 has room, 10 - 6 = 4; the other 6 points go to nobody.
  EXPECT_EQ(user().changeLovePointArray(10, 8), (std::vector<int>{0, 0, 4, 0, 0, 0, 0, 0}));
  FieldMap card3 = user().userChara_get(3);
  card3["LOVE"] = "10";
  user().userChara_update(card3, false);
  EXPECT_EQ(user().changeLovePointArray(10, 8), std::vector<int>(8, 0));
}
