#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/GameConfig.h"
#include "server/DevServer.h"
#include "support/LocalGameServer.h"
#include "support/LoopbackSocket.h"
#include "support/ServerPlayer.h"
#include "support/SlowClients.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kInfoPath = "/info/info_android.php";
constexpr const char* kBackupPath = "/api/v1/user/backup/";
constexpr size_t kIdleConnections = 2000;
constexpr size_t kTricklingConnections = 300;
// Far beyond any answer a free server gives, far below what a held-up one takes.
constexpr auto kAnswerWait = 20s;
// Well past the body cap, and far more than the server may hold for it.
constexpr size_t kHugeBodyBytes = 96u << 20;
constexpr size_t kMemoryHeadroomBytes = 64u << 20;
constexpr size_t kStreamChunk = 64 * 1024;

// The process's peak resident memory since the last reset, in bytes; the reset sets it to
// what is resident now.
size_t peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  }
  return 0;
}
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// kHugeBodyBytes in pieces of one made beforehand, so that sending holds no more memory than
// that piece: a chunk of kStreamChunk bytes, or as many raw bytes.
std::function<std::string_view()> hugeStream(bool chunked) {
  char line[32];
  std::snprintf(line, sizeof line, "%zx\r\n", kStreamChunk);
  const std::string piece = chunked ? line + std::string(kStreamChunk, 'x') + "\r\n" : std::string(kStreamChunk, 'x');
  return [piece, sent = size_t{0}]() mutable {
    if (sent >= kHugeBodyBytes) return std::string_view();
    sent += kStreamChunk;
    return std::string_view(piece);
  };
}

