/*
 * Runs the server check and the resource download chain against a local game server, from the
 * information request to the point where the screen may go on. ChainScene receives the client's
 * callbacks, records them and passes them to a real ServerInfoCheck. A test lays packages in the
 * server's pack, sets the version it announces, calls getServerInfo(0) and pumps until an event,
 * an alert or a popup is recorded. Which of the three came, how many downloads were asked for and
 * which files arrived tell how the chain ended.
 */
#include "NetFixture.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Utf8.h"
#include "net/ServerInfoCheck.h"
#include "server/ZipBuilder.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// A screen whose Base runs the check and the chain.
class ChainScene : public RecordingScene {
 public:
  // Bases are constructed before members, so the RecordingScene part is complete when check
  // receives the scene.
  ChainScene() : check(*this) {}
  // Both calls are needed: the base keeps the recording the tests read, and check decides whether
  // to stop, download or finish.
  void checkServerInfo() override {
    RecordingScene::checkServerInfo();
    check.checkServerInfo();
  }
  void advanceResourceChain() override {
    RecordingScene::advanceResourceChain();
    check.advance();
  }
  // Public so that a test can set its flags before the first request goes out.
  ServerInfoCheck check;
};

// The pack path is joined without a separator, so it must end in a slash, and its packages
// directory must exist, because ofstream creates none. The stream is a temporary that closes at
// the end of the statement, so the zip is complete on disk before a request can ask for it.
// Writing a name again replaces the earlier zip, which the last test uses to mend package 2.
void writePackage(const std::string& pack, const std::string& name, devserver::ZipBuilder builder) {
  const auto bytes = builder.build();
  std::ofstream(pack + "packages/" + name + ".zip", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}


}  // namespace

class ResourceChainTest : public NetTest {
 protected:
  // The base SetUp must come first, since the lines after it use the client. The scene link then
  // moves from the fixture's own scene to chain; without that the check would never run.
  void SetUp() override {
    NetTest::SetUp();
    client->setSceneLink(&chain);
    client->setUserLink(nullptr);
    Manager::setTimeZone();
    // DataUser is a singleton and keeps its values from test to test, so the flags are set again
    // here; the tutorial tests turn isTutorialEnd off.
    DataUser::getInstance()->isTutorialEnd = true;
    DataUser::getInstance()->isResourceRemoved = false;
  }
  ChainScene chain;
};

TEST_F(ResourceChainTest, a_first_install_runs_from_nothing_to_the_newest_version) {
  const char* firstInstall[] = {"1_bg", "1_card160", "1_card640", "1_effect", "1_icon",
                                "1_stand", "1_movie", "1_sound", "1_ssbp"};
  // The content of each text file is its package's name, so reading 1_ssbp.txt back later proves
  // that the last package of the list was unpacked.
  for (const char* name : firstInstall) writePackage(pack.path(), name, devserver::ZipBuilder().add(std::string(name) + ".txt", name));
  // The nine packages above carry no version.json. This one brings version 1, and packages 2 and 3
  // each raise it by one until it meets the announced 3.
  writePackage(pack.path(), "1_pkg", devserver::ZipBuilder().add("version.json", "[{\"version\":1}]"));
  writePackage(pack.path(), "2", devserver::ZipBuilder().add("json/two.json", "[]").add("version.json", "[{\"version\":2}]"));
  writePackage(pack.path(), "3", devserver::ZipBuilder().add("json/three.json", "[]").add("version.json", "[{\"version\":3}]"));
  server->setResourceVersion(3);

  client->getServerInfo(0);
  // Alerts and popups end the wait too, so a failed chain is reported at once by the checks below
  // and not after the full 60 seconds.
  ASSERT_TRUE(pumpUntil([&] { return std::count(chain.events.begin(), chain.events.end(), "endCheckServerInfo") > 0 ||
                                     !chain.alerts.empty() || !chain.popups.empty(); },
                        std::chrono::seconds(60)));
  EXPECT_TRUE(chain.alerts.empty());
  EXPECT_TRUE(chain.popups.empty());
  // The whole list is compared, so a chain that finished twice would fail here as well.
  EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
  EXPECT_EQ(Manager::getLocalDownloadedResVersion(), 3);
  EXPECT_EQ(readAll(writable.path() + "resource/1_ssbp.txt"), "1_ssbp");
  EXPECT_TRUE(fs::exists(writable.path() + "resource/json/two.json"));
  EXPECT_TRUE(fs::exists(writable.path() + "resource/json/three.json"));
  // Nine first-install packages, 1_pkg, 2 and 3 make 12 downloads; a higher count would mean that
  // something was fetched twice.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 12);
  EXPECT_EQ(AppData::getInt("systemMode"), 1);
}

