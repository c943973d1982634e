// Access-token renewal and the re-send of the requests that waited for it.
#include <nlohmann/json.hpp>

#include "app/AppData.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "app/GameConfig.h"
#include "app/Manager.h"
#include "net/Envelope.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"

namespace {

constexpr const char* kServerPublicKey = "server-public-key.pem";

}  // namespace

void DataServer::requestToken() {
  tokenRequestInFlight_ = true;
  Request request;
  request.url = Manager::getEnvApiUrl("/token/get/");
  request.withAuthorization = false;
  request.body = net::bodyText({{"key", GameConfig::get().apiConsumerKey}, {"userid", fieldOf(userInfo(), "USER_ID").asString()}});
  send(request, &DataServer::onGetRequestTokenComplere);
}

void DataServer::onGetRequestTokenComplere(const engine::HttpResponse& response) {
  tokenRequestInFlight_ = false;
  const Protocol protocol{"onGetRequestTokenComplere", 0, &DataServer::requestToken};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  const std::string keyPath = Manager::getPathServerPem(kServerPublicKey);
  const auto open = [&](const char* cipher, const char* key) -> std::optional<std::string> {
    const auto cipherHex = net::textMember(answer, cipher);
    const auto keyHex = net::textMember(answer, key);
    if (!cipherHex || !keyHex) return std::nullopt;
    return net::openEnvelope(keyPath, *cipherHex, *keyHex);
  };
  const auto accessToken = open("token", "token_key");
  const auto secretToken = open("secret_token", "secret_token_key");
  if (!accessToken || !secretToken || accessToken->empty()) {
    engine::logWarning("token answer unreadable");
    return failAnswer(protocol, "");
  }
  AppData::setString("accessToken", *accessToken);
  AppData::setString("secretToken", *secretToken);
  sendEvent("onGetRequestTokenComplere");

  const std::vector<int> waiting = std::move(waitingForToken_);
  waitingForToken_.clear();
  pendingRequestId = 0;
  for (const int id : waiting) {
    for (const Resend& resend : resendTable()) {
      if (resend.id != id) continue;
      engine::log("onGetRequestTokenComplere   ->  next %s", resend.name);
      (this->*resend.sender)();
    }
  }
}

void DataServer::forgetTokenRenewal() {
  renewedOnce_.clear();
  waitingForToken_.clear();
  tokenRequestInFlight_ = false;
  pendingRequestId = 0;
}
