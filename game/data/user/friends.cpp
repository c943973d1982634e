// Local records about other players: favourite marks, today's guests, credited invitations,
// and the invitation rule that runs after a live.
#include <cstdlib>
#include <ctime>
#include <optional>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"

namespace {

// Player rank from which friendInviteCheck starts to credit invitations; at rank 9 it returns at
// once.
constexpr int kInviteMinRank = 10;
// Three days: 3 * 86400 = 259200. A friend registered exactly this long ago still counts, since
// the test is a strict greater-than.
constexpr int64_t kInviteWindowSeconds = 259200;
// Also bounds the reward number: with 7 friends credited the next reward is number 8, with 8 the
// rule stops.
constexpr size_t kMaxCreditedInvites = 8;
// Same event as the literal 1 that friendInviteCheck passes to its lookups. They change together,
// or the count would miss the rows creditInvite writes.
constexpr const char* kInviteEventId = "1";
constexpr size_t kRegistDateLength = 19;

// "YYYY-MM-DD hh:mm:ss" in local time; nullopt for any other shape.
std::optional<int64_t> registrationTime(const std::string& text) {
  // The last field starts at offset 17 and is two long, so the offsets below need 19 characters;
  // substr throws when it starts past the end.
  if (text.size() < kRegistDateLength) return std::nullopt;
  auto field = [&](size_t at, size_t length) { return std::atoi(text.substr(at, length).c_str()); };
  // "2016-03-05 12:34:56" gives 2016, 3, 5, 12, 34, 56; atoi reads "03" as decimal, so leading
  // zeros do no harm.
  return engine::Clock::fromLocalDate(
      {field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)});
}

// SQL cannot bind a table name, so it is joined into the text and must come from a literal, as it
// does in both getters. The where text needs one question mark per entry in binds.
FieldMapList friendRows(const std::string& table, const std::string& where, const userdb::Binds& binds) {
  userdb::Connection db;
  return db.query("SELECT FRIEND_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM " + table + " " + where, binds);
}

void insertFriend(const std::string& table, const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO " + table + "(FRIEND_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)VALUES(?,?,?)",
          userdb::textBinds(row, {"FRIEND_ID", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

}  // namespace

void DataUser::userBestFriend_insert(const FieldMap& row) { insertFriend("userBestFriend", row); }

void DataUser::userBestFriend_delete(const std::string& friendId) {
  userdb::Connection db;
  db.exec("DELETE FROM userBestFriend WHERE FRIEND_ID = ?", {friendId});
}

FieldMapList DataUser::userBestFriend_get() { return friendRows("userBestFriend", "WHERE '1' != ? ", {"0"}); }

void DataUser::userGuestHistory_insert(const FieldMap& row) { insertFriend("userGuestHistory", row); }

// Empties the whole table: the bound "0" makes the condition '1' != '0', which holds for every
// row.
void DataUser::userGuestHistory_delete() {
  userdb::Connection db;
  db.exec("DELETE FROM userGuestHistory WHERE '1' != ?", {"0"});
}

FieldMapList DataUser::userGuestHistory_get() { return friendRows("userGuestHistory", "WHERE '1' != ? ", {"0"}); }

void DataUser::userFriendInvite_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userFriendInvite(EVENT_ID,FRIEND_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)VALUES(?,?,?,?)",
          userdb::textBinds(row, {"EVENT_ID", "FRIEND_ID", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

FieldMapList DataUser::userFriendInvite_get(int eventId) {
  userdb::Connection db;
  return db.query("SELECT EVENT_ID,FRIEND_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userFriendInvite WHERE EVENT_ID = ? ",
                  {std::to_string(eventId)});
}

// Looks across all events, unlike userFriendInvite_get. An empty map means the friend was never
// credited, which is how friendInviteCheck keeps a friend from counting twice.
FieldMap DataUser::userFriendInvite_get_friend(const std::string& friendId) {
  userdb::Connection db;
  const FieldMapList rows = db.query(
      "SELECT EVENT_ID,FRIEND_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userFriendInvite WHERE FRIEND_ID = ?",
      {friendId});
  return rows.empty() ? FieldMap{} : rows.back();
}

// Credits the selected guest as an invited friend when every condition holds. The tests on values
// already in memory come first, so the two queries run only for a recently registered friend.
void DataUser::friendInviteCheck() {
  if (friendInvite <= 0 || userRank < kInviteMinRank) return;
  if (fieldOf(selectedGuest, "IS_FRIEND").asInt() != 1) return;
  const std::optional<int64_t> registered = registrationTime(fieldOf(selectedGuest, "USER_INFO_REGIST_DATE").asString());
  const int64_t now = usertime::now();
  if (!registered || now - *registered > kInviteWindowSeconds) return;
  // The number of rows already written is the progress: 2 credited friends lead to reward number 3
  // below.
  const size_t credited = userFriendInvite_get(1).size();
  if (credited >= kMaxCreditedInvites) return;
  const std::string friendId = fieldOf(selectedGuest, "USER_ID").asString();
  if (!userFriendInvite_get_friend(friendId).empty()) return;
  const std::string nowText = std::to_string(now);
  const FieldMap reward = DataMaster::getInstance()->getFriendInviteReward(1, static_cast<int>(credited) + 1);
  // The reward and the mark that the friend was credited are one change.
  inOneChange("friend invite", [&] { creditInvite(friendId, reward, nowText); });
}

// Must run inside inOneChange, as friendInviteCheck does it, so that the present and the mark are
// stored together.
void DataUser::creditInvite(const std::string& friendId, const FieldMap& reward, const std::string& nowText) {
  // With no reward row for this number the present is left out, but the friend is still marked
  // below and counts towards the limit.
  if (!reward.empty()) {
    userPresent_insert({{"EVENT", "FRIEND_INVITE"},
                        {"EVENT_ID", kInviteEventId},
                        {"TITLE", fieldOf(reward, "REWARD")},
                        {"MESSAGE", fieldOf(reward, "REWARD_DESC")},
                        {"ITEM_TYPE", fieldOf(reward, "ITEM_TYPE").asInt()},
                        {"ITEM_ID", fieldOf(reward, "ITEM_ID").asInt()},
                        {"ITEM_NUM", fieldOf(reward, "ITEM_NUM").asInt()},
                        {"STATUS", "0"},
                        {"SYSTEM_FIRST_TIME", nowText},
                        {"SYSTEM_ACCESS_TIME", nowText}});
  }
  userFriendInvite_insert(
      {{"EVENT_ID", kInviteEventId}, {"FRIEND_ID", friendId}, {"SYSTEM_FIRST_TIME", nowText}, {"SYSTEM_ACCESS_TIME", nowText}});
}