// kHugeBodyBytes of zeros deflated, made a piece at a time so that the test holds no more
// than the small result.
std::string deflatedZeros() {
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  std::vector<Bytef> zeros(kStreamChunk, 0);
  std::string out;
  std::vector<Bytef> piece(kStreamChunk);
  for (size_t fed = 0; fed <= kHugeBodyBytes; fed += kStreamChunk) {
    const bool last = fed == kHugeBodyBytes;
    stream.next_in = zeros.data();
    stream.avail_in = last ? 0 : static_cast<uInt>(zeros.size());
    do {
      stream.next_out = piece.data();
      stream.avail_out = static_cast<uInt>(piece.size());
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(reinterpret_cast<const char*>(piece.data()), piece.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

// A server on a pack of its own, its connections held to the limits given.
std::unique_ptr<devserver::DevServer> serveWithLimits(const TempDir& pack, const devserver::ConnectionLimits& limits) {
  devserver::Options options;
  options.packDir = pack.path();
  options.consumerKey = GameConfig::get().apiConsumerKey;
  options.connections = limits;
  auto server = std::make_unique<devserver::DevServer>(options);
  return server->start() > 0 ? std::move(server) : nullptr;
}

std::string infoRequest(const std::string& fields = {}) {
  return std::string("POST ") + kInfoPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n" + fields + "\r\n";
}

}  // namespace

// Connections that send their heads a byte at a time, and connections that send nothing,
// are many more than the server's workers; another player's server-information check is
// still answered while all of them are held open.
TEST(DevServerTransport, slow_and_silent_connections_hold_up_no_other_players_request) {
  const std::string pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "the sample pack was not built";
  TempDir records;
  const auto server = startLocalGameServer(pack, records.path() + "devserver.sqlite");
  ASSERT_TRUE(server);
  const SlowClients slow(server->port(), kIdleConnections, kTricklingConnections);
  ASSERT_TRUE(slow.allOpen());

  httplib::Client player("127.0.0.1", server->port());
  player.set_connection_timeout(kAnswerWait);
  player.set_read_timeout(kAnswerWait);
  const auto answer = player.Post(kInfoPath, "+0900", "text/plain");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_NE(answer->body.find("currenttime"), std::string::npos);
}

// A body past the cap is refused as it arrives, however it is framed and whoever sends it,
// and the server holds no more of it than the cap.
TEST(DevServerTransport, a_body_past_the_cap_is_refused_as_it_arrives_however_it_is_sent) {
  TempDir pack;
  const auto server = startLocalGameServer(pack.path());
  ASSERT_TRUE(server);
  const auto player = registerServerPlayer(*server, GameConfig::get().apiConsumerKey, "sender");
  ASSERT_TRUE(player);
  const std::string token = "AuthorizationOAuth: " + player->authorization(GameConfig::get().apiConsumerKey) + "\r\n";
  const std::string deflated = deflatedZeros();
  struct Case {
    const char* name;
    std::string headers;
    std::function<std::string_view()> body;
    int status;
  };
  const std::vector<Case> cases = {
      {"chunked", "Transfer-Encoding: chunked\r\n", hugeStream(true), 413},
      {"chunked with a token", token + "Transfer-Encoding: chunked\r\n", hugeStream(true), 413},
      {"deflated past the cap", token + "Content-Encoding: deflate\r\nContent-Length: " +
                                    std::to_string(deflated.size()) + "\r\n",
       [&deflated, sent = false]() mutable { return std::exchange(sent, true) ? std::string_view() : deflated; }, 415},
      {"chunked under another coding", token + "Transfer-Encoding: gzip, chunked\r\n", hugeStream(true), 501},
      // Without a length the request has no body: what follows is no request at all.
      {"unframed", token, hugeStream(false), 200},
  };
  resetPeakResident();
  const size_t start = peakResidentBytes();
  for (const Case& each : cases) {
    LoopbackSocket socket(server->port());
    ASSERT_TRUE(socket.send(std::string("POST ") + kBackupPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + each.headers + "\r\n"));
    socket.sendUntilAnswered(each.body, kAnswerWait);
    EXPECT_EQ(statusOf(socket.readAnswer(kAnswerWait)), each.status) << each.name;
  }
  EXPECT_LT(peakResidentBytes() - start, kMemoryHeadroomBytes);
}

// A head that keeps coming a byte at a time is cut off at its deadline, which no byte puts
// back.
TEST(DevServerTransport, a_head_sent_a_byte_at_a_time_is_cut_off_at_its_deadline) {
  TempDir pack;
  devserver::ConnectionLimits limits;
  limits.headDeadline = 500ms;
  const auto server = serveWithLimits(pack, limits);
  ASSERT_TRUE(server);
  SlowClients slow(server->port(), 0, 1, 100ms);
  EXPECT_TRUE(slow.trickling(0).closesWithin(kAnswerWait));
}

// With as many connections open as allowed, the one idle the longest makes room for a new
// player's request; one still sending its head is left alone.
TEST(DevServerTransport, the_longest_idle_connection_makes_room_when_the_server_is_full) {
  TempDir pack;
  devserver::ConnectionLimits limits;
  limits.maxConnections = 4;
  limits.idleTimeout = 10min;
  const auto server = serveWithLimits(pack, limits);
  ASSERT_TRUE(server);
  LoopbackSocket sending(server->port());
  ASSERT_TRUE(sending.send("POST /info/info_android.php HTTP/1.1\r\n"));
  std::vector<LoopbackSocket> idle;
  for (int i = 0; i < 3; ++i) idle.emplace_back(server->port());
  // Each player stays connected, idle since its answer, so the silent ones go first.
  std::vector<LoopbackSocket> players;
  for (LoopbackSocket& socket : idle) {
    LoopbackSocket& player = players.emplace_back(server->port());
    ASSERT_TRUE(player.send(infoRequest() + "+0900"));
    EXPECT_EQ(statusOf(player.readAnswer(kAnswerWait)), 200);
    EXPECT_TRUE(socket.closesWithin(kAnswerWait));
  }
  ASSERT_TRUE(sending.send("Host: 127.0.0.1\r\nContent-Length: 5\r\n\r\n+0900"));
  EXPECT_EQ(statusOf(sending.readAnswer(kAnswerWait)), 200);
}

// A client that waits for the go-ahead before its body gets it once, then the answer; requests
// sent back to back on one connection are answered in turn.
TEST(DevServerTransport, the_go_ahead_and_requests_back_to_back_are_answered_in_turn) {
  TempDir pack;
  const auto server = startLocalGameServer(pack.path());
  ASSERT_TRUE(server);
  LoopbackSocket client(server->port());
  ASSERT_TRUE(client.send(infoRequest("Expect: 100-continue\r\n")));
  EXPECT_EQ(statusOf(client.readAnswer(kAnswerWait)), 100);
  ASSERT_TRUE(client.send("+0900"));
  const std::string answer = client.readAnswer(kAnswerWait);
  EXPECT_EQ(statusOf(answer), 200);
  EXPECT_NE(answer.find("currenttime"), std::string::npos);

  ASSERT_TRUE(client.send(infoRequest() + "+0900" + infoRequest() + "+0900"));
  for (int i = 0; i < 2; ++i) EXPECT_NE(client.readAnswer(kAnswerWait).find("currenttime"), std::string::npos) << i;
}
