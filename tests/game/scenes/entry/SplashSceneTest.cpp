/*
 * Checks what happens between starting the game and its title: the first-run blocks that write the
 * default settings, and the splash scene that prepares the device and then hands over. The blocks
 * are run directly, with flags in AppData deciding which of them still have work, so the tests set
 * or read those flags to stand for a new, a finished or an older installation. Settings are read
 * from AppData and DataUser, and calls to the host from the record HostActivity keeps. The last
 * test runs the real scene frame by frame until the title replaces it.
 */
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/WebView.h"
#include "scenes/entry/SplashScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/first_run.h"
#include "support/ScreenFixture.h"

class Splash : public ScreenFixture {
 protected:
  // Picks the install reports out of everything sent to the host and keeps their order, which the
  // comparison with the expected list depends on.
  std::vector<std::string> installReports() const {
    std::vector<std::string> out;
    for (const HostCommand& command : HostActivity::getInstance().record()) {
      if (command.s1 == "install") out.push_back(command.name);
    }
    return out;
  }
};

TEST_F(Splash, a_fresh_installation_runs_every_block_once) {
  runFirstRunBlocks();
  for (const char* flag : {"isInitAppData", "isInitAppData2", "isInitAppData3", "isInitAppData4", "isInitAppData5",
                           "isInitAppData6", "isInitAppData7"}) {
    EXPECT_TRUE(AppData::getBool(flag)) << flag;
  }
  EXPECT_FLOAT_EQ(AppData::getFloat("userVolumeBgm"), 0.3f);
  EXPECT_FLOAT_EQ(DataUser::getInstance()->userVolumeVoice, 0.9f);
  EXPECT_FLOAT_EQ(AppData::getFloat("userVolumeGameSe"), 0.8f);
  EXPECT_EQ(AppData::getInt("storyMessageSpeed"), 1);
  EXPECT_EQ(AppData::getInt("GUEST_SORT_TYPE_INDEX"), 7);
  // Block 4 marks block 5 done: a new installation keeps its speeds as written.
  EXPECT_FLOAT_EQ(AppData::getFloat("userLiveNodeSpeedEasy"), 0.4f);
  EXPECT_FLOAT_EQ(DataUser::getInstance()->userLiveNodeSpeedMother, 0.8f);
  EXPECT_EQ(installReports(), (std::vector<std::string>{"onSimplePartytrack", "onAdbrixtrack"}));

  // A changed volume and an emptied record make a second run visible: a block that ran again would
  // put back 0.3 or report the installation anew.
  AppData::setFloat("userVolumeBgm", 0.1f);
  HostActivity::getInstance().reset();
  runFirstRunBlocks();
  EXPECT_FLOAT_EQ(AppData::getFloat("userVolumeBgm"), 0.1f);
  EXPECT_TRUE(installReports().empty());
}

TEST_F(Splash, an_installation_from_before_the_new_speeds_converts_them) {
  // Flag 5 is left unset, so the block that converts the speeds is still due, unlike on a new
  // installation.
  for (const char* flag : {"isInitAppData", "isInitAppData2", "isInitAppData3", "isInitAppData4"}) {
    AppData::setBool(flag, true);
  }
  AppData::setFloat("userLiveNodeSpeedEasy", 0.4f);
  AppData::setFloat("userLiveNodeSpeedMother", 0.8f);
  runFirstRunBlocks();
  // The conversion is not the same for each speed: 0.4 stays 0.4 here, while 0.8 becomes about
  // 0.6667. DataUser must follow too, since it holds its own copy.
  EXPECT_FLOAT_EQ(AppData::getFloat("userLiveNodeSpeedEasy"), 0.4f);
  EXPECT_NEAR(AppData::getFloat("userLiveNodeSpeedMother"), 0.6667f, 1e-4);
  EXPECT_NEAR(DataUser::getInstance()->userLiveNodeSpeedMother, 0.6667f, 1e-4);
}

TEST_F(Splash, the_picture_plays_then_the_title_follows) {
  engine::Director::getInstance()->runWithScene(SplashScene::createScene());
  backend.stepFrames(2);
  auto* splash = dynamic_cast<SplashScene*>(Base::getRunningBase());
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isRequestDone);
  EXPECT_TRUE(engine::FileUtils::getInstance().isDirectoryExist(writable.path() + "resource/"));
  EXPECT_GE(AppData::getInt("RANDOM_TITLE"), 0);
  EXPECT_LT(AppData::getInt("RANDOM_TITLE"), 10);
  // The news page loads out of sight, next to an empty text field.
  ASSERT_NE(splash->newsWebView, nullptr);
  EXPECT_EQ(splash->newsWebView->getURL(), Manager::getEnvStaticUrl("/news.html"));
  ASSERT_NE(splash->dummyEditBox, nullptr);
  EXPECT_TRUE(splash->dummyEditBox->getText().empty());
  // The two are kept out of sight by their place, not by being invisible, so the check is that
  // their boxes miss the 1136 by 640 screen.
  const engine::Rect screen{0, 0, 1136, 640};
  for (engine::Node* hidden : {static_cast<engine::Node*>(splash->newsWebView), static_cast<engine::Node*>(splash->dummyEditBox)}) {
    EXPECT_FALSE(screen.intersectsRect(hidden->getWorldBoundingBox()));
  }
  backend.stepFrames(60 * 3);
  EXPECT_FALSE(splash->isPictureDone);
  // From here the title has replaced the splash scene, so the splash pointer must not be used any
  // more.
  ASSERT_TRUE(backend.stepUntil([] { return dynamic_cast<TitleScene*>(Base::getRunningBase()) != nullptr; }, 30));
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 1);
}
