#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "core/GameConfig.h"
#include "support/LocalGameServer.h"
#include "support/ServerPlayer.h"
#include "support/TempDir.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kSearchPath = "/api/v1/friend/msearch/";
constexpr const char* kSummaryPath = "/api/v1/friend/summary/";
// Each searched player's stored party post is this heavy to read.
constexpr size_t kPartyNoteBytes = 200 * 1024;
constexpr int kOtherRequests = 20;
constexpr auto kLimit = 120s;

double millisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

httplib::Headers authorised(const ServerPlayer& player) {
  return {{"AuthorizationOAuth", player.authorization(GameConfig::get().apiConsumerKey)}};
}

}  // namespace

// One player searches for as many players as a friend list holds, each with a heavy stored
// post, again and again; another player's requests are answered in between, each well
// before a search would have let go of a lock held for its whole work.
TEST(DevServerSharing, another_players_requests_are_answered_while_the_longest_search_runs) {
  const std::string pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "the sample pack was not built";
  TempDir records;
  const auto server = startLocalGameServer(pack, records.path() + "devserver.sqlite");
  ASSERT_TRUE(server);
  std::vector<ServerPlayer> players;
  for (int i = 0; i < devserver::DevServer::kFriendLimit + 2; ++i) {
    auto player = registerServerPlayer(*server, GameConfig::get().apiConsumerKey, "p" + std::to_string(i));
    ASSERT_TRUE(player);
    players.push_back(*player);
  }
  // Both send their requests at once, as the game's client does, not held back by Nagle's algorithm.
  httplib::Client searcherClient("127.0.0.1", server->port());
  searcherClient.set_tcp_nodelay(true);
  nlohmann::json wanted = nlohmann::json::array();
  for (size_t i = 1; i + 1 < players.size(); ++i) {
    ASSERT_TRUE(searcherClient.Post("/api/v1/user/party/", authorised(players[i]), partyPostWithNote(kPartyNoteBytes),
                                    "application/json"));
    wanted.push_back({{"searchuserid", players[i].userId}});
  }
  const std::string search = nlohmann::json{{"searchusers", wanted}}.dump();

  std::atomic<bool> done{false};
  std::vector<double> searchMs;
  std::jthread searcher([&] {
    searcherClient.set_read_timeout(kLimit);
    while (!done) {
      const auto start = SteadyClock::now();
      const auto answer = searcherClient.Post(kSearchPath, authorised(players.front()), search, "application/json");
      if (!answer || answer->status != 200) break;
      searchMs.push_back(millisecondsSince(start));
    }
  });
  const auto deadline = SteadyClock::now() + kLimit;
  while (server->requestCount(kSearchPath) == 0 && SteadyClock::now() < deadline) std::this_thread::sleep_for(1ms);

  httplib::Client other("127.0.0.1", server->port());
  other.set_tcp_nodelay(true);
  std::vector<double> otherMs;
  for (int i = 0; i < kOtherRequests && SteadyClock::now() < deadline; ++i) {
    const auto start = SteadyClock::now();
    const auto answer = other.Post(kSummaryPath, authorised(players.back()), "{}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(nlohmann::json::parse(answer->body, nullptr, false).value("status", ""), "OK");
    otherMs.push_back(millisecondsSince(start));
  }
  while (searchMs.empty() && SteadyClock::now() < deadline) std::this_thread::sleep_for(1ms);
  done = true;
  searcher.join();

  ASSERT_EQ(otherMs.size(), static_cast<size_t>(kOtherRequests));
  ASSERT_FALSE(searchMs.empty());
  const double slowestOther = *std::max_element(otherMs.begin(), otherMs.end());
  const double quickestSearch = *std::min_element(searchMs.begin(), searchMs.end());
  EXPECT_LT(slowestOther, quickestSearch / 3) << "searches took " << quickestSearch << " ms at least";
}
