#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server/DevServer.h"
#include "support/TempDir.h"

// The server hands out only what lies in the pack's served folders, whatever path is asked.
TEST(DevServerTrust, resource_paths_never_leave_the_served_folders) {
  TempDir pack;
  std::filesystem::create_directories(pack.path() + "keys");
  std::filesystem::create_directories(pack.path() + "resource");
  std::ofstream(pack.path() + "keys/server-private-key.pem") << "secret";
  std::ofstream(pack.path() + "resource/ok.png") << "png";
  devserver::Options options;
  options.packDir = pack.path();
  options.consumerKey = "k";
  devserver::DevServer server(options);
  ASSERT_GT(server.start(), 0);
  httplib::Client client("127.0.0.1", server.port());

  const char* refused[] = {"../keys/server-private-key.pem", "/etc/passwd", "music/../../keys/1/1.zip",
                           "resource/../../keys/server-private-key.pem", ""};
  for (const char* path : refused) {
    const auto answer = client.Post("/api/v1/resource/dl", nlohmann::json{{"os", "ios"}, {"zip", path}}.dump(),
                                    "application/json");
    ASSERT_TRUE(answer) << path;
    EXPECT_NE(nlohmann::json::parse(answer->body, nullptr, false).value("message", ""), "OK") << path;
  }
  const auto ok = client.Post("/api/v1/resource/dl", R"({"os":"ios","zip":"ok.png"})", "application/json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(nlohmann::json::parse(ok->body, nullptr, false).value("message", ""), "OK");
}
