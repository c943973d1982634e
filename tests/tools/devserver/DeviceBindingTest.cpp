// Each account is bound to the device that registered it: a token goes only to a request that
// carries that device's secret, which user ids shown in rankings and searches never give. An
// account from before devices were bound takes the first device that asks.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "net/Envelope.h"
#include "support/LocalGameServer.h"
#include "support/ServerPlayer.h"
#include "support/TempDir.h"

namespace {

class DeviceBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    server = startLocalGameServer(pack.path());
    ASSERT_TRUE(server);
    keyPath = keyDir.path() + "server-public-key.pem";
    std::ofstream(keyPath) << server->publicKeyPem();
  }
  void TearDown() override { GameConfig::reset(); }

  nlohmann::json askToken(const std::string& userId, const std::string& secret, const std::string& requestId = "") {
    nlohmann::json body = {{"key", GameConfig::get().apiConsumerKey}, {"userid", userId}};
    if (!secret.empty()) body["devicesecret"] = secret;
    httplib::Headers headers;
    if (!requestId.empty()) headers.emplace(devserver::DevServer::kRequestIdHeader, requestId);
    httplib::Client http("127.0.0.1", server->port());
    const auto answer = http.Post("/api/v1/token/get/", headers, body.dump(), "application/json");
    return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
  }
  std::string secretOf(const nlohmann::json& answer) {
    return net::openEnvelope(keyPath, answer.value("devicesecret", ""), answer.value("devicesecret_key", "")).value_or("");
  }

  TempDir pack, keyDir;
  std::string keyPath;
  std::unique_ptr<devserver::DevServer> server;
};

}  // namespace

TEST_F(DeviceBinding, a_token_goes_only_to_the_device_that_registered_the_account) {
  const auto anna = registerServerPlayer(*server, GameConfig::get().apiConsumerKey, "anna");
  ASSERT_TRUE(anna);
  EXPECT_EQ(askToken(anna->userId, "").value("status", ""), "NG_DEVICE") << "the user id alone";
  EXPECT_EQ(askToken(anna->userId, std::string(anna->deviceSecret.size(), 'f')).value("status", ""), "NG_DEVICE");
  const nlohmann::json renewed = askToken(anna->userId, anna->deviceSecret);
  EXPECT_EQ(renewed.value("status", ""), "OK");
  EXPECT_FALSE(renewed.contains("devicesecret")) << "the device keeps its secret";
}

// An account bound to no device (as every account was before) takes the first device that
// asks, once: its answer carries the secret, and the retry of that request whose answer was
// lost is given a fresh one.
TEST_F(DeviceBinding, an_account_bound_to_no_device_takes_the_first_that_asks) {
  const std::string old = server->addPlayer("old", 3);
  const nlohmann::json lost = askToken(old, "", "bind-1");
  ASSERT_EQ(lost.value("status", ""), "OK");
  ASSERT_FALSE(secretOf(lost).empty());
  const nlohmann::json again = askToken(old, "", "bind-1");
  ASSERT_EQ(again.value("status", ""), "OK");
  const std::string secret = secretOf(again);
  ASSERT_FALSE(secret.empty());
  EXPECT_NE(secret, secretOf(lost));
  EXPECT_EQ(askToken(old, secretOf(lost)).value("status", ""), "NG_DEVICE") << "the lost one was replaced";
  EXPECT_EQ(askToken(old, "", "bind-2").value("status", ""), "NG_DEVICE") << "another request is another device";
  EXPECT_EQ(askToken(old, secret).value("status", ""), "OK");
}
