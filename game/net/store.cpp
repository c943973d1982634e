// The store stand-in's requests: a purchase recorded by the game server, then its grant
// claimed, and the list of the player's purchases never claimed. Each answer, or the reason
// it failed, goes to the handler given with the request.
#include <nlohmann/json.hpp>

#include "app/Manager.h"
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
  Request request;
  request.url = Manager::getEnvApiUrl(path);
  request.body = body;
  send(request, &DataServer::onStoreAnswer);
}

void DataServer::onStoreAnswer(const engine::HttpResponse& response) {
  if (sceneLink_) sceneLink_->closeLoading(false);
  StoreAnswer answer = std::move(storeAnswer_);
  storeAnswer_ = nullptr;
  if (!answer) return;
  if (!response.succeed || response.responseCode != 200) return answer(kNoAnswer, {}, {});
  const nlohmann::json parsed = net::parseAnswer(response.data);
  FieldMapList purchases;
  if (parsed.is_object() && parsed.contains("purchases") && parsed["purchases"].is_array()) {
    for (const auto& purchase : parsed["purchases"]) purchases.push_back(net::textMembers(purchase));
  }
  answer(net::textMember(parsed, "status").value_or(kNoAnswer), net::textMembers(parsed), purchases);
}
