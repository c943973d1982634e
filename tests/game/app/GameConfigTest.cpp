/*
 * Checks how server addresses are parsed and how GameConfig takes its values from built-in
 * defaults, a JSON file or a local server override. The address test works on plain strings. The
 * Configuration tests write small files into a temporary directory, load them and read the result
 * through the shared GameConfig::get(), often comparing it with GameConfig::builtIn() to show what
 * stayed unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "core/Manager.h"
#include "support/TempDir.h"

namespace {

class Configuration : public ::testing::Test {
 protected:
  // The loaded configuration and the environment variable both outlive a test, so each is put back
  // here.
  ~Configuration() override {
    GameConfig::reset();
    unsetenv(GameConfig::kFileVariable);
  }
  // Returns the full path for passing straight to load(). The temporary stream closes at the end
  // of its statement, so the content is on disk by then. A folder within the name has to exist
  // already, because the stream creates none.
  std::string write(const std::string& name, const std::string& content) const {
    const std::string path = dir_.path() + name;
    std::ofstream(path) << content;
    return path;
  }
  const std::string& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace

TEST(ServerAddressTest, https_anywhere_and_plain_http_only_on_loopback) {
  // The origin is a normalised form: the scheme is matched in either case and written in lower
  // case, a single closing slash is dropped, and the host keeps its letters as given.
  const std::pair<const char*, const char*> accepted[] = {
      {"https://api.vivlune.example", "https://api.vivlune.example"},
      {"https://api.vivlune.example/", "https://api.vivlune.example"},
      {"HTTPS://Host.Test:8443", "https://Host.Test:8443"},
      {"http://127.0.0.1:39123", "http://127.0.0.1:39123"},
      {"http://localhost:8080/", "http://localhost:8080"},
      {"http://[::1]:9000", "http://[::1]:9000"},
      {"https://[2001:db8::1]", "https://[2001:db8::1]"},
  };
  for (const auto& [url, origin] : accepted) {
    const auto address = ServerAddress::parse(url);
    ASSERT_TRUE(address.has_value()) << url;
    EXPECT_EQ(address->origin(), origin);
  }
  // Some hosts only begin like a loopback name, and [::2] is not loopback, so plain http is
  // refused for them. Ports 0 and 70000 lie outside 1 to 65535. Paths, queries, user names, blanks
  // and line breaks are refused too.
  for (const char* url : {"http://api.vivlune.example", "http://127.0.0.1.evil.test", "http://localhost.evil.test",
                          "ftp://127.0.0.1", "https://", "https://host/path", "https://user@host", "https://host:0",
                          "https://host:70000", "https://ho st", "https://host\r\nX: y", "https://host?x", "api.test",
                          "http://[::2]", ""}) {
    EXPECT_FALSE(ServerAddress::parse(url).has_value()) << url;
  }
}

TEST_F(Configuration, the_shipped_file_holds_the_built_in_values) {
  // The file in the source tree and the built-in values have to be changed together, or this test
  // fails.
  ASSERT_TRUE(GameConfig::load(std::string(VL_SOURCE_DIR) + "/config/vivlune.json"));
  const GameConfig& config = GameConfig::get();
  const GameConfig builtIn = GameConfig::builtIn();
  for (const auto* server : {&config.apiPreProduction, &config.apiReview, &config.apiProduction, &config.staticContent,
                             &config.promotion, &config.developmentResources}) {
    EXPECT_TRUE(server->isSecure()) << server->origin();
  }
  EXPECT_EQ(config.apiProduction, builtIn.apiProduction);
  EXPECT_EQ(config.apiReview, builtIn.apiReview);
  EXPECT_EQ(config.apiPreProduction, builtIn.apiPreProduction);
  EXPECT_EQ(config.staticContent, builtIn.staticContent);
  EXPECT_EQ(config.promotion, builtIn.promotion);
  EXPECT_EQ(config.developmentResources, builtIn.developmentResources);
  EXPECT_EQ(config.apiConsumerKey, builtIn.apiConsumerKey);
  EXPECT_EQ(config.apiConsumerKey.size(), 32u);
  EXPECT_EQ(config.supportMail, builtIn.supportMail);
  EXPECT_EQ(config.storePackageId, builtIn.storePackageId);
  EXPECT_EQ(config.storeDetailsPage, builtIn.storeDetailsPage);
  EXPECT_EQ(config.storePage(), "https://play.google.com/store/apps/details?id=example.vivlune.game");
}

TEST_F(Configuration, a_file_replaces_only_the_values_it_names) {
  ASSERT_TRUE(GameConfig::load(write("partial.json", R"({"api": {"review": "https://review.test"},
                                                          "apiConsumerKey": "abcdefabcdefabcdefabcdefabcdef12"})")));
  EXPECT_EQ(GameConfig::get().apiReview.origin(), "https://review.test");
  EXPECT_EQ(GameConfig::get().apiConsumerKey, "abcdefabcdefabcdefabcdefabcdef12");
  // A value the file does not name keeps its built-in setting, even within the same "api" object.
  EXPECT_EQ(GameConfig::get().apiProduction, GameConfig::builtIn().apiProduction);
}

TEST_F(Configuration, a_refused_file_changes_nothing) {
  // Where an entry names a valid review address next to a broken value, a loader that applied
  // values one by one would leave that address behind. The check on apiReview in the loop catches
  // this, so a file counts as a whole or not at all.
  const char* files[] = {
      R"({"api": {"review": "https://review.test", "production": "http://api.vivlune.example"}})",
      R"({"api": {"review": "https://review.test"}, "staticContent": 7})",
      R"({"api": {"review": "https://review.test"}, "apiConsumerKey": "key\"\r\nX-Injected: 1"})",
      R"({"api": {"review": "https://review.test"}, "supportMail": "a@b?cc=evil@x"})",
      R"({"api": {"review": "https://review.test"}, "storeDetailsPage": "market://details?id="})",
      R"({"api": {"review": "https://review.test"}, "storeDetailsPage": "https://store.test/a b"})",
      R"({"api": ["https://review.test"]})",
      R"({"api": {"review": "https://review.test")",
      R"([1, 2])",
      "",
  };
  for (const char* content : files) {
    EXPECT_FALSE(GameConfig::load(write("bad.json", content))) << content;
    EXPECT_EQ(GameConfig::get().apiReview, GameConfig::builtIn().apiReview) << content;
  }
  EXPECT_FALSE(GameConfig::load(dir() + "missing.json"));
}

TEST_F(Configuration, the_local_server_override_points_every_api_and_content_host_at_it) {
  ASSERT_TRUE(GameConfig::overrideServer("http://127.0.0.1:40123"));
  const GameConfig& config = GameConfig::get();
  for (const auto* server : {&config.apiPreProduction, &config.apiReview, &config.apiProduction, &config.staticContent}) {
    EXPECT_EQ(server->origin(), "http://127.0.0.1:40123");
  }
  // Shows that the addresses Manager builds follow the override as well.
  EXPECT_EQ(Manager::getEnvStaticUrl("/news.html"), "http://127.0.0.1:40123/apps/zq_android/news.html");

  // Plain http to a host that is not loopback is refused, and the earlier override stays in force.
  EXPECT_FALSE(GameConfig::overrideServer("http://game.example:40123"));
  EXPECT_EQ(GameConfig::get().apiProduction.origin(), "http://127.0.0.1:40123");
}

TEST_F(Configuration, the_program_finds_its_file_by_variable_or_beside_it) {
  // The program file itself is never created; its path only tells where to look for
  // "config/vivlune.json".
  const std::string program = dir() + "vivlune";
  // Having no file at all counts as success and leaves the built-in values.
  EXPECT_TRUE(GameConfig::loadForProgram(program));
  EXPECT_EQ(GameConfig::get().apiReview, GameConfig::builtIn().apiReview);

  std::filesystem::create_directories(dir() + "config");
  write("config/vivlune.json", R"({"api": {"review": "https://beside.test"}})");
  EXPECT_TRUE(GameConfig::loadForProgram(program));
  EXPECT_EQ(GameConfig::get().apiReview.origin(), "https://beside.test");

  // The variable wins over the file beside the program, which still exists here. setenv copies its
  // text, so the temporary path may go away afterwards.
  setenv(GameConfig::kFileVariable, write("named.json", R"({"api": {"review": "https://named.test"}})").c_str(), 1);
  EXPECT_TRUE(GameConfig::loadForProgram(program));
  EXPECT_EQ(GameConfig::get().apiReview.origin(), "https://named.test");

  // A file named by the variable but missing is a failure; there is no falling back to the one
  // beside the program.
  setenv(GameConfig::kFileVariable, (dir() + "absent.json").c_str(), 1);
  EXPECT_FALSE(GameConfig::loadForProgram(program));
}
