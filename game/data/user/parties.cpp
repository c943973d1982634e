// Parties: rows, the main party's leader, the repair to eight parties, the love hand-out after
// a live and a party's strength for a live.
#include <cmath>
#include <cstdio>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"

namespace {

// Serves two ends: the number of member slots in a party, and the party count addPartyDataToEight
// fills up to.
constexpr int kSlots = 8;
constexpr int kOldPartyCount = 5;
constexpr float kOutOfGroupFactor = 0.5f;
// The binds in userParty_update follow this order by position, so a column added here needs a
// matching bind and question mark there.
constexpr const char* kPartyColumns =
    "ID,PARTY_NAME,PRIORITY,CHARA_ID_1,CHARA_ID_2,CHARA_ID_3,CHARA_ID_4,CHARA_ID_5,CHARA_ID_6,CHARA_ID_7,CHARA_ID_8";
// The values index Member::stats and the base and raised totals, and are handed to
// getCaptainSkillUp as the stat. getPartyInfo also loops from kLife to kVisual, so they must stay
// consecutive from 0.
enum Stat { kLife = 0, kVocal = 1, kPerform = 2, kVisual = 3 };

std::string slotKey(int slot) { return "CHARA_ID_" + std::to_string(slot); }

// Takes the first row with PRIORITY 1. When no row is marked it falls back to the last one, and an
// empty list gives an empty map, so callers need no check of their own before reading fields.
FieldMap mainParty(const FieldMapList& parties) {
  for (const FieldMap& party : parties) {
    if (fieldOf(party, "PRIORITY").asInt() == 1) return party;
  }
  return parties.empty() ? FieldMap{} : parties.back();
}

// One participant's figures while getPartyInfo adds them up. The zero defaults matter: a guest
// that was not given stays at type 0 with no stats, and so adds nothing to the base totals.
struct Member {
  int type = 0;
  int girl = 0;
  int stats[4] = {0, 0, 0, 0};
  int luck = 0;
};

// Rounds a half up, so an odd stat keeps the larger part: 101 gives 50.5 and then 51, while 100
// gives 50.
int halvedUp(int value) { return static_cast<int>(std::ceil(static_cast<float>(value) * kOutOfGroupFactor)); }

}  // namespace

// REPLACE writes the whole row, not just what changed, so the map must carry all the columns.
// Start from a row read by userParty_get and alter that.
void DataUser::userParty_update(const FieldMap& party) {
  userdb::Connection db;
  db.exec(std::string("REPLACE INTO userParty(") + kPartyColumns + ")VALUES(?,?,?,?,?,?,?,?,?,?,?)",
          userdb::textBinds(party, {"ID", "PARTY_NAME", "PRIORITY", "CHARA_ID_1", "CHARA_ID_2", "CHARA_ID_3",
                                    "CHARA_ID_4", "CHARA_ID_5", "CHARA_ID_6", "CHARA_ID_7", "CHARA_ID_8"}));
}

FieldMap DataUser::userParty_get(int id) {
  userdb::Connection db;
  const FieldMapList rows =
      db.query(std::string("SELECT ") + kPartyColumns + " FROM userParty WHERE ID = ? LIMIT 1", {id});
  return rows.empty() ? FieldMap{} : rows.back();
}

// The condition compares '1' with '0' and so holds for every row. No order is asked for, so a
// row's place in the list should not be given a meaning.
FieldMapList DataUser::userParty_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kPartyColumns + " FROM userParty WHERE '1' != ? ", {"0"});
}

// The leader is whoever sits in slot 1 of the main party. The slot holds the ID of the player's
// card row, not the master's CHARA_ID.
FieldMap DataUser::getLeaderCharaInfo() {
  return userChara_get(fieldOf(mainParty(userParty_get()), "CHARA_ID_1").asInt());
}