TEST_F(ResourceChainTest, an_unfinished_tutorial_fetches_the_tutorial_package_only) {
  DataUser::getInstance()->isTutorialEnd = false;
  DataUser::getInstance()->tutorialPhase = 0;
  writePackage(pack.path(), "tutorial_2", devserver::ZipBuilder().add("tutorial.json", "[{\"tutorial\":\"tutorial_2\"}]"));
  server->setResourceVersion(3);
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty() || !chain.alerts.empty(); }));
  EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
  // The 2 agrees with the package's own tutorial_2, not with the resource version 3 the server
  // announces.
  EXPECT_EQ(Manager::getLocalDownloadedTutorialVersion(), 2);
  // One download shows that the packages leading to version 3 are left alone while the tutorial is
  // unfinished.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 1);
}

TEST_F(ResourceChainTest, a_tutorial_package_without_tutorial_json_is_fetched_a_few_times_then_the_popup) {
  DataUser::getInstance()->isTutorialEnd = false;
  DataUser::getInstance()->tutorialPhase = 0;
  writePackage(pack.path(), "tutorial_2", devserver::ZipBuilder().add("tutorial.json", "[{\"tutorial\":\"tutorial_2\"}]"));
  // The zip on disk is good; the fault spoils it in the answer. With -1 it lasts until
  // clearFaults, so the repeated downloads fail alike.
  server->setFault("/api/v1/resource/dl", {"no_tutorial", -1});
  server->setResourceVersion(3);
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return !chain.alerts.empty() || !chain.events.empty(); }, std::chrono::seconds(60)));
  EXPECT_TRUE(chain.events.empty());
  ASSERT_EQ(chain.alerts.size(), 1u);
  EXPECT_EQ(chain.alerts[0].kind, SceneLink::kAlertTransport);
  // Three downloads without a usable file end in one alert, so the repeats stay hidden from the
  // player until the chain gives up.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 3);

  // The popup's retry asks again; a server that now sends the file ends the chain.
  server->clearFaults();
  chain.alerts[0].retry();
  // The first alert is still in the list, so the wait looks for a second one; testing for a
  // non-empty list would end it at once.
  ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty() || chain.alerts.size() > 1; }, std::chrono::seconds(60)));
  EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
  EXPECT_EQ(Manager::getLocalDownloadedTutorialVersion(), 2);
}

// No package is written here, so nothing can bring a version.json that lifts the local version to
// 2.
TEST_F(ResourceChainTest, a_chain_that_brings_no_version_stops_with_the_popup_instead_of_looping) {
  server->setResourceVersion(2);
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return !chain.alerts.empty() || !chain.events.empty(); }, std::chrono::seconds(60)));
  EXPECT_TRUE(chain.events.empty());
  ASSERT_EQ(chain.alerts.size(), 1u);
  // Ten is the first test's twelve less the two update packages: the first install is asked for
  // once and not started over.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 10);
}

