// Requests that change the server's state, sent by hand with their request id: the same id
// from the same player is answered as the first time and changes nothing, however often and
// however close together it comes; the id of another player, or a new id, is a new request.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

#include "core/GameConfig.h"
#include "support/LocalGameServer.h"
#include "support/ServerPlayer.h"
#include "support/TempDir.h"

namespace {

class RequestReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pack.path() + "server");
    std::ofstream(pack.path() + "server/products.json")
        << R"([{"PRODUCT_ID":"jewel_50","NUM":1,"PRICE":120,"ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":50}])";
    server = startLocalGameServer(pack.path());
    ASSERT_TRUE(server);
    for (const char* name : {"anna", "ben"}) {
      auto player = registerServerPlayer(*server, GameConfig::get().apiConsumerKey, name);
      ASSERT_TRUE(player);
      players.push_back(*player);
    }
  }
  void TearDown() override { GameConfig::reset(); }

  nlohmann::json post(const ServerPlayer& who, const std::string& path, const nlohmann::json& body,
                      const std::string& requestId) {
    httplib::Client http("127.0.0.1", server->port());
    httplib::Headers headers = {{"AuthorizationOAuth", who.authorization(GameConfig::get().apiConsumerKey)}};
    if (!requestId.empty()) headers.emplace(devserver::DevServer::kRequestIdHeader, requestId);
    const auto answer = http.Post(path, headers, body.dump(), "application/json");
    return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
  }

  std::string purchase(const ServerPlayer& who, const std::string& requestId) {
    return post(who, "/api/v1/store/purchase/", {{"productid", "jewel_50"}}, requestId).value("purchaseid", "");
  }

  TempDir pack;
  std::unique_ptr<devserver::DevServer> server;
  std::vector<ServerPlayer> players;
};

}  // namespace

TEST_F(RequestReplay, a_repeated_id_gets_the_first_answer_and_changes_nothing) {
  const ServerPlayer& anna = players[0];
  const ServerPlayer& ben = players[1];
  const std::string first = purchase(anna, "a1");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(purchase(anna, "a1"), first);
  EXPECT_EQ(server->storePurchases(anna.userId).size(), 1u);

  // Another player's request of the same id is that player's own; a new id is a new request;
  // so is a request without one.
  const std::string bens = purchase(ben, "a1");
  EXPECT_NE(bens, first);
  EXPECT_EQ(server->storePurchases(ben.userId).size(), 1u);
  EXPECT_NE(purchase(anna, "a2"), first);
  EXPECT_NE(purchase(anna, ""), purchase(anna, ""));
  EXPECT_EQ(server->storePurchases(anna.userId).size(), 4u);

  // A claim sent again is answered its grant, not "claimed before".
  EXPECT_EQ(post(anna, "/api/v1/store/claim/", {{"purchaseid", first}}, "c1").value("status", ""), "OK");
  EXPECT_EQ(post(anna, "/api/v1/store/claim/", {{"purchaseid", first}}, "c1").value("status", ""), "OK");
  EXPECT_EQ(post(anna, "/api/v1/store/claim/", {{"purchaseid", first}}, "c2").value("status", ""), "NG_CLAIMED");

  // A room made once.
  const nlohmann::json room = {{"rn", "部屋"}, {"isp", 0}, {"eid", 1}, {"rnum", 2}, {"rst", 100}};
  const std::string roomId = post(anna, "/api/v1/pvp/create/", room, "r1").value("roomId", "");
  ASSERT_FALSE(roomId.empty());
  EXPECT_EQ(post(anna, "/api/v1/pvp/create/", room, "r1").value("roomId", ""), roomId);
}

// Sent many times at once, the same request is applied by the first to come; the others wait
// for its answer.
TEST_F(RequestReplay, the_same_request_sent_at_once_is_applied_once) {
  constexpr int kSendings = 8;
  std::vector<std::string> answered(kSendings);
  std::vector<std::thread> threads;
  for (int i = 0; i < kSendings; ++i) threads.emplace_back([&, i] { answered[i] = purchase(players[0], "same"); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(std::set<std::string>(answered.begin(), answered.end()).size(), 1u);
  EXPECT_FALSE(answered[0].empty());
  EXPECT_EQ(server->storePurchases(players[0].userId).size(), 1u);
}

// An answer that asks for a new token is not the request's answer: the re-send after the
// renewal, with the same id, is applied.
TEST_F(RequestReplay, a_refused_token_is_not_kept_as_the_answer) {
  ServerPlayer stale = players[0];
  stale.token = std::string(stale.token.size(), '0');
  EXPECT_EQ(post(stale, "/api/v1/store/purchase/", {{"productid", "jewel_50"}}, "t1").value("status", ""), "NG_TOKEN");
  EXPECT_FALSE(purchase(players[0], "t1").empty());
  EXPECT_EQ(server->storePurchases(players[0].userId).size(), 1u);
}

// A write that failed is not an answer to keep: the retry of the same id is tried again.
TEST_F(RequestReplay, a_failed_write_is_tried_again_by_its_retry) {
  server->addPresentCode({{"code", "GIFT"}, {"itemtype", "0"}, {"itemid", "2"}, {"itemnum", "5"}});
  const auto run = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((pack.path() + "devserver.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  };
  run("CREATE TRIGGER refuse BEFORE INSERT ON code_grants BEGIN SELECT RAISE(ABORT, 'full'); END;");
  EXPECT_EQ(post(players[0], "/api/v1/present/code/", {{"presentcode", "GIFT"}}, "g1").value("status", ""), "NG_SERVER");
  run("DROP TRIGGER refuse;");
  EXPECT_EQ(post(players[0], "/api/v1/present/code/", {{"presentcode", "GIFT"}}, "g1").value("status", ""), "OK");
}
