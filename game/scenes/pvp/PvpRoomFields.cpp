/*
 * Builds the request maps for creating and joining rooms, and reads and filters the rows that come
 * back. Both map builders end in addMemberValues, so a creator and a joiner send the same set of
 * member fields, with the card picked by memberCard.
 */
#include "scenes/pvp/PvpRoomFields.h"

#include <algorithm>

#include "data/user/DataUser.h"

namespace pvp {
namespace {

constexpr const char* kZeroMemberKeys[] = {"ut", "uv1", "uv2", "uv3", "mid", "mdif", "mv1", "mv2", "mv3", "mv4", "mv5"};
constexpr const char* kEmptyMemberKeys[] = {"uvs1", "uvs2", "mvs1", "mvs2"};

void addMemberValues(FieldMap& map) {
  // Everything a member has yet to choose starts as 0 or empty, so the keys are present from the
  // first request on.
  for (const char* key : kZeroMemberKeys) map[key] = 0;
  for (const char* key : kEmptyMemberKeys) map[key] = "";
  const FieldMap card = memberCard();
  map["upcid"] = fieldOf(card, "upcid");
  map["upcst"] = fieldOf(card, "upcst");
}

}  // namespace

// Reads through the text form, so a value held as a string is handled like a number.
int intOf(const FieldMap& row, const char* key) { return leadingInt(fieldOf(row, key).asString()); }
int statusOf(const FieldMap& row) { return intOf(row, "rst"); }

FieldMap memberCard() {
  DataUser* user = DataUser::getInstance();
  const FieldMap profile = user->userProfileData_get();
  // Any value other than 1 falls back to the party leader.
  if (fieldOf(profile, "LINK_LEADER_TO_PROFILE").asInt() == 1) {
    return {{"upcid", fieldOf(profile, "PROFILE_CHARA_ID").asInt()}, {"upcst", fieldOf(profile, "PROFILE_CHARA_STATUS").asInt()}};
  }
  const FieldMap leader = user->getLeaderCharaInfo();
  return {{"upcid", fieldOf(leader, "CHARA_ID").asInt()}, {"upcst", fieldOf(leader, "STATUS").asInt()}};
}

FieldMap createMap(const FieldMap& pvpEventRow, bool isPrivate, int eventId) {
  FieldMap map{{"rn", kDefaultRoomName},
               {"rt", fieldOf(pvpEventRow, "ROOM_TYPE").asInt()},
               {"isp", isPrivate ? 1 : 0},
               {"eid", eventId},
               {"et", fieldOf(pvpEventRow, "EVENT_TYPE").asInt()},
               {"rnum", fieldOf(pvpEventRow, "ROOM_NUM").asInt()},
               {"roid", 1},
               {"rst", isPrivate ? kCreated : kWaiting},
               {"rv1", 0},
               {"rv2", 0},
               {"rv3", 0},
               {"rvs1", ""}};
  addMemberValues(map);
  return map;
}

FieldMap joinMap(const std::string& key, const std::string& value) {
  FieldMap map;
  // The event id goes out as a number. Other keys keep the text as typed, so a room number such as
  // "00123" does not lose its leading zeros.
  if (key == "eid") {
    map[key] = leadingInt(value);
  } else {
    map[key] = value;
  }
  addMemberValues(map);
  return map;
}

FieldMapList keptRows(const FieldMapList& rows, std::initializer_list<int> statuses) {
  FieldMapList kept;
  // Sorted before filtering, so the kept rows stay in room order. With statuses {200, 300}, rows
  // of 100, 300 and 200 leave the last two.
  for (const FieldMap& row : DataUser::sortData(rows, "roid", true)) {
    if (std::find(statuses.begin(), statuses.end(), statusOf(row)) != statuses.end()) kept.push_back(row);
  }
  return kept;
}

}  // namespace pvp
