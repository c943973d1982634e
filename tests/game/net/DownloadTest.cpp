/*
 * Drives the client's downloads against a local server and checks what lands in the resource
 * folder and what the recording scene is told. Apart from the debug downloads, a request first
 * asks for a one-time address and then fetches the file from it. A package is unpacked over
 * resource and advances the chain, while a single image is put in its folder and ends in a
 * completion event. Faults set on the server's paths break one of the two steps, and the tests
 * then look at requests, alerts and delays. Results are read after pumpUntil or a wait, since the
 * downloads finish while it pumps.
 */
#include <httplib.h>

#include <set>
#include <thread>

#include "NetFixture.h"
#include "engine/FileUtils.h"
#include "server/ZipBuilder.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, because ofstream creates none. An empty vector still leaves a
// file of zero bytes, which the empty-file test needs.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}



}  // namespace

class DownloadTest : public NetTest {
 protected:
  // NetTest::SetUp has to come first: the ofstream below creates no folders, so resource must
  // exist by then. The pack carries version 5 and the device version 4, so version.json tells
  // whether an unpack took place.
  void SetUp() override {
    NetTest::SetUp();
    writeBytes(pack.path() + "packages/1_bg.zip", devserver::ZipBuilder()
                                                       .add("image/", "")
                                                       .add("image/bg/bg_1.png", "png-bytes")
                                                       .add("version.json", "[{\"version\":5}]")
                                                       .build());
    resource = writable.path() + "resource/";
    std::ofstream(resource + "version.json") << "[{\"version\":4}]";
  }
  std::string resource;
};

TEST_F(DownloadTest, a_chain_package_is_unpacked_into_resource_and_advances_the_chain) {
  user.sceneId = 1;
  client->requestZip("1_bg", 36);
  ASSERT_TRUE(pumpUntil([&] { return scene.chainSteps == 1; }));
  EXPECT_EQ(readAll(resource + "image/bg/bg_1.png"), "png-bytes");
  EXPECT_EQ(readAll(resource + "version.json"), "[{\"version\":5}]");
  EXPECT_FALSE(fs::exists(resource + "tmp_1_bg.zip"));
  EXPECT_EQ(scene.downloading, std::vector<bool>{true});
  EXPECT_EQ(user.cacheClears, 1);
  EXPECT_EQ(client->getProgressValue(), 100);
  EXPECT_FALSE(hasEvent("onRequestResourceComplete"));
  EXPECT_TRUE(scene.alerts.empty());
}

// The development build's downloads take fixed addresses on the development host, with no
// one-time address asked of the game server.
TEST_F(DownloadTest, the_debug_downloads_fetch_fixed_addresses_of_the_development_host) {
  httplib::Server host;
  host.Get("/image/chara/large/card_7.png", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("picture-bytes", "image/png");
  });
  const std::vector<uint8_t> archive = devserver::ZipBuilder().add("image/debug.png", "debug-bytes").build();
  host.Get("/debug.zip", [&archive](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(archive.begin(), archive.end()), "application/zip");
  });
  // Bound before the thread starts, so that the port number can go into the config.
  // listen_after_bind then blocks until stop, hence the thread.
  const int port = host.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&host] { host.listen_after_bind(); });
  const std::string config = writable.path() + "development.json";
  // The temporary stream closes at the end of this statement, so load reads a complete file.
  std::ofstream(config) << R"({"developmentResources": "http://127.0.0.1:)" << port << R"("})";
  ASSERT_TRUE(GameConfig::load(config));

  client->debugRequestImage("card_7", "image/chara/large/");
  // Waiting for an alert as well ends the wait at once when the download fails; the empty-alerts
  // check further down then reports it.
  ASSERT_TRUE(pumpUntil([&] { return hasEvent("onRequestResourceComplete") || !scene.alerts.empty(); }));
  EXPECT_EQ(readAll(resource + "image/chara/large/card_7.png"), "picture-bytes");
  EXPECT_EQ(scene.downloading, std::vector<bool>{false});
  client->debugRequestZip();
  ASSERT_TRUE(pumpUntil([&] { return scene.chainSteps == 1 || !scene.alerts.empty(); }));
  EXPECT_EQ(readAll(resource + "image/debug.png"), "debug-bytes");
  EXPECT_EQ(user.cacheClears, 1);
  EXPECT_TRUE(scene.alerts.empty());
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 0);
  // stop makes listen_after_bind return; without it join would wait forever.
  host.stop();
  serving.join();
}

