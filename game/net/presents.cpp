// Present codes and support presents: presents the server holds for this player reach the
// local present box, each once.
#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Encoding.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {

constexpr const char* kSupportEvent = "SUPPORT";
// Support entries of these item types and above take that many away instead.
constexpr int kDeductionTypeBase = 1000;
constexpr int kReceivedStatus = 9;

int intMember(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// The entry's id, by which its present remembers it; an entry without one is told apart from
// the others by what it gives, so that two such entries are not taken for one.
std::string supportKeyOf(const nlohmann::json& entry) {
  const int id = intMember(entry, "id");
  if (id > 0) return std::to_string(id);
  nlohmann::json content = entry;
  content.erase("id");
  const std::string text = content.dump();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  return engine::toHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

void keepSupportEntry(const nlohmann::json& entry) {
  if (!entry.is_object()) return;
  DataUser* user = DataUser::getInstance();
  const std::string eventId = supportKeyOf(entry);
  if (!user->userPresent_get(kSupportEvent, eventId).empty()) return;
  int itemType = intMember(entry, "itemtype");
  const int itemId = intMember(entry, "itemid");
  const int itemNum = intMember(entry, "itemnum");
  const bool deduction = itemType >= kDeductionTypeBase;
  if (deduction) itemType -= kDeductionTypeBase;
  const int status = deduction ? kReceivedStatus : 0;
  const std::string now = std::to_string(engine::Clock::now());
  // A deduction and its row, which says it was made, are one change: refused, the entry
  // comes again with the next answer and is taken once.
  user->inOneChange("support present", [&] {
    if (deduction) user->addItemByType(itemType, itemId, -itemNum);
    user->userPresent_insert({{"EVENT", kSupportEvent},
                              {"EVENT_ID", eventId},
                              {"TITLE", net::textMember(entry, "title").value_or("")},
                              {"MESSAGE", net::textMember(entry, "message").value_or("")},
                              {"ITEM_TYPE", std::to_string(itemType)},
                              {"ITEM_ID", std::to_string(itemId)},
                              {"ITEM_NUM", std::to_string(itemNum)},
                              {"STATUS", std::to_string(status)},
                              {"SYSTEM_FIRST_TIME", now},
                              {"SYSTEM_ACCESS_TIME", now}});
  });
}

}  // namespace

void DataServer::searchServerPresentCode(const std::string& code) {
  presentCode_ = code;
  searchServerPresentCode();
}

void DataServer::searchServerPresentCode() {
  Request request;
  request.url = Manager::getEnvApiUrl("/present/code/");
  request.body = net::bodyText({{"presentcode", presentCode_}});
  send(request, &DataServer::onSearchServerPresentCodeComplete);
}

void DataServer::onSearchServerPresentCodeComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onSearchServerPresentCodeComplete", kPresentCodeId, &DataServer::searchServerPresentCode};
  protocol.onOtherStatus = &DataServer::onRefusedPresentCode;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  engine::log("present code OK----------");
  for (const auto& [kept, member] : {std::pair{"ID", "id"},
                                     {"CODE", "code"},
                                     {"TITLE", "title"},
                                     {"MESSAGE", "message"},
                                     {"ITEM_TYPE", "itemtype"},
                                     {"ITEM_ID", "itemid"},
                                     {"ITEM_NUM", "itemnum"},
                                     {"ONCE", "once"}}) {
    searchedPresentInfo_[kept] = net::textMember(answer, member).value_or("");
  }
  sendEvent(protocol.eventName);
}

void DataServer::onRefusedPresentCode(const std::string& status) {
  // Other refusals end quietly: the panel stays open for another try.
  if (status != "NG_CODE" && status != "NG_ONCE") return;
  if (!sceneLink_) return;
  sceneLink_->showPopup({{"type", 0},
                         {"title", "合言葉入力"},
                         {"message", "合言葉が正しくありません"},
                         {"positiveSelector", ""},
                         {"positiveBtnTitle", "OK"}});
}

void DataServer::getServerPresentSupport() {
  Request request;
  request.url = Manager::getEnvApiUrl("/present/support/");
  send(request, &DataServer::onGetServerPresentSupportComplete);
}

void DataServer::onGetServerPresentSupportComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetServerPresentSupportComplete", kPresentSupportId, &DataServer::getServerPresentSupport};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  const auto entries = answer.find("presentsupport");
  if (entries != answer.end() && entries->is_array()) {
    for (const auto& entry : *entries) keepSupportEntry(entry);
  }
  engine::log("onGetServerPresentSupportComplete OK----------");
  sendEvent(protocol.eventName);
}
