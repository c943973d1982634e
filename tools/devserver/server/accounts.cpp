// Registration (its time kept for good), the name check and token issue. Each account is bound
// to the device that registered it: the registration answers a device secret, and a token is
// issued only to a request that carries it. A data transfer hands the account to another
// device. An account from before devices were bound takes the first device that asks for a
// token. Of a secret the server keeps only its digest.
#include <openssl/crypto.h>

#include "engine/Clock.h"
#include "server/Crypto.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/PlayerRecords.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

constexpr const char* kStatusInvalidName = "12112";
constexpr size_t kMaxNameBytes = 60;

bool isAcceptableName(const std::string& name) { return !name.empty() && isAcceptableText(name, kMaxNameBytes); }

bool sameDigest(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string DevServer::newDeviceSecret() { return Crypto::randomHex(kDeviceSecretLength); }

bool DevServer::addSealed(nlohmann::json& answer, const char* member, const std::string& plain) const {
  const auto sealed = crypto_->seal(plain);
  if (!sealed) return false;
  answer[member] = sealed->cipherHex;
  answer[std::string(member) + "_key"] = sealed->keyHex;
  return true;
}

void DevServer::routeAccounts() {
  // A registration sent again (its answer lost) is the account it made the first time, bound
  // to a fresh secret, since the first never arrived.
  server_->Post("/api/v1/user/reg/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    if (textOf(*body, "key") != options_.consumerKey) return answerStatus(response, "NG_KEY");
    const std::string name = textOf(*body, "username");
    if (!isAcceptableName(name)) return answerStatus(response, kStatusInvalidName);
    const std::string rank = textOf(*body, "userrank");
    if (!isRank(rank)) return answerStatus(response, "NG_REQUEST");
    const auto key = replyKeyOf(request, "");
    const std::string secret = newDeviceSecret();
    const std::string userId = locked([&] {
      const auto again = key ? store_->registeredBy(key->requestId) : std::nullopt;
      if (again) return store_->bindDevice(*again, Crypto::digestHex(secret), key->requestId) ? *again : std::string();
      const std::string made = store_->registerUser(name, std::stoi(rank), key ? key->requestId : "", Crypto::digestHex(secret));
      if (!made.empty()) records_->registeredAt(made, engine::Clock::now());
      return made;
    });
    nlohmann::json answer = {{"status", "OK"}};
    const auto sealedId = crypto_->seal(userId);
    if (userId.empty() || !sealedId || !addSealed(answer, kDeviceSecretMember, secret)) {
      return answerStatus(response, "NG_SERVER");
    }
    answer["uid"] = sealedId->cipherHex;
    answer["key"] = sealedId->keyHex;
    answerJson(response, answer);
  });

  server_->Post("/api/v1/user/regcheck/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    if (textOf(*body, "key") != options_.consumerKey) return answerStatus(response, "NG_KEY");
    answerStatus(response, isAcceptableName(textOf(*body, "username")) ? "OK" : kStatusInvalidName);
  });

  server_->Post("/api/v1/token/get/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    if (textOf(*body, "key") != options_.consumerKey) return answerStatus(response, "NG_KEY");
    const std::string userId = textOf(*body, "userid");
    const std::string sent = textOf(*body, "devicesecret");
    const auto key = replyKeyOf(request, "");
    const std::string token = Crypto::randomHex(UserStore::kTokenLength);
    const std::string secret = Crypto::randomHex(UserStore::kTokenLength);
    std::string bound;  // a device secret issued with these tokens
    const char* refusal = locked([&]() -> const char* {
      if (!store_->hasUser(userId)) return "NG_USER";
      const auto device = store_->deviceOf(userId);
      // An account bound to no device takes this one; so does the retry of the request that
      // bound it, whose answer was lost.
      if (!device || (sent.empty() && key && device->boundBy == key->requestId)) {
        bound = newDeviceSecret();
        if (!store_->bindDevice(userId, Crypto::digestHex(bound), key ? key->requestId : "")) return "NG_SERVER";
      } else if (!sameDigest(Crypto::digestHex(sent), device->secretDigest)) {
        return "NG_DEVICE";
      }
      store_->setTokens(userId, token, secret);
      return nullptr;
    });
    if (refusal) return answerStatus(response, refusal);
    nlohmann::json answer = {{"status", "OK"}};
    if (!addSealed(answer, "token", token) || !addSealed(answer, "secret_token", secret) ||
        (!bound.empty() && !addSealed(answer, kDeviceSecretMember, bound))) {
      return answerStatus(response, "NG_SERVER");
    }
    answerJson(response, answer);
  });
}

std::string DevServer::addPlayer(const std::string& name, int rank) {
  const std::lock_guard lock(mutex_);
  const std::string userId = store_->addUser(name, rank);
  records_->registeredAt(userId, engine::Clock::now());
  return userId;
}

}  // namespace devserver
