/*
 * Runs a screen's server check, its download and its alerts against a game server on this machine.
 * The server client reports to ScreenLink, which passes each call on to whichever screen is
 * running, and a RecordingScreen keeps what arrives. Replies take real time, so tests step frames
 * until a condition holds or a limit runs out. The link must be set before the first request, and
 * it is taken off before the server stops.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/GameConfig.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Transition.h"
#include "framework/OverlayTags.h"
#include "framework/ScreenLink.h"
#include "net/DataServer.h"
#include "server/ZipBuilder.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"

namespace {

// (568, 150): the middle of the 1136 wide screen, 170 below its centre line.
constexpr engine::Vec2 kOkButton{568, 320 - 170};

// The screens against the local game server, through the link the server client is given.
class ServerLink : public ScreenFixture {
 protected:
  void SetUp() override {
    server = startLocalGameServer(pack.path());
    ASSERT_TRUE(server);
    trustLocalGameServer(*server, writable.path());
    DataServer::getInstance()->setSceneLink(&ScreenLink::running());
    Manager::setTimeZone();
    DataUser::getInstance()->isTutorialEnd = true;
    DataUser::getInstance()->isResourceRemoved = false;
    screen = runRecordingScreen();
  }

  void TearDown() override {
    // The condition never holds, so this steps for the full 100 milliseconds and lets late replies
    // arrive while the link and the server still exist.
    stepUntil([] { return false; }, std::chrono::milliseconds(100));
    DataServer::getInstance()->setSceneLink(nullptr);
    server->stop();
    GameConfig::reset();
  }

  bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return stepUntilWithin(done, limit);
  }

  bool hasEvent(const std::string& name) const {
    return std::find(screen->events.begin(), screen->events.end(), name) != screen->events.end();
  }

  // Declared before the server, so it is destroyed after it: the folder given to the server
  // outlasts it.
  TempDir pack;
  std::unique_ptr<devserver::DevServer> server;
  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(ServerLink, a_failed_request_shows_the_alert_whose_button_sends_it_again) {
  // The device and the server both have version 1, so the chain has nothing to download and ends
  // after the info request. The unnamed stream closes at the end of the statement, so the file is
  // complete before the request.
  std::ofstream(writable.path() + "resource/version.json") << R"([{"version":1}])";
  server->setResourceVersion(1);
  server->setFault("/info/info_android.php", {"drop", 1, 0});
  screen->getServerInfo();
  ASSERT_TRUE(stepUntil([&] { return screen->isAlertOpen; }));
  EXPECT_EQ(screen->getChildByTag(overlay::kLoadingTag), nullptr) << "the indicator is closed before the alert";
  settle();
  backend.tap(kOkButton);
  ASSERT_TRUE(stepUntil([&] { return hasEvent("endCheckServerInfo"); }));
  EXPECT_FALSE(screen->isAlertOpen);
  EXPECT_EQ(screen->getChildByTag(overlay::kLoadingTag), nullptr);
  // The dropped request and its repeat.
  EXPECT_EQ(server->requestCount("/info/info_android.php"), 2);
}

TEST_F(ServerLink, the_chain_downloads_the_missing_version_on_the_running_screen) {
  std::ofstream(writable.path() + "resource/version.json") << R"([{"version":1}])";
  // The package carries its own version.json, which replaces the device's once unpacked; that is
  // how the local version goes from 1 to 2.
  const auto bytes = devserver::ZipBuilder().add("version.json", R"([{"version":2}])").build();
  std::ofstream(pack.path() + "packages/2.zip", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  server->setResourceVersion(2);
  bool downloadShown = false;
  screen->getServerInfo();
  ASSERT_TRUE(stepUntil([&] {
    // Remembered once seen, because the label need not be there any more when the chain ends. An
    // alert or popup also ends the wait, so a failed download shows at once and not after thirty
    // seconds.
    downloadShown = downloadShown || screen->loadingLabel != nullptr;
    return hasEvent("endCheckServerInfo") || screen->isAlertOpen || screen->isPopupOpen;
  }));
  EXPECT_TRUE(downloadShown);
  EXPECT_EQ(screen->events, std::vector<std::string>{"endCheckServerInfo"});
  EXPECT_EQ(screen->resourcePackageIndex, 1);
  EXPECT_EQ(Manager::getLocalDownloadedResVersion(), 2);
  EXPECT_EQ(screen->getChildByTag(overlay::kLoadingTag), nullptr);
}

TEST_F(ServerLink, completions_during_a_transition_reach_the_incoming_screen) {
  engine::Scene* next = RecordingScreen::createScene();
  auto* incoming = dynamic_cast<RecordingScreen*>(Base::baseOf(next));
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, next));
  backend.stepFrames(2);
  ScreenLink::running().eventFromView("onGetServerUserIdComplete");
  ScreenLink::running().showLoading();
  EXPECT_EQ(incoming->events, std::vector<std::string>{"onGetServerUserIdComplete"});
  EXPECT_NE(incoming->getChildByTag(overlay::kLoadingTag), nullptr);
  int ran = 0;
  ScreenLink::running().runLater(0.1f, [&ran] { ++ran; });
  // At sixty frames a second, three frames are 0.05 seconds and eight are 0.13, on either side of
  // the 0.1 asked for.
  backend.stepFrames(3);
  EXPECT_EQ(ran, 0);
  backend.stepFrames(5);
  EXPECT_EQ(ran, 1);
}

TEST_F(ServerLink, with_no_running_screen_the_link_does_nothing) {
  // After this the fixture's screen pointer must not be used. The test passes if none of the three
  // calls fails for want of a screen.
  engine::Director::getInstance()->reset();
  ScreenLink::running().eventFromView("onAnything");
  ScreenLink::running().showAlertPopup(28, "", [] {});
  ScreenLink::running().checkServerInfo();
  SUCCEED();
}
