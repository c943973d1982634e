// The local game server under load: 50 games at once, each on a kept-alive loopback
// connection of its own, sending the server-information check or a score post back to back,
// beside a bare cpp-httplib server in the same iterations (same workers, same socket options,
// an answer of the same length) as the floor; and another player's requests while one player
// sends the longest friend search allowed, beside the same requests with nothing else running;
// and another player's check while thousands of connections sit idle or send a byte a second.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "LoadClient.h"
#include "core/GameConfig.h"
#include "server/DevServer.h"
#include "server/ServingSettings.h"
#include "support/LocalGameServer.h"
#include "support/ServerPlayer.h"
#include "support/SlowClients.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kClients = 50;
constexpr size_t kRequestsPerClient = 400;
constexpr auto kRoundLimit = 20s;
constexpr const char* kInfoPath = "/info/info_android.php";
constexpr const char* kScorePath = "/api/v1/score/send/";
constexpr const char* kSummaryPath = "/api/v1/friend/summary/";
constexpr const char* kSearchPath = "/api/v1/friend/msearch/";
constexpr const char* kOk = "\"status\":\"OK\"";
// What each searched player's last party post carries beyond its members, so that each
// entry of the search is as heavy to read as a stored post may be.
constexpr size_t kPartyNoteBytes = 200 * 1024;
constexpr size_t kBesideRequests = 200;
constexpr size_t kIdleClients = 2000;
constexpr size_t kTricklingClients = 300;
constexpr size_t kSlowBesideRequests = 10;
constexpr auto kSlowAnswerLimit = 5s;

std::string scoreBody() {
  return nlohmann::json{{"eventid", "0"}, {"musicid", "1"}, {"difficulty", "2"}, {"score", "123456"}}.dump();
}

// The local game server with a player per client, and the bare server beside it.
class Servers {
 public:
  static Servers& get() {
    static Servers servers;
    return servers;
  }

  int gamePort() const { return game_->port(); }
  int barePort() const { return barePort_; }
  const std::string& consumerKey() const { return GameConfig::get().apiConsumerKey; }
  const std::vector<ServerPlayer>& players() const { return players_; }
  std::string authorized(const std::string& path, const std::string& body, const ServerPlayer& player) const {
    return load::postRequest(path, body, {"AuthorizationOAuth: " + player.authorization(consumerKey())});
  }

 private:
  Servers() : game_(startLocalGameServer(pack_.path(), pack_.path() + "devserver.sqlite")) {
    for (size_t i = 0; i < kClients + 2; ++i) {
      if (auto player = registerServerPlayer(*game_, consumerKey(), "bench" + std::to_string(i))) {
        players_.push_back(*player);
      }
    }
    load::Connection connection(game_->port(), 5s);
    for (const ServerPlayer& player : players_)
      connection.roundTrip(authorized("/api/v1/user/party/", partyPostWithNote(kPartyNoteBytes), player));
    const auto info = connection.roundTrip(load::postRequest(kInfoPath, "+0900"));
    // The floor answers as many bytes as the real check.
    const std::string infoAnswer = info ? info->body : std::string();
    bare_.set_keep_alive_timeout(1);
    serving_.applyTo(bare_);
    bare_.Post(kInfoPath, [infoAnswer](const httplib::Request&, httplib::Response& response) {
      response.set_content(infoAnswer, "application/json");
    });
    bare_.Post(kScorePath, [](const httplib::Request&, httplib::Response& response) {
      response.set_content("{\"status\":\"OK\"}", "application/json");
    });
    barePort_ = bare_.bind_to_any_port("127.0.0.1");
    serving_.afterBind();
    bareThread_ = std::thread([this] { bare_.listen_after_bind(); });
    while (!bare_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Servers() {
    bare_.stop();
    bareThread_.join();
  }

  TempDir pack_;
  std::unique_ptr<devserver::DevServer> game_;
  std::vector<ServerPlayer> players_;
  httplib::Server bare_;
  devserver::ServingSettings serving_;
  std::thread bareThread_;
  int barePort_ = 0;
};

struct Totals {
  load::LoadResult all;

  void add(load::LoadResult round) {
    all.answered += round.answered;
    all.failed += round.failed;
    all.seconds += round.seconds;
    all.latenciesMs.insert(all.latenciesMs.end(), round.latenciesMs.begin(), round.latenciesMs.end());
  }
  void report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "per_s"] = all.seconds > 0 ? static_cast<double>(all.answered) / all.seconds : 0;
    state.counters[prefix + "p50_ms"] = load::quantile(all.latenciesMs, 0.5);
    state.counters[prefix + "p99_ms"] = load::quantile(all.latenciesMs, 0.99);
    state.counters[prefix + "max_ms"] = load::quantile(all.latenciesMs, 1.0);
    state.counters[prefix + "failed"] = static_cast<double>(all.failed);
  }
};

