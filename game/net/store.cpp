// The store stand-in's requests: a purchase recorded by the game server, then its grant
// claimed, and the list of the player's purchases never claimed. Each answer, or the reason
// it failed, goes to the handler given with the request.
#include <nlohmann/json.hpp>
#include <utility>

#include "core/Manager.h"
#include "engine/HttpClient.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {
constexpr const char* kNoAnswer = "NG_NETWORK";
}  // namespace

void DataServer::postStorePurchase(const std::string& productId, StoreAnswer answer) {
  nlohmann::ordered_json body = {{"productid", productId}};
  sendStoreRequest("/store/purchase/", net::bodyText(body), std::move(answer));
}

void DataServer::postStoreClaim(const std::string& purchaseId, StoreAnswer answer) {
  nlohmann::ordered_json body = {{"purchaseid", purchaseId}};
  sendStoreRequest("/store/claim/", net::bodyText(body), std::move(answer));
}

void DataServer::postStoreUnclaimed(StoreAnswer answer) {
  sendStoreRequest("/store/unclaimed/", net::bodyText(nlohmann::ordered_json::object()), std::move(answer));
}

void DataServer::sendStoreRequest(const char* path, const std::string& body, StoreAnswer answer) {
  storeAnswer_ = std::move(answer);
  renewedOnce_.erase(kStoreRequestId);
  storeRequest_ = Request{};
  storeRequest_.url = Manager::getEnvApiUrl(path);
  storeRequest_.body = body;
  send(storeRequest_, &DataServer::onStoreAnswer);
}

void DataServer::resendStoreRequest() { send(storeRequest_, &DataServer::onStoreAnswer); }

void DataServer::onStoreAnswer(const engine::HttpResponse& response) {
  if (sceneLink_) sceneLink_->closeLoading(false);
  if (!storeAnswer_) return;
  if (!response.succeed || response.responseCode != 200) return std::exchange(storeAnswer_, nullptr)(kNoAnswer, {}, {});
  const nlohmann::json parsed = net::parseAnswer(response.data);
  const std::string status = net::textMember(parsed, "status").value_or(kNoAnswer);
  // An expired token is renewed once and the request sent again, as for the other requests.
  if (status == "NG_TOKEN" && renewedOnce_.insert(kStoreRequestId).second) {
    waitingForToken_.push_back(kStoreRequestId);
    if (!tokenRequestInFlight_) requestToken();
    return;
  }
  StoreAnswer answer = std::exchange(storeAnswer_, nullptr);
  FieldMapList purchases;
  if (parsed.is_object() && parsed.contains("purchases") && parsed["purchases"].is_array()) {
    for (const auto& purchase : parsed["purchases"]) purchases.push_back(net::textMembers(purchase));
  }
  answer(status, net::textMembers(parsed), purchases);
}
