// Registration (its time kept for good), the name check and token issue.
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

}  // namespace

void DevServer::routeAccounts() {
  postOnce("/api/v1/user/reg/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    if (textOf(*body, "key") != options_.consumerKey) return answerStatus(response, "NG_KEY");
    const std::string name = textOf(*body, "username");
    if (!isAcceptableName(name)) return answerStatus(response, kStatusInvalidName);
    const std::string userId = addPlayer(name, std::atoi(textOf(*body, "userrank").c_str()));
    const auto sealed = crypto_->seal(userId);
    if (!sealed) return answerStatus(response, "NG_SERVER");
    answerJson(response, {{"status", "OK"}, {"uid", sealed->cipherHex}, {"key", sealed->keyHex}});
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
    const std::string token = Crypto::randomHex(UserStore::kTokenLength);
    const std::string secret = Crypto::randomHex(UserStore::kTokenLength);
    {
      const std::lock_guard lock(mutex_);
      if (!store_->hasUser(userId)) return answerStatus(response, "NG_USER");
      store_->setTokens(userId, token, secret);
    }
    const auto sealedToken = crypto_->seal(token);
    const auto sealedSecret = crypto_->seal(secret);
    if (!sealedToken || !sealedSecret) return answerStatus(response, "NG_SERVER");
    answerJson(response, {{"status", "OK"},
                          {"token", sealedToken->cipherHex},
                          {"token_key", sealedToken->keyHex},
                          {"secret_token", sealedSecret->cipherHex},
                          {"secret_token_key", sealedSecret->keyHex}});
  });
}

std::string DevServer::addPlayer(const std::string& name, int rank) {
  const std::lock_guard lock(mutex_);
  const std::string userId = store_->addUser(name, rank);
  records_->registeredAt(userId, engine::Clock::now());
  return userId;
}

}  // namespace devserver
