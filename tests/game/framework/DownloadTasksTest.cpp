// What a screen does once a single file it asked for is stored, the memorial photo check and
// the memorial-story update, against the local game server on the sample pack as built.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "core/Manager.h"
#include "engine/Sprite.h"
#include "framework/BaseNode.h"
#include "framework/OverlayTags.h"
#include "framework/ScreenLink.h"
#include "net/DataServer.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"

namespace fs = std::filesystem;

namespace {

// The names the screen reports under. The photo event goes to the memorial detail panel instead
// while that popup is open.
constexpr const char* kPhotoDownloaded = "photoImageDownloaded";
constexpr const char* kMemorialUpdated = "onCheckAndUpdateUserMemorialStoryStatusComplete";

// A panel that records what reaches it.
class RecordingPanel : public BaseNode {
 public:
  void eventFromView(std::string name, engine::Ref*) override { events.push_back(name); }
  std::vector<std::string> events;
};

// Runs a screen against a real local server with a temporary record file. Without a built sample
// pack the tests are skipped.
class DownloadTasks : public ScreenFixture {
 protected:
  void SetUp() override {
    const std::string samplePack = samplePackDir();
    if (samplePack.empty()) GTEST_SKIP() << "no sample pack built";
    // The server is up and the link is set before the screen starts, so requests have something to
    // answer them and results have a screen to reach.
    server = startLocalGameServer(samplePack, records.path() + "devserver.sqlite");
    ASSERT_TRUE(server);
    DataServer::getInstance()->setSceneLink(&ScreenLink::running());
    screen = runRecordingScreen();
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when no server was started.
    if (!server) return;
    // The condition is never met, so this steps frames for the full 100 ms and lets late results
    // arrive while the link and the server still exist.
    stepUntilWithin([] { return false; }, std::chrono::milliseconds(100));
    DataServer::getInstance()->setSceneLink(nullptr);
    server->stop();
    GameConfig::reset();
  }

  bool hasEvent(const std::string& name) const {
    return std::count(screen->events.begin(), screen->events.end(), name) > 0;
  }
  std::string largeFolder() const { return writable.path() + "resource/image/chara/large/"; }
  // The large picture's dimming layer: the untagged child at the popups' height.
  engine::Node* largePicture() const {
    // The loading indicator is left out by its tag, as it could otherwise be taken for the
    // picture. The first match is returned, or null when no picture is open.
    for (engine::Node* child : screen->getChildren()) {
      if (child->getLocalZOrder() == overlay::kPopupZ && child->getTag() != overlay::kLoadingTag) return child;
    }
    return nullptr;
  }

  // Declared before the server, so it is destroyed after it: the folder with the server's database
  // outlives the server.
  TempDir records;
  std::unique_ptr<devserver::DevServer> server;
  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(DownloadTasks, a_missing_or_empty_photo_is_fetched_then_announced_and_a_present_one_at_once) {
  // The folder must exist first, because opening an output stream does not create directories.
  fs::create_directories(largeFolder());
  std::ofstream(largeFolder() + "photo8_1.png");  // empty: counts as missing
  // The arguments 8 and 0 lead to photo8_1.png, so the second argument is one less than the number
  // in the file name.
  screen->checkPhotoImage(8, 0);
  // Task 3 is what turns the finished download into the photo event; the large picture uses task
  // 1.
  EXPECT_EQ(screen->afterDownloadTask, 3);
  ASSERT_TRUE(stepUntilWithin([&] { return hasEvent(kPhotoDownloaded); }, std::chrono::seconds(30)));
  EXPECT_GT(fs::file_size(largeFolder() + "photo8_1.png"), 0u);
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 1);

  // Present now: announced at once, to the memorial detail panel while its popup is open.
  auto* detail = engine::Layer::create();
  auto* panel = new RecordingPanel();
  panel->autorelease();
  // The layer and the panel inside it carry the same tag, so the panel is found by looking the tag
  // up twice.
  detail->addChild(panel, 0, overlay::kMemorialDetailTag);
  screen->addChild(detail, overlay::kPopupZ, overlay::kMemorialDetailTag);
  // Emptied so that the check below proves the second announcement went to the panel and not to
  // the screen as well.
  screen->events.clear();
  screen->checkPhotoImage(8, 0);
  EXPECT_EQ(panel->events, std::vector<std::string>{kPhotoDownloaded});
  EXPECT_TRUE(screen->events.empty());
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 1);
}

TEST_F(DownloadTasks, a_stored_large_picture_opens_and_closes_on_a_tap_once_it_has_faded_in) {
  // The saved id 1 and status 0 name the picture chara1_1, and task 1 opens it. Both are set
  // before the request, since they are read once the file has arrived.
  screen->popupParams = {{"saved_masterCharaId", 1}, {"saved_status", 0}};
  screen->afterDownloadTask = 1;
  DataServer::getInstance()->requestImage("chara1_1", "image/chara/large/");
  ASSERT_TRUE(stepUntilWithin([&] { return largePicture() != nullptr; }, std::chrono::seconds(30)));
  engine::Node* dim = largePicture();
  ASSERT_EQ(dim->getChildren().size(), 1u);
  engine::Node* content = dim->getChildren()[0];
  ASSERT_EQ(content->getChildren().size(), 1u);
  auto* picture = dynamic_cast<engine::Sprite*>(content->getChildren()[0]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getRotation(), -90);
  EXPECT_EQ(picture->getTexture()->getPath(), largeFolder() + "chara1_1.png");

  // A tap during the fade-in is ignored; the same tap after 25 settled frames closes the picture.
  backend.tap({568, 320});
  EXPECT_EQ(largePicture(), dim) << "still fading in";
  settle(25);
  backend.tap({568, 320});
  EXPECT_EQ(largePicture(), nullptr);
  EXPECT_EQ(screen->afterDownloadTask, 1) << "the task stays for a retried download";
}

TEST_F(DownloadTasks, the_memorial_update_runs_behind_the_loading_indicator_and_reports_to_its_screen) {
  screen->checkMemorialStoryStatus();
  // The indicator is there as soon as the call returns, before any frame or answer.
  EXPECT_NE(screen->getChildByTag(overlay::kLoadingTag), nullptr);
  ASSERT_TRUE(stepUntilWithin([&] { return hasEvent(kMemorialUpdated); }, std::chrono::seconds(10)));

  // A screen replaced before its update ends is never reached; the next one hears nothing.
  screen->checkMemorialStoryStatus();
  // The old screen is replaced while its update is still running, so its pointer is not used from
  // here on.
  RecordingScreen* next = runRecordingScreen();
  // That something does not happen can't be waited for, so frames run for a fixed 300 ms before
  // the count is read.
  stepUntilWithin([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(std::count(next->events.begin(), next->events.end(), kMemorialUpdated), 0);
}
