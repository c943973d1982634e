/*
 * Turns one user object of a friend answer into a flat record. The common keys are copied first,
 * because the computed total and time stamp are read back from the record, not from the answer.
 * The kind then decides which further keys are added.
 */
#include "net/FriendRecords.h"

#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "net/Answer.h"

namespace net {
namespace {

constexpr const char* kCommonKeys[][2] = {
    {"USER_ID", "userid"},
    {"USER_NAME", "username"},
    {"USER_RANK", "userrank"},
    {"PLATE_ID", "plateid"},
    {"LEADER_CHARA_ID", "lcharaid"},
    {"LEADER_CHARA_LV", "lcharalv"},
    {"LEADER_CHARA_SKILL_LV", "lcharaskilllv"},
    {"LEADER_CHARA_LIFE", "lcharalife"},
    {"LEADER_CHARA_VOCAL", "lcharavocal"},
    {"LEADER_CHARA_PERFORM", "lcharaperform"},
    {"LEADER_CHARA_VISUAL", "lcharavisual"},
    {"LEADER_CHARA_STATUS", "lcharastatus"},
    {"USER_INFO_UPDATE_DATE", "userinfoupdatedate"},
};
// "YYYY-MM-DD HH:MM:SS": shorter texts have no time to read.
constexpr size_t kDateTimeLength = 19;

// Empty text counts as 0 and is not passed on to the integer conversion.
int textInt(const FieldMap& row, const char* key) {
  const std::string text = fieldOf(row, key).asString();
  return text.empty() ? 0 : fieldOf(row, key).asInt();
}

// A member that textMember can't supply becomes an empty text, so the key is present in the record
// either way.
void copy(FieldMap& record, const nlohmann::json& user, const char* key, const char* member) {
  record[key] = textMember(user, member).value_or("");
}

}  // namespace

FieldMap friendRecord(const nlohmann::json& user, FriendRecordKind kind) {
  using Kind = FriendRecordKind;
  FieldMap record;
  for (const auto& [key, member] : kCommonKeys) copy(record, user, key, member);
  // Stored as a number, unlike the three texts it sums: "100", "250" and "" give 350.
  record["LEADER_CHARA_TOTAL"] =
      textInt(record, "LEADER_CHARA_VOCAL") + textInt(record, "LEADER_CHARA_PERFORM") + textInt(record, "LEADER_CHARA_VISUAL");
  const std::string updated = fieldOf(record, "USER_INFO_UPDATE_DATE").asString();
  // A date alone, such as "2020-01-02" with 10 characters, is below 19 and gives 0 without being
  // parsed.
  record["USER_INFO_UPDATE_TIME_STAMP"] =
      updated.size() >= kDateTimeLength ? static_cast<int>(Manager::getTimeStamp(updated)) : 0;
  const bool searched = kind == Kind::search || kind == Kind::multiSearch;
  if (searched) {
    copy(record, user, "REQUESTING_STATUS", "requestingstatus");
    copy(record, user, "REQUESTED_STATUS", "requestedstatus");
  }
  if (kind == Kind::guest || kind == Kind::friendList || kind == Kind::multiSearch) {
    copy(record, user, "USER_INFO_REGIST_DATE", "userinforegistdate");
  }
  if (!searched) copy(record, user, "UPDATE_AT", "updatedate");
  switch (kind) {
    case Kind::guest:
      // Friendship is read from the friend id: a missing or empty one gives "0", any other text
      // "1".
      record["IS_FRIEND"] = textMember(user, "friendid").value_or("").empty() ? "0" : "1";
      record["FRIEND_TYPE"] = 0;
      break;
    case Kind::friendList: record["IS_FRIEND"] = "1"; break;
    case Kind::request: record["IS_FRIEND"] = "0"; break;
    // Search records get neither IS_FRIEND nor FRIEND_TYPE; they carry the two request statuses
    // copied above.
    case Kind::search: break;
    case Kind::multiSearch:
      record["IS_FRIEND"] = "1";
      record["FRIEND_TYPE"] = 1;
      break;
  }
  return record;
}

}  // namespace net