// Acts on exactly five parties; with any other count it changes nothing and reports success. False
// comes from a refused insert alone.
bool DataUser::addPartyDataToEight() {
  const FieldMapList parties = userParty_get();
  if (parties.size() != kOldPartyCount) return true;
  const FieldMap main = mainParty(parties);
  userdb::Connection db;
  if (!db.isOpen()) return true;
  // From five parties this runs for 6, 7 and 8, so the names carry on the numbering of those
  // already there.
  for (int n = kOldPartyCount + 1; n <= kSlots; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "チーム%d", n);
    // PRIORITY 0 keeps the new parties from competing with the main one in mainParty.
    userdb::Binds binds = {name, "0"};
    // The new parties start as copies of the main party's members, so they can be played at once
    // instead of being empty.
    for (int slot = 1; slot <= kSlots; ++slot) binds.emplace_back(std::to_string(fieldOf(main, slotKey(slot)).asInt()));
    if (!db.exec("INSERT INTO userParty(PARTY_NAME,PRIORITY,CHARA_ID_1,CHARA_ID_2,CHARA_ID_3,CHARA_ID_4,CHARA_ID_5,"
                 "CHARA_ID_6,CHARA_ID_7,CHARA_ID_8 )VALUES(?,?,?,?,?,?,?,?,?,?)",
                 binds)) {
      return false;
    }
  }
  return true;
}

// Deals the points out one by one in slot order, round after round, and returns how many each slot
// got, with slot 1 at index 0. It stores nothing. With 5 points and three members, the first of
// them one short of its cap, round one gives 1, 1, 1, the first drops out, and the result is 1, 2,
// 2.
std::vector<int> DataUser::changeLovePointArray(int points, int members) {
  const FieldMap party = userParty_get(selectedMainPartyId);
  std::vector<int> given;
  std::vector<int> love;
  std::vector<int> cap;
  std::vector<bool> full;
  for (int slot = 1; slot <= members; ++slot) {
    given.push_back(0);
    const int memberId = fieldOf(party, slotKey(slot)).asInt();
    const FieldMap card = userChara_get(memberId);
    const FieldMap master = DataMaster::getInstance()->getCharaData(fieldOf(card, "CHARA_ID").asInt());
    love.push_back(fieldOf(card, "LOVE").asInt());
    // A card with a STATUS other than 0 has its cap read from EVO_SINMITSU_MAX, any other card
    // from SINMITSU_MAX.
    cap.push_back(fieldOf(master, fieldOf(card, "STATUS").asInt() != 0 ? "EVO_SINMITSU_MAX" : "SINMITSU_MAX").asInt());
    // An empty slot counts as full: it gets no points but keeps its place, so the result's indexes
    // still match the slots.
    full.push_back(memberId == 0 || love.back() >= cap.back());
  }
  // Ends the hand-out when nobody has room left; without it, points beyond the party's total room
  // would keep the loop turning forever. Such points are dropped. It is also false for zero
  // members, so the remainder by members is not reached then.
  auto anyOpen = [&] {
    for (const bool isFull : full) {
      if (!isFull) return true;
    }
    return false;
  };
  for (int index = 0; points > 0 && anyOpen(); index = (index + 1) % members) {
    if (full[index] || love[index] >= cap[index]) continue;
    ++given[index];
    ++love[index];
    --points;
    if (love[index] >= cap[index]) full[index] = true;
  }
  return given;
}