TEST_F(DownloadTest, a_hostile_archive_writes_nothing_outside_resource) {
  fault("/files/", "evil");
  AppData::setInt("systemMode", 1);  // the settings files exist before the listing
  const auto before = listTree(writable.path());
  client->requestZip("1_bg", 1);
  // Either ending is accepted, a finished chain or an alert; the test is about where files land.
  ASSERT_TRUE(pumpUntil([&] { return scene.chainSteps == 1 || !scene.alerts.empty(); }));
  EXPECT_EQ(readAll(resource + "good.txt"), "good");
  EXPECT_FALSE(fs::exists(writable.path() + "evil.txt"));
  EXPECT_FALSE(fs::exists("/tmp/vivlune-absolute-evil.txt"));
  EXPECT_FALSE(fs::exists(resource + "link"));
  auto after = listTree(writable.path());
  for (const auto& name : after) {
    if (!before.count(name)) {
      // rfind with position 0 is a starts-with test: a new name has to lie under resource/, while
      // names that were there before are passed over.
      EXPECT_EQ(name.rfind("resource/", 0), 0u) << name;
    }
  }
}

TEST_F(DownloadTest, a_truncated_archive_keeps_the_old_resources_and_shows_the_popup) {
  fault("/files/", "truncated");
  client->requestZip("1_bg", 5);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  EXPECT_GE(scene.closedQuietly, 1);
  EXPECT_EQ(readAll(resource + "version.json"), "[{\"version\":4}]");
  EXPECT_FALSE(fs::exists(resource + "image/bg/bg_1.png"));
  EXPECT_EQ(scene.chainSteps, 0);

  // Its retry asks for a new address and completes.
  scene.alerts[0].retry();
  ASSERT_TRUE(pumpUntil([&] { return scene.chainSteps == 1; }));
  EXPECT_EQ(readAll(resource + "version.json"), "[{\"version\":5}]");
}

