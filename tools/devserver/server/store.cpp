// The store stand-in's two steps: a purchase of a product the store sells is recorded (the
// loopback switch "declined" on the purchase path refuses it as a failed payment), then its
// grant is claimed once; a second claim of the same purchase grants nothing, but still names
// the product. A player's purchases recorded and never claimed can be listed, so that a
// device that lost track of one can claim it.
#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/StorePurchases.h"

namespace devserver {
namespace {

constexpr const char* kPurchasePath = "/api/v1/store/purchase/";
constexpr const char* kClaimPath = "/api/v1/store/claim/";
constexpr const char* kUnclaimedPath = "/api/v1/store/unclaimed/";
constexpr size_t kMaxIdBytes = 64;

nlohmann::json answerOf(const char* status, const StorePurchases::Row& row) {
  nlohmann::json answer = {{"status", status}};
  for (const auto& [key, value] : row) answer[key] = value;
  return answer;
}

}  // namespace

void DevServer::routeStore() {
  postOnce(kPurchasePath, [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    const std::string productId = body ? textOf(*body, "productid") : "";
    if (productId.empty() || productId.size() > kMaxIdBytes) return answerStatus(response, "NG_REQUEST");
    if (takeFault(kPurchasePath, {"declined"})) return answerStatus(response, "NG_DECLINED");
    const auto product = purchases_->product(productId);
    if (!product) return answerStatus(response, "NG_PRODUCT");
    const std::string purchaseId = locked([&] { return purchases_->record(*user, productId, engine::Clock::now()); });
    answerJson(response, {{"status", "OK"},
                          {"purchaseid", purchaseId},
                          {"productid", productId},
                          {"price", product->at("price")}});
  });
  postOnce(kClaimPath, [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    const std::string purchaseId = body ? textOf(*body, "purchaseid") : "";
    if (purchaseId.empty() || purchaseId.size() > kMaxIdBytes) return answerStatus(response, "NG_REQUEST");
    StorePurchases::Row product;
    switch (locked([&] { return purchases_->claim(*user, purchaseId, engine::Clock::now(), &product); })) {
      case StorePurchases::Claim::kGranted: return answerJson(response, answerOf("OK", product));
      case StorePurchases::Claim::kClaimedBefore: return answerJson(response, answerOf("NG_CLAIMED", product));
      case StorePurchases::Claim::kUnknown: return answerStatus(response, "NG_PURCHASE");
    }
  });
  server_->Post(kUnclaimedPath, [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    nlohmann::json purchases = nlohmann::json::array();
    for (const auto& row : locked([&] { return purchases_->unclaimedOf(*user); })) {
      purchases.push_back({{"purchaseid", row.at("id")}, {"productid", row.at("product_id")}});
    }
    answerJson(response, {{"status", "OK"}, {"purchases", purchases}});
  });
}

std::vector<std::map<std::string, std::string>> DevServer::storePurchases(const std::string& userId) {
  const std::lock_guard lock(mutex_);
  return purchases_->purchasesOf(userId);
}

}  // namespace devserver