// Gathers the party's members and the guest, halves those outside the song's group, then sums each
// stat twice: as it stands (the _BASE keys) and raised by both captain skills and the bonus.
// Vocal, perform and visual are raised member by member, life per type at the end.
FieldMap DataUser::getPartyInfo(int partyId, int bonusType, float bonus, int leaderSkillId, int leaderSkillSubId,
                                int guestSkillId, int guestSkillSubId, const FieldMap& guest, int musicId) {
  DataMaster* master = DataMaster::getInstance();
  const FieldMap party = userParty_get(partyId);
  // A musicId of -1 means no song is chosen. Group 0 then switches the halving off, as it does for
  // a song whose GROUP is 0.
  const int group = musicId == -1 ? 0 : fieldOf(master->getMusic(musicId), "GROUP").asInt();

  std::vector<Member> members;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const int memberId = fieldOf(party, slotKey(slot)).asInt();
    // Slots with no card are left out, so members may hold fewer than eight entries and its
    // indexes are not slot numbers.
    if (memberId == 0) continue;
    const FieldMap card = userChara_get(memberId);
    const FieldMap chara = master->getCharaData(fieldOf(card, "CHARA_ID").asInt());
    Member member;
    member.type = fieldOf(chara, "TYPE").asInt();
    member.girl = fieldOf(chara, "NO").asInt();
    member.stats[kLife] = fieldOf(card, "LIFE").asInt();
    member.stats[kVocal] = fieldOf(card, "VOCAL").asInt();
    member.stats[kPerform] = fieldOf(card, "PERFORM").asInt();
    member.stats[kVisual] = fieldOf(card, "VISUAL").asInt();
    member.luck = fieldOf(card, "LUCK").asInt();
    members.push_back(member);
  }
  // Added even when no guest was given, as a member of zeros. The guest's luck is not read, so
  // TOTAL_LUCK comes from the player's own cards.
  Member guestMember;
  if (!guest.empty()) {
    const FieldMap chara = master->getCharaData(fieldOf(guest, "LEADER_CHARA_ID").asInt());
    guestMember.type = fieldOf(chara, "TYPE").asInt();
    guestMember.girl = fieldOf(chara, "NO").asInt();
    guestMember.stats[kLife] = fieldOf(guest, "LEADER_CHARA_LIFE").asInt();
    guestMember.stats[kVocal] = fieldOf(guest, "LEADER_CHARA_VOCAL").asInt();
    guestMember.stats[kPerform] = fieldOf(guest, "LEADER_CHARA_PERFORM").asInt();
    guestMember.stats[kVisual] = fieldOf(guest, "LEADER_CHARA_VISUAL").asInt();
  }
  members.push_back(guestMember);

  // The leader's and the guest's captain skills add up before they are applied: 10 from one and 5
  // from the other act as a single 15, not as two raises in a row.
  auto skillUp = [&](int stat, int type) {
    return master->getCaptainSkillUp(leaderSkillId, leaderSkillSubId, stat, type) +
           master->getCaptainSkillUp(guestSkillId, guestSkillSubId, stat, type);
  };
  int base[4] = {0, 0, 0, 0};
  int raised[4] = {0, 0, 0, 0};
  int luck = 0;
  int lifeByType[4] = {0, 0, 0, 0};
  // Taken by reference because the halving below writes into the member, and the sums after it
  // must see the halved stats.
  for (Member& member : members) {
    // Happens before the base sums, so the _BASE totals already hold the halved values: a vocal of
    // 101 outside the group counts as 51 in both. Life is not halved.
    if (group != 0 && !master->isGirlInGroup(member.girl, group)) {
      for (const int stat : {kVocal, kPerform, kVisual}) member.stats[stat] = halvedUp(member.stats[stat]);
    }
    for (int stat = kLife; stat <= kVisual; ++stat) base[stat] += member.stats[stat];
    luck += member.luck;
    for (const int stat : {kVocal, kPerform, kVisual}) {
      float up = static_cast<float>(skillUp(stat, member.type));
      // Type 0 gives the bonus to everyone, any other value to members of that type. The sum is
      // cut to a whole number: 10 with a bonus of 2.5 becomes 12.
      if (bonusType == 0 || bonusType == member.type) up = static_cast<float>(static_cast<int>(up + bonus));
      raised[stat] += DataMaster::getUpParam(member.stats[stat], up);
    }
    // The range check keeps the index inside lifeByType, where types 1 to 3 are used and entry 0
    // stays unused.
    if (member.type > 0 && member.type <= 3) lifeByType[member.type] += member.stats[kLife];
  }
  int totalLife = 0;
  for (int type = 1; type <= 3; ++type) {
    // Life is raised once per type on the summed value, so any rounding falls on the sum and not
    // on each card. The bonus does not apply to life.
    totalLife += DataMaster::getUpParam(lifeByType[type], static_cast<float>(skillUp(kLife, type)));
  }
  return {{"TOTAL_LIFE", totalLife},
          {"TOTAL_VOCAL", raised[kVocal]},
          {"TOTAL_PERFORM", raised[kPerform]},
          {"TOTAL_VISUAL", raised[kVisual]},
          {"TOTAL_LUCK", luck},
          {"TOTAL_LIFE_BASE", base[kLife]},
          {"TOTAL_VOCAL_BASE", base[kVocal]},
          {"TOTAL_PERFORM_BASE", base[kPerform]},
          {"TOTAL_VISUAL_BASE", base[kVisual]}};
}