TEST_F(DownloadTest, a_zip_bomb_or_a_redirect_off_loopback_leaves_the_resources_as_they_were) {
  for (const char* mode : {"bomb", "redirect"}) {
    SCOPED_TRACE(mode);
    // A fresh scene and cleared faults keep the first mode's alert and standing fault out of the
    // second pass.
    scene = RecordingScene();
    server->clearFaults();
    fault("/files/", mode, -1);
    client->requestZip("1_bg", 5);
    ASSERT_TRUE(pumpUntil([&] { return !scene.alerts.empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
    EXPECT_EQ(scene.chainSteps, 0);
    // Nothing unpacked and no temporary file left behind.
    EXPECT_EQ(listTree(resource), (std::set<std::string>{"server-public-key.pem", "version.json"}));
    EXPECT_EQ(readAll(resource + "version.json"), "[{\"version\":4}]");
  }
}

TEST_F(DownloadTest, failing_downloads_restart_five_times_then_take_five_new_addresses_then_the_popup) {
  fault("/files/", "500", -1);
  client->requestZip("1_bg", 5);
  // The long limit leaves room for the spaced tries that come before the alert.
  ASSERT_TRUE(pumpUntil([&] { return !scene.alerts.empty(); }, std::chrono::seconds(60)));
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 6);
  // Five restarts with the first address and five new addresses, each spaced.
  EXPECT_EQ(std::count_if(scene.delays.begin(), scene.delays.end(), [](float s) { return s > 0; }), 10);
  EXPECT_EQ(readAll(resource + "version.json"), "[{\"version\":4}]");
}

// A file the device cannot write is told as full storage at once, not fetched again and
// again, and the alert's retry fetches it once there is room.
TEST_F(DownloadTest, a_download_the_device_cannot_write_is_told_as_full_storage_and_retried) {
  // Writes to the archive's temporary file fail as on a full disk.
  fs::create_symlink("/dev/full", resource + "tmp_1_bg.zip.part");
  client->requestZip("1_bg", 5);
  ASSERT_TRUE(pumpUntil([&] { return !scene.storageFullRetries.empty() || !scene.alerts.empty(); }));
  EXPECT_TRUE(scene.alerts.empty());
  ASSERT_EQ(scene.storageFullRetries.size(), 1u);
  // One fetch: a failed write starts no restart, unlike a 500 answer.
  EXPECT_EQ(server->requestCount("/files/"), 1);
  // The test does not remove the link to the full device itself, so this retry can succeed just
  // because the client no longer writes through it.
  scene.storageFullRetries[0]();
  ASSERT_TRUE(pumpUntil([&] { return scene.chainSteps == 1; }));
  EXPECT_EQ(readAll(resource + "image/bg/bg_1.png"), "png-bytes");
}

TEST_F(DownloadTest, an_address_holding_plus_is_never_used) {
  fault("/api/v1/resource/dl", "plus", 1);
  client->requestZip("1_bg", 5);
  ASSERT_TRUE(pumpUntil([&] { return scene.chainSteps == 1; }));
  // The first answer's address is dropped and a second one is asked for; the fault covers a single
  // answer.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 2);
}

TEST_F(DownloadTest, unknown_resources_and_refused_answers_show_the_popup_without_downloading) {
  client->requestZip("no_such_package", 5);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  EXPECT_EQ(server->requestCount("/files/"), 0);
}

TEST_F(DownloadTest, a_single_image_lands_in_its_folder_and_reports_completion) {
  // Single files are served from resource/ of the pack, packages from packages/.
  writeBytes(pack.path() + "resource/image/chara/large/photo3_2.png", {'P', 'N', 'G'});
  client->requestImage("photo3_2", "image/chara/large/");
  ASSERT_TRUE(waitForEvent("onRequestResourceComplete"));
  EXPECT_EQ(readAll(resource + "image/chara/large/photo3_2.png"), "PNG");
  EXPECT_EQ(scene.afterDownloadTasks, 1);
  EXPECT_FALSE(fs::exists(resource + "tmp_photo3_2.png"));
}

TEST_F(DownloadTest, an_empty_single_file_is_fetched_again_a_bounded_number_of_times) {
  writeBytes(pack.path() + "resource/image/chara/large/empty.png", {});
  client->requestImage("empty", "image/chara/large/");
  ASSERT_TRUE(waitForAlert());
  EXPECT_FALSE(hasEvent("onRequestResourceComplete"));
  EXPECT_FALSE(fs::exists(resource + "image/chara/large/empty.png"));
  // Each new try takes a new address: the one used is spent.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 6);
  // As many fetches as addresses: an empty file is not fetched again from the same address,
  // whereas a 500 answer is first retried on the old one.
  EXPECT_EQ(server->requestCount("/files/"), 6);
}

TEST_F(DownloadTest, the_platform_name_follows_the_system_mode) {
  for (const auto& [mode, os] : std::vector<std::pair<int, std::string>>{{0, "ios"}, {1, "android"}, {2, "android"}}) {
    AppData::setInt("systemMode", mode);
    // Starts chainSteps at 0 again; with the old scene the wait below would end at once and the os
    // read could be the previous mode's.
    scene = RecordingScene();
    client->requestZip("1_bg", 5);
    ASSERT_TRUE(pumpUntil([&] { return scene.chainSteps == 1; }));
    EXPECT_EQ(server->lastOneTimeOs(), os);
  }
}