TEST_F(ResourceChainTest, the_check_picks_the_environment_and_stops_for_clock_zone_maintenance_and_updates) {
  struct Case {
    const char* name;
    // Values laid over the baseline that the loop sets; currenttime is a shift in seconds from the
    // clock, not a time of its own.
    std::vector<std::pair<std::string, long long>> values;
    double savedOffsetShift;  // 0: none saved yet
    int systemMode;
    int popupType;  // -1: reaches "endCheckServerInfo"
    const char* title;
  };
  // The app counts as version 55: a server at 54 with now_review on gives the review mode 2, 55
  // gives the ordinary mode 1, and 56 demands an update. The clock rows sit on the limit, where
  // 3659 seconds pass and 3660 stop in either direction. For the zone, a shift of 3600 passes and
  // 3661 stops.
  const Case cases[] = {
      {"review app", {{"version_app_ver", 54}, {"now_review", 1}}, 0, 2, -1, ""},
      {"current app in review", {{"version_app_ver", 55}, {"now_review", 1}}, 0, 1, -1, ""},
      {"newer app", {{"version_app_ver", 56}}, 0, 1, 27, "アップデート"},
      {"clock 3659 s ahead", {{"currenttime", 3659}}, 0, 1, -1, ""},
      {"clock 3660 s ahead", {{"currenttime", 3660}}, 0, 1, 26, "エラー"},
      {"clock 3660 s behind", {{"currenttime", -3660}}, 0, 1, 26, "エラー"},
      {"maintenance", {{"status", 1}}, 0, 1, 26, "メンテナンス中"},
      {"review maintenance only", {{"status_review", 1}}, 0, 1, -1, ""},
      {"zone changed since the first check", {}, 3661, 1, 26, "エラー"},
      {"zone within tolerance", {}, 3600, 1, -1, ""},
  };
  // A standing clock makes the difference exactly what the row says; on a running one, a second
  // passing in between could carry 3659 over the limit.
  engine::Clock::fix(1767225600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chain.events.clear();
    chain.popups.clear();
    // The values stay on the server between rows, so whatever a row may change is put back first.
    // Otherwise the status 1 of the maintenance row would also stop the row after it.
    server->setInfoValue("version_app_ver", 55);
    server->setInfoValue("now_review", 0);
    server->setInfoValue("status", 0);
    server->setInfoValue("status_review", 0);
    server->setInfoValue("currenttime", 0);
    for (const auto& [name, value] : c.values) server->setInfoValue(name, value);
    Manager::setTimeZone();
    // The current offset must be known before it is shifted, hence setTimeZone first. With an
    // offset of 32400 and a shift of 3661, the saved value becomes 36061.
    AppData::setDouble("savedGmtOff", c.savedOffsetShift == 0 ? 0 : AppData::getDouble("gmtoff") + c.savedOffsetShift);
    // Version 0 leaves nothing to download, so a row that passes the check ends without packages.
    server->setResourceVersion(0);

    client->getServerInfo(0);
    ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty() || !chain.popups.empty(); }));
    // The first row leaves 2 behind, so the second row also proves that the mode is written back
    // to 1.
    EXPECT_EQ(AppData::getInt("systemMode"), c.systemMode);
    if (c.popupType < 0) {
      EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
      EXPECT_TRUE(chain.popups.empty());
    } else {
      ASSERT_EQ(chain.popups.size(), 1u);
      EXPECT_EQ(fieldOf(chain.popups[0], "type"), Variant(c.popupType));
      EXPECT_EQ(fieldOf(chain.popups[0], "title").asString(), c.title);
      EXPECT_TRUE(chain.events.empty());
    }
  }
  engine::Clock::release();
}

// An answer refused or of the wrong shape carries no server clock: it is the server's failure
// (the communication popup with its retry), never the player's clock.
TEST_F(ResourceChainTest, a_malformed_server_information_answer_is_a_communication_error_not_a_clock_error) {
  struct Case {
    const char* mode;
    const char* detail;
  };
  server->setResourceVersion(0);
  for (const Case& c : {Case{"ng_token", "NG_TOKEN"}, Case{"mistyped", "91101"}}) {
    SCOPED_TRACE(c.mode);
    chain.alerts.clear();
    chain.popups.clear();
    chain.events.clear();
    // The fault spoils one answer, so the retry below meets a sound one.
    fault("/info/info_android.php", c.mode);
    client->getServerInfo(0);
    ASSERT_TRUE(pumpUntil([&] { return !chain.alerts.empty() || !chain.popups.empty() || !chain.events.empty(); }));
    EXPECT_TRUE(chain.popups.empty()) << "no time-zone popup";
    ASSERT_EQ(chain.alerts.size(), 1u);
    EXPECT_EQ(chain.alerts[0].kind, SceneLink::kAlertStatus);
    EXPECT_EQ(chain.alerts[0].detail, c.detail);
    chain.alerts[0].retry();
    // Alerts are not part of this wait: the one already answered is still in the list and would
    // end it too early.
    ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty(); }));
    EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
  }
}

TEST_F(ResourceChainTest, a_huge_maintenance_text_reaches_the_popup_cut_to_what_it_can_show) {
  server->setInfoValue("status", 1);
  // 512u << 10 is 524288, far above the 2048 bytes the message may keep.
  server->setFault("/info/info_android.php", {"huge", 1, 0, 512u << 10});
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return !chain.popups.empty() || !chain.alerts.empty(); }));
  ASSERT_EQ(chain.popups.size(), 1u);
  EXPECT_EQ(fieldOf(chain.popups[0], "title").asString(), "メンテナンス中");
  const std::string message = fieldOf(chain.popups[0], "message").asString();
  // The lower bound shows that the text was shortened and not dropped.
  EXPECT_GT(message.size(), 1000u);
  EXPECT_LE(message.size(), 2048u);
  // A cut inside a multi-byte character would decode to U+FFFD. Characters of three bytes do not
  // divide 2048 evenly, so the cut has to fall back to a character boundary, such as 2046.
  EXPECT_EQ(engine::utf8ToUtf32(message).find(U'\uFFFD'), std::u32string::npos);
}

