/*
 * Starts servers inside the test process and checks what they hand out, to whom and up to what
 * size. Most tests get theirs from serveResource, which puts one file in a fresh pack. The test of
 * the development switches builds its own, because it needs to vary the control key. Requests go
 * over real HTTP to the port the server chose, and each pack is declared before its server so that
 * the folder is removed last.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/DevServer.h"
#include "support/TempDir.h"

namespace {

// A server on a pack whose resource folder holds the one file given.
std::unique_ptr<devserver::DevServer> serveResource(const TempDir& pack, const std::string& name,
                                                    const std::string& content) {
  std::filesystem::create_directories(pack.path() + "resource");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // server starts.
  std::ofstream(pack.path() + "resource/" + name) << content;
  devserver::Options options;
  options.packDir = pack.path();
  options.consumerKey = "k";
  auto server = std::make_unique<devserver::DevServer>(options);
  // A server that did not start becomes null, which the callers assert on before using it.
  return server->start() > 0 ? std::move(server) : nullptr;
}

}  // namespace

// The server hands out only what lies in the pack's served folders, whatever path is asked.
TEST(DevServerTrust, resource_paths_never_leave_the_served_folders) {
  TempDir pack;
  std::filesystem::create_directories(pack.path() + "keys");
  // A real file beside the resource folder, inside the pack. "../keys/server-private-key.pem"
  // therefore leads to something that exists, and its refusal cannot come from a missing file.
  std::ofstream(pack.path() + "keys/server-private-key.pem") << "secret";
  const auto server = serveResource(pack, "ok.png", "png");
  ASSERT_TRUE(server);
  httplib::Client client("127.0.0.1", server->port());

  const char* refused[] = {"../keys/server-private-key.pem", "/etc/passwd", "music/../../keys/1/1.zip",
                           "resource/../../keys/server-private-key.pem", ""};
  for (const char* path : refused) {
    const auto answer = client.Post("/api/v1/resource/dl", nlohmann::json{{"os", "ios"}, {"zip", path}}.dump(),
                                    "application/json");
    ASSERT_TRUE(answer) << path;
    EXPECT_NE(nlohmann::json::parse(answer->body, nullptr, false).value("message", ""), "OK") << path;
  }
  // The same kind of request with a plain name succeeds, which shows that the refusals above were
  // about the paths and not the form of the body.
  const auto ok = client.Post("/api/v1/resource/dl", R"({"os":"ios","zip":"ok.png"})", "application/json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(nlohmann::json::parse(ok->body, nullptr, false).value("message", ""), "OK");
}

// A one-time address serves its file once, and the file is read from the pack as it goes out.
TEST(DevServerTrust, a_one_time_address_serves_once_the_file_on_disk_then) {
  TempDir pack;
  const auto server = serveResource(pack, "a.png", "first");
  ASSERT_TRUE(server);
  httplib::Client client("127.0.0.1", server->port());
  const auto issued = client.Post("/api/v1/resource/dl", R"({"os":"ios","zip":"a.png"})", "application/json");
  ASSERT_TRUE(issued);
  const std::string address = nlohmann::json::parse(issued->body).value("uri", "");
  // The uri is a whole address, while the client already knows host and port, so only the part
  // from /files/ on is kept.
  const std::string path = address.substr(address.find("/files/"));

  // Replaced after the address was issued, and with another length: 5 bytes become 300000. A copy
  // or a size remembered from then would show in the body below.
  std::ofstream(pack.path() + "resource/a.png") << std::string(300000, 'n');
  const auto first = client.Get(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->body, std::string(300000, 'n'));
  // The file is still on disk, so this 404 can come only from the address being spent.
  const auto again = client.Get(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 404);
}

// The development switches exist only for a server started with a control key, and only for
// requests that carry it: to any other request they answer as paths that are not there.
TEST(DevServerTrust, the_development_switches_answer_only_the_control_key) {
  const std::string key = "a-control-key-of-some-length";
  const std::string code = R"({"code":"MINT","title":"t","message":"m","itemtype":"0","itemid":"2","itemnum":"999999"})";
  // No key, one of the right length with a wrong first character, one without its first character,
  // and the right one.
  const std::vector<std::string> sent = {"", "b" + key.substr(1), key.substr(1), key};
  // With an empty server key all four must get 404, even the one that equals the key used in the
  // second round.
  for (const std::string& serverKey : {std::string(), key}) {
    TempDir pack;
    devserver::Options options;
    options.packDir = pack.path();
    options.consumerKey = "k";
    options.controlKey = serverKey;
    devserver::DevServer server(options);
    ASSERT_GT(server.start(), 0);
    httplib::Client client("127.0.0.1", server.port());
    for (const std::string& given : sent) {
      SCOPED_TRACE("server key \"" + serverKey + "\", sent \"" + given + "\"");
      // The emptiness check matters: without it, a server without a key and a request without one
      // would compare equal, and 200 would be expected.
      const int expected = !serverKey.empty() && given == serverKey ? 200 : 404;
      httplib::Headers headers;
      // Without a key the header is left out altogether, not sent empty.
      if (!given.empty()) headers.emplace(devserver::DevServer::kControlKeyHeader, given);
      for (const char* path : {"/dev/public-key", "/dev/scores", "/dev/requests?path=/"}) {
        const auto answer = client.Get(path, headers);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, expected) << path;
      }
      // The first element spells out the pair type so that the second can be a bare braced list.
      for (const auto& [path, body] : {std::pair<const char*, std::string>{"/dev/present-code", code},
                                       {"/dev/fault", R"({"path":"/info/info_android.php","mode":"500"})"}}) {
        const auto answer = client.Post(path, headers, body, "application/json");
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, expected) << path;
      }
    }
  }
}

// A request body is held to a few MiB, well above the largest the game sends.
TEST(DevServerTrust, a_request_body_over_the_cap_is_refused_with_413) {
  TempDir pack;
  const auto server = serveResource(pack, "a.png", "png");
  ASSERT_TRUE(server);
  httplib::Client client("127.0.0.1", server->port());
  // One byte over the cap is refused and exactly the cap is let through, so the two posts pin the
  // limit from both sides.
  const auto over = client.Post("/api/v1/user/backup/", std::string(devserver::DevServer::kMaxRequestBytes + 1, ' '),
                                "application/json");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->status, 413);
  const auto within = client.Post("/api/v1/user/backup/", std::string(devserver::DevServer::kMaxRequestBytes, ' '),
                                  "application/json");
  ASSERT_TRUE(within);
  EXPECT_EQ(within->status, 200);
  // The posts carry no authorization. NG_TOKEN thus shows that the body at the cap passed the size
  // check and reached the check of the sender.
  EXPECT_EQ(nlohmann::json::parse(within->body, nullptr, false).value("status", ""), "NG_TOKEN");
}
