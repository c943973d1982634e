// Access-token renewal and the re-send of the requests that waited for it.
#include <nlohmann/json.hpp>

#include "core/AppData.h"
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

constexpr const char* kServerPublicKey = "server-public-key.pem";
// The secret that binds the account to this device: the server answers it sealed at
// registration, at a transfer's arrival and at the first renewal of a store without one, and
// gives tokens only to a request that carries it.
constexpr const char* kDeviceSecretKey = "deviceSecret";
constexpr const char* kDeviceSecretMember = "devicesecret";

}  // namespace

std::optional<std::string> DataServer::openSealed(const nlohmann::json& answer, const std::string& member) const {
  const auto cipherHex = net::textMember(answer, member.c_str());
  const auto keyHex = net::textMember(answer, (member + "_key").c_str());
  if (!cipherHex || !keyHex) return std::nullopt;
  return net::openEnvelope(Manager::getPathServerPem(kServerPublicKey), *cipherHex, *keyHex);
}

void DataServer::keepDeviceSecret(const nlohmann::json& answer) {
  const auto secret = openSealed(answer, kDeviceSecretMember);
  if (secret && !secret->empty()) AppData::setString(kDeviceSecretKey, *secret);
}

void DataServer::requestToken() {
  tokenRequestInFlight_ = true;
  Request request;
  request.url = Manager::getEnvApiUrl("/token/get/");
  request.withAuthorization = false;
  nlohmann::ordered_json body = {{"key", GameConfig::get().apiConsumerKey}, {"userid", fieldOf(userInfo(), "USER_ID").asString()}};
  // A store from before devices were bound has none: its first renewal gets one.
  const std::string secret = AppData::getString(kDeviceSecretKey);
  if (!secret.empty()) body[kDeviceSecretMember] = secret;
  request.body = net::bodyText(body);
  send(request, &DataServer::onGetRequestTokenComplere);
}

void DataServer::onGetRequestTokenComplere(const engine::HttpResponse& response) {
  tokenRequestInFlight_ = false;
  const Protocol protocol{"onGetRequestTokenComplere", 0, &DataServer::requestToken};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  const auto accessToken = openSealed(answer, "token");
  const auto secretToken = openSealed(answer, "secret_token");
  if (!accessToken || !secretToken || accessToken->empty()) {
    engine::logWarning("token answer unreadable");
    return failAnswer(protocol, "");
  }
  AppData::setString("accessToken", *accessToken);
  AppData::setString("secretToken", *secretToken);
  keepDeviceSecret(answer);
  sendEvent("onGetRequestTokenComplere");

  const std::vector<int> waiting = std::move(waitingForToken_);
  waitingForToken_.clear();
  pendingRequestId = 0;
  for (const int id : waiting) {
    for (const Resend& resend : resendTable()) {
      if (resend.id != id) continue;
      engine::log("onGetRequestTokenComplere   ->  next %s", resend.name);
      requestIds_.resend([&] { (this->*resend.sender)(); });
    }
  }
}

void DataServer::forgetTokenRenewal() {
  renewedOnce_.clear();
  waitingForToken_.clear();
  tokenRequestInFlight_ = false;
  pendingRequestId = 0;
}
