// The server's own rules over HTTP, as two games on the machine would meet them: who may
// answer a friend request, and that a transfer code moves data once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "server/Friendships.h"
#include "support/LocalGameServer.h"
#include "support/ServerPlayer.h"
#include "support/TempDir.h"

namespace {

// Gives each test a server with an empty pack and two registered players: players[0] and
// players[1], in the order of the names in SetUp.
class DevServerRules : public ::testing::Test {
 protected:
  void SetUp() override {
    server = startLocalGameServer(pack.path());
    ASSERT_TRUE(server);
    for (const char* name : {"あんな", "べん"}) {
      const auto player = registerServerPlayer(*server, GameConfig::get().apiConsumerKey, name);
      ASSERT_TRUE(player);
      players.push_back(*player);
    }
  }
  void TearDown() override {
    // TearDown runs even after a failed assertion in SetUp, so there may be no server to stop.
    if (server) server->stop();
    GameConfig::reset();
  }

  // The answer's JSON; a null value when there is none or it is not JSON.
  nlohmann::json post(const ServerPlayer& player, const std::string& path, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", server->port());
    // The sender is whoever signs this header, not anyone named in the body. That lets a test send
    // the same body as either player.
    const httplib::Headers headers{{"AuthorizationOAuth", player.authorization(GameConfig::get().apiConsumerKey)}};
    const auto answer = client.Post(path, headers, body.dump(), "application/json");
    if (!answer || answer->status != 200) return nullptr;
    return nlohmann::json::parse(answer->body, nullptr, false);
  }
  // Here player is the one who sends and target the one the request is about, so swapping them
  // swaps asker and addressee.
  std::string status(const ServerPlayer& player, const std::string& path, const ServerPlayer& target) {
    return post(player, path, {{"searchuserid", target.userId}}).value("status", "");
  }

  // Members are destroyed in reverse order, so the folder, declared first, outlives the server
  // that uses it.
  TempDir pack;
  std::unique_ptr<devserver::DevServer> server;
  std::vector<ServerPlayer> players;
};

TEST_F(DevServerRules, only_the_addressee_answers_a_friend_request) {
  const ServerPlayer& asker = players[0];
  const ServerPlayer& addressee = players[1];
  ASSERT_EQ(status(asker, "/api/v1/friend/request/", addressee), "OK");
  for (const char* path : {"/api/v1/friend/accept/", "/api/v1/friend/refuse/"}) {
    EXPECT_NE(status(asker, path, addressee), "OK") << path << ": the asker answering its own request";
    // The request has to be still pending after each attempt, or the addressee's accept below
    // would have nothing to answer.
    EXPECT_EQ(server->friendshipStatus(asker.userId, addressee.userId), devserver::Friendships::kAsking) << path;
  }
  EXPECT_EQ(status(addressee, "/api/v1/friend/accept/", asker), "OK");
  EXPECT_EQ(server->friendshipStatus(asker.userId, addressee.userId), devserver::Friendships::kFriends);
}

TEST_F(DevServerRules, a_transfer_code_moves_the_data_once) {
  const ServerPlayer& origin = players[0];
  const ServerPlayer& device = players[1];
  // The braces build an object whose data.db.userInfo is an array of one object holding USER_ID.
  const nlohmann::json upload{{"data", {{"db", {{"userInfo", {{{"USER_ID", origin.userId}}}}}}}}, {"os", "2"}};
  const std::string code = post(origin, "/api/v1/user/send/", upload).value("continueCode", "");
  ASSERT_FALSE(code.empty());
  // Sent as device while the code was issued to origin, so the data crosses from one player to the
  // other.
  const auto redeem = [&](const char* finish) { return post(device, "/api/v1/user/continuecode2/", {{"cc", code}, {"finish", finish}}); };

  // A finish of "0" only checks the code. If it used the code up, the move on the next line would
  // fail.
  EXPECT_EQ(redeem("0").value("err", -1), 0) << "the check before the move";
  const nlohmann::json moved = redeem("1");
  EXPECT_EQ(moved.value("err", -1), 0);
  EXPECT_EQ(moved.value("finish", 0), 1);
  EXPECT_TRUE(moved.contains("db"));
  // After the move, both the check and a second move must be turned down.
  for (const char* finish : {"0", "1"}) {
    const nlohmann::json again = redeem(finish);
    // The default is 0 here and -1 above, so an answer without err fails the test in either place.
    EXPECT_EQ(again.value("err", 0), 1) << "a used code, finish " << finish;
    EXPECT_FALSE(again.contains("db")) << finish;
  }
}

}  // namespace