TEST_F(ResourceChainTest, a_screen_that_skips_resources_passes_the_check_while_behind_but_not_a_stop) {
  chain.check.isSkipResourceDownload = true;
  server->setResourceVersion(5);
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty() || !chain.alerts.empty(); }));
  EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
  // The local version is still behind 5, yet nothing is fetched: the flag skips the download and
  // does not pretend it was done.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 0);

  // Maintenance and a forced update are told before the skip applies.
  for (const auto& [name, title] : {std::pair<const char*, const char*>{"status", "メンテナンス中"},
                                    {"version_app_ver", "アップデート"}}) {
    SCOPED_TRACE(name);
    chain.events.clear();
    chain.popups.clear();
    server->setInfoValue("status", 0);
    server->setInfoValue("version_app_ver", 55);
    // One value at a time departs from the baseline: status becomes 1, or the app version becomes
    // 56, one above the app's 55.
    server->setInfoValue(name, std::string(name) == "status" ? 1 : 56);
    client->getServerInfo(0);
    ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty() || !chain.popups.empty(); }));
    EXPECT_TRUE(chain.events.empty());
    ASSERT_EQ(chain.popups.size(), 1u);
    EXPECT_EQ(fieldOf(chain.popups[0], "title").asString(), title);
  }
}

// The pack the build makes, served as the play command serves it: the chain brings every
// package and the server's public key, which then opens the registration and token answers.
TEST_F(ResourceChainTest, the_sample_pack_installs_from_nothing_and_its_key_opens_the_credentials) {
  const std::string samplePack = samplePackDir();
  if (samplePack.empty()) GTEST_SKIP() << "no sample pack built";
  server->stop();
  // The database goes into the test's own directory, so the built sample pack gains no file from
  // the run.
  server = startLocalGameServer(samplePack, pack.path() + "devserver.sqlite");
  ASSERT_TRUE(server);
  // Removed first, so that finding the key after the chain proves that a package brought it.
  fs::remove(writable.path() + "resource/server-public-key.pem");

  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty() || !chain.alerts.empty() || !chain.popups.empty(); },
                        std::chrono::seconds(120)));
  EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
  EXPECT_TRUE(chain.alerts.empty());
  const std::string packVersion = readAll(samplePack + "/resource/version.json");
  EXPECT_EQ(readAll(writable.path() + "resource/version.json"), packVersion);
  ASSERT_TRUE(fs::exists(writable.path() + "resource/server-public-key.pem"));

  // registerAndLogIn works with the fixture's scene and user, which SetUp had unlinked, so both
  // links go back before it is called.
  client->setSceneLink(&scene);
  client->setUserLink(&user);
  registerAndLogIn();
  EXPECT_FALSE(fieldOf(user.row, "USER_ID").asString().empty());
  EXPECT_FALSE(AppData::getString("accessToken").empty());
}

TEST_F(ResourceChainTest, an_update_package_without_its_version_stops_with_the_popup_instead_of_looping) {
  // Version 1 counts as installed, so the chain starts at the update packages and asks for none of
  // the first-install ones.
  std::ofstream(writable.path() + "resource/version.json") << "[{\"version\":1}]";
  writePackage(pack.path(), "2", devserver::ZipBuilder().add("json/two.json", "[]"));
  server->setResourceVersion(3);
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return !chain.alerts.empty() || !chain.events.empty(); }, std::chrono::seconds(60)));
  EXPECT_TRUE(chain.events.empty());
  ASSERT_EQ(chain.alerts.size(), 1u);
  // Package 2 arrived but left the version at 1, and the chain stops there: it neither repeats the
  // package nor goes on to 3.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 1);

  // A screen's later check starts afresh: the stopped chain leaves no mark on it.
  writePackage(pack.path(), "2", devserver::ZipBuilder().add("version.json", "[{\"version\":3}]"));
  // The new package 2 states version 3 itself, so this one download reaches the announced version
  // and no package 3 is needed.
  chain.alerts[0].retry();
  ASSERT_TRUE(pumpUntil([&] { return !chain.events.empty() || chain.alerts.size() > 1; }, std::chrono::seconds(60)));
  EXPECT_EQ(chain.events, std::vector<std::string>{"endCheckServerInfo"});
  EXPECT_EQ(Manager::getLocalDownloadedResVersion(), 3);
}