// One round on the bare server, then one on the game's, per iteration.
void compareWithFloor(benchmark::State& state, const std::vector<std::string>& bareRequests,
                      const std::vector<std::string>& gameRequests, const std::string& expected) {
  const Servers& servers = Servers::get();
  Totals bare, game;
  for (auto _ : state) {
    bare.add(load::runLoad(servers.barePort(), bareRequests, kClients, kRequestsPerClient, kRoundLimit, expected));
    auto round = load::runLoad(servers.gamePort(), gameRequests, kClients, kRequestsPerClient, kRoundLimit, expected);
    state.SetIterationTime(round.seconds);
    game.add(std::move(round));
  }
  game.report(state, "");
  bare.report(state, "floor_");
  state.counters["x_floor_rate"] = game.all.seconds > 0 && bare.all.answered > 0
                                       ? (static_cast<double>(game.all.answered) / game.all.seconds) /
                                             (static_cast<double>(bare.all.answered) / bare.all.seconds)
                                       : 0;
}

void BM_ServerInformation(benchmark::State& state) {
  const std::vector<std::string> requests{load::postRequest(kInfoPath, "+0900")};
  compareWithFloor(state, requests, requests, "currenttime");
}
BENCHMARK(BM_ServerInformation)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScorePost(benchmark::State& state) {
  const Servers& servers = Servers::get();
  std::vector<std::string> requests;
  for (size_t i = 0; i < kClients && i < servers.players().size(); ++i) {
    requests.push_back(servers.authorized(kScorePath, scoreBody(), servers.players()[i]));
  }
  compareWithFloor(state, {load::postRequest(kScorePath, scoreBody())}, requests, kOk);
}
BENCHMARK(BM_ScorePost)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Another player's friend summaries while one player searches for every one of the friends
// the server allows, each with a heavy stored party post, again and again (range 1), or
// with nothing else running (range 0); the search's own time beside.
void BM_AnswerBesideLongestRequest(benchmark::State& state) {
  const Servers& servers = Servers::get();
  const auto& players = servers.players();
  // The first player searches for the others; the last asks for its summaries.
  const ServerPlayer& other = players.back();
  nlohmann::json wanted = nlohmann::json::array();
  for (size_t i = 1; i < players.size() && wanted.size() < devserver::DevServer::kFriendLimit; ++i) {
    wanted.push_back({{"searchuserid", players[i].userId}});
  }
  const std::string search =
      servers.authorized(kSearchPath, nlohmann::json{{"searchusers", wanted}}.dump(), players.front());
  const std::string summary = servers.authorized(kSummaryPath, "{}", other);
  const bool beside = state.range(0) == 1;
  Totals answers;
  std::vector<double> searchMs;
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::jthread searcher;
    if (beside) {
      searcher = std::jthread([&] {
        load::Connection connection(servers.gamePort(), 20s);
        while (!done) {
          const auto before = std::chrono::steady_clock::now();
          connection.roundTrip(search);
          searchMs.push_back(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        }
      });
      std::this_thread::sleep_for(50ms);
    }
    auto round = load::runLoad(servers.gamePort(), {summary}, 1, kBesideRequests, kRoundLimit, kOk);
    state.SetIterationTime(round.seconds);
    answers.add(std::move(round));
    done = true;
  }
  answers.report(state, "");
  if (beside) state.counters["search_p50_ms"] = load::quantile(searchMs, 0.5);
}
BENCHMARK(BM_AnswerBesideLongestRequest)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Another player's server-information check, each on a connection of its own, while 2,000
// connections sit open sending nothing and 300 send a request head a byte a second: on the
// game server (range 0) and on the bare server, whose library gives every open connection a
// worker (range 1; a check it leaves unanswered for kSlowAnswerLimit counts as failed).
void BM_AnswerBesideSlowClients(benchmark::State& state) {
  const Servers& servers = Servers::get();
  const int port = state.range(0) == 0 ? servers.gamePort() : servers.barePort();
  const SlowClients slow(port, kIdleClients, kTricklingClients);
  const std::string check = load::postRequest(kInfoPath, "+0900");
  Totals answers;
  for (auto _ : state) {
    const auto before = std::chrono::steady_clock::now();
    load::Connection player(port, kSlowAnswerLimit);
    const auto answer = player.roundTrip(check);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    state.SetIterationTime(ms / 1000);
    answers.all.latenciesMs.push_back(ms);
    answers.all.seconds += ms / 1000;
    ++(answer && answer->body.find("currenttime") != std::string::npos ? answers.all.answered : answers.all.failed);
  }
  answers.report(state, "");
  state.counters["all_open"] = slow.allOpen();
}
BENCHMARK(BM_AnswerBesideSlowClients)->Arg(0)->Arg(1)->Iterations(kSlowBesideRequests)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
