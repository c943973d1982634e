// The guests offered before a live: other players whose leader card can join it. The list
// is kept between lives until the live start clears it.
#include <nlohmann/json.hpp>

#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "engine/HttpClient.h"
#include "net/Answer.h"
#include "net/DataServer.h"

namespace {

constexpr const char* kCopiedKeys[][2] = {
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
    {"USER_INFO_REGIST_DATE", "userinforegistdate"},
    {"UPDATE_AT", "updatedate"},
};
// "YYYY-MM-DD HH:MM:SS": shorter texts have no time to read.
constexpr size_t kDateTimeLength = 19;

int textInt(const FieldMap& row, const char* key) {
  const std::string text = fieldOf(row, key).asString();
  return text.empty() ? 0 : fieldOf(row, key).asInt();
}

FieldMap guestRecord(const nlohmann::json& guest) {
  FieldMap record;
  for (const auto& [key, member] : kCopiedKeys) record[key] = net::textMember(guest, member).value_or("");
  record["LEADER_CHARA_TOTAL"] =
      textInt(record, "LEADER_CHARA_VOCAL") + textInt(record, "LEADER_CHARA_PERFORM") + textInt(record, "LEADER_CHARA_VISUAL");
  const std::string updated = fieldOf(record, "USER_INFO_UPDATE_DATE").asString();
  record["USER_INFO_UPDATE_TIME_STAMP"] =
      updated.size() >= kDateTimeLength ? static_cast<int>(Manager::getTimeStamp(updated)) : 0;
  record["IS_FRIEND"] = net::textMember(guest, "friendid").value_or("").empty() ? "0" : "1";
  record["FRIEND_TYPE"] = 0;
  return record;
}

}  // namespace

void DataServer::getServerGuestList() {
  if (!guestList_.empty()) return sendEvent("onGetGuestListComplete");
  Request request;
  request.url = Manager::getEnvApiUrl("/friend/guest/");
  send(request, &DataServer::onGetServerGuestListComplete);
}

void DataServer::onGetServerGuestListComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetGuestListComplete", kGuestListId, &DataServer::getServerGuestList};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  guestList_.clear();
  const auto rows = answer.find("guest");
  if (rows != answer.end() && rows->is_array()) {
    for (const auto& guest : *rows) {
      if (!guest.is_object()) continue;
      guestList_.push_back(guestRecord(guest));
      // Before the tutorial ends the first guest is the only one.
      if (!DataUser::getInstance()->isTutorialEnd) break;
    }
  }
  sendEvent(protocol.eventName);
}
