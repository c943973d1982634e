// Registration and the user-name check.
#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "core/Manager.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/Envelope.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"

namespace {

// The name is handed to Manager::getPathServerPem, and the resulting path goes to
// net::openEnvelope.
constexpr const char* kServerPublicKey = "server-public-key.pem";

constexpr const char* kStatusInvalidName = "12112";
constexpr int kNameCheckRank = 1;

// Both requests below build their body here, so they send the same three fields; the rank goes as
// text, 1 as "1".
std::string registrationBody(const std::string& name, int rank) {
  return net::bodyText({{"key", GameConfig::get().apiConsumerKey}, {"username", name}, {"userrank", std::to_string(rank)}});
}

}  // namespace

void DataServer::getServerUserId() {
  const FieldMap info = userInfo();
  Request request;
  request.url = Manager::getEnvApiUrl("/user/reg/");
  request.withAuthorization = false;
  request.body = registrationBody(fieldOf(info, "USER_NAME").asString(), fieldOf(info, "USER_RANK").asInt());
  send(request, &DataServer::onGetServerUserIdComplete);
}

void DataServer::onGetServerUserIdComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetServerUserIdComplete", 0, &DataServer::getServerUserId};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  const auto uid = net::textMember(answer, "uid");
  const auto key = net::textMember(answer, "key");
  // The id is opened only when both uid and key are present. A missing member, a failed opening
  // and an empty id all end in the same failure below.
  const auto userId = uid && key ? net::openEnvelope(Manager::getPathServerPem(kServerPublicKey), *uid, *key) : std::nullopt;
  if (!userId || userId->empty()) {
    engine::logWarning("registration answer unreadable");
    return failAnswer(protocol, "");
  }
  // The event goes last, so the id and the device secret have been handed on for keeping before a
  // listener hears of the registration.
  userLink_->storeUserId(*userId);
  keepDeviceSecret(answer);
  sendEvent(protocol.eventName);
}

// The name is kept in a member because checkUserReg takes no argument; a further call to that
// method checks the same name again.
void DataServer::checkUserRegWithName(const std::string& name) {
  userNameForCheck_ = name;
  checkUserReg();
}

void DataServer::checkUserReg() {
  Request request;
  request.url = Manager::getEnvApiUrl("/user/regcheck/");
  request.withAuthorization = false;
  // The check sends rank 1 whatever the user's own rank is.
  request.body = registrationBody(userNameForCheck_, kNameCheckRank);
  send(request, &DataServer::onCheckUserRegComplete);
}

// Status 12112 is tied to the popup below; the event goes out only when acceptAnswer returns true.
void DataServer::onCheckUserRegComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onCheckUserRegComplete", 0, &DataServer::checkUserReg};
  protocol.specialStatus = kStatusInvalidName;
  protocol.onSpecialStatus = &DataServer::showInvalidNamePopup;
  nlohmann::json answer;
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

void DataServer::showInvalidNamePopup() {
  if (!sceneLink_) return;
  sceneLink_->showPopup({{"type", 0},
                         {"title", "入力エラー"},
                         {"message", "無効な文字が入力されています。"},
                         {"positiveSelector", ""},
                         {"positiveBtnTitle", "OK"}});
}
