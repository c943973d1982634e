/*
 * Carries a player from splash to title and through the terms, and sets up the server, folders and
 * player state these steps rest on. Tests call serveSamplePack first, then either walk in with
 * startToTitle and agreeToTerms or skip ahead with makeReturningPlayer. The user data, server link
 * and file paths are shared by the whole process, so the constructor sets their start values and
 * the destructor puts paths and configuration back.
 */
#include "EntryJourney.h"

#include <filesystem>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/entry/SplashScene.h"
#include "scenes/entry/TitleScene.h"
#include "support/LocalGameServer.h"
#include "support/Taps.h"

EntryJourney::EntryJourney() {
  // A new installation: no database yet.
  std::filesystem::remove(writable.path() + "vivluneDb");
  DataUser* user = DataUser::getInstance();
  user->isTutorialEnd = false;
  user->isResourceRemoved = false;
  user->sceneAfterMovie = 1;
  previousSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
}

EntryJourney::~EntryJourney() {
  // The link to the scene is cut before the server stops, so that a late answer has no scene to
  // call into.
  DataServer::getInstance()->setSceneLink(nullptr);
  if (server) server->stop();
  GameConfig::reset();
  engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths);
  // useDevice may have moved the writable path to a folder owned by the test, which is gone by
  // now.
  engine::FileUtils::getInstance().setWritablePath(writable.path());
}

void EntryJourney::serveSamplePack() {
  const std::string pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "no sample pack built";
  server = startLocalGameServer(pack, records.path() + "devserver.sqlite");
  ASSERT_TRUE(server);
  // This replaces the whole list of search paths; the destructor restores the one saved at
  // construction.
  engine::FileUtils::getInstance().setSearchPaths({pack + "/assets"});
}

bool EntryJourney::stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return stepUntilWithin(done, limit);
}

void EntryJourney::startToTitle() {
  engine::Director::getInstance()->reset();
  engine::Director::getInstance()->runWithScene(SplashScene::createScene());
  ASSERT_TRUE(reach<TitleScene>());
  settle();
}

void EntryJourney::agreeToTerms() {
  backend.tap(kAnywhere);
  settle();
  ASSERT_TRUE(running<TitleScene>()->isPopupOpen);
  ASSERT_NO_FATAL_FAILURE(expectAgreeButtonUsable(false));
  // This tap must do nothing, which the popup still being open afterwards shows.
  backend.tap(kAgreeButton);
  settle();
  ASSERT_TRUE(running<TitleScene>()->isPopupOpen) << "agree is closed until the terms were opened";
  backend.tap(kTermsButton);
  settle();
  ASSERT_NE(running<TitleScene>()->getChildByTag(overlay::kAgreementTag), nullptr);
  backend.tap(kTermsClose);
  settle();
  EXPECT_EQ(running<TitleScene>()->getChildByTag(overlay::kAgreementTag), nullptr);
  EXPECT_TRUE(fieldOf(running<TitleScene>()->popupParams, "isAgreed").asBool());
  ASSERT_NO_FATAL_FAILURE(expectAgreeButtonUsable(true));
  // Returns right after the tap without settling, so callers can watch for whichever comes next,
  // the tutorial or an alert.
  backend.tap(kAgreeButton);
}

void EntryJourney::expectAgreeButtonUsable(bool usable) {
  auto* agree =
      dynamic_cast<engine::MenuItemSprite*>(buttonShowing(Base::getRunningBase(), "image/tutorial/btn_agree.png"));
  ASSERT_NE(agree, nullptr);
  EXPECT_EQ(agree->isEnabled(), usable);
  // A player sees whether it can be tapped: half see-through until then.
  const int shown = agree->getNormalImage()->getDisplayedOpacity();
  if (usable) {
    EXPECT_EQ(shown, 255);
  } else {
    EXPECT_LT(shown, 255);
  }
}

bool EntryJourney::hasButton(const std::string& image) { return buttonShowing(Base::getRunningBase(), image) != nullptr; }

bool EntryJourney::waitForIdle() {
  return stepUntil([] {
    Base* screen = Base::getRunningBase();
    // No running screen counts as busy, so a change of scene is waited out too.
    return screen && !screen->getChildByTag(overlay::kLoadingTag);
  });
}

void EntryJourney::tapButton(const std::string& image) {
  ASSERT_TRUE(waitForIdle());
  settle();  // popups scale in and panels slide in first
  // Looked up only after settling, because the tap goes to the button's middle as it is at that
  // moment.
  engine::Node* button = buttonShowing(Base::getRunningBase(), image);
  ASSERT_NE(button, nullptr) << image;
  backend.tap(middleOf(button));
}

void EntryJourney::installDownloadedResources() {
  std::filesystem::copy(samplePackDir() + "/resource", resource(""),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // Master data read before the copy would otherwise still be served from the cache.
  DataMaster::getInstance()->clearCache();
}

void EntryJourney::makeReturningPlayer() {
  installDownloadedResources();
  DataUser* user = DataUser::getInstance();
  user->prepareDatabase(true);
  user->isTutorialEnd = true;
  AppData::setBool("isTutorialEnd", true);
  AppData::setInt("toShowPPupdateflag1", 1);
  // Seen on an earlier start; the splash records the zone the server check sends.
  user->toShowTitleMovie(1);
  Manager::setTimeZone();
  DataServer::getInstance()->getServerUserId();
  // The answers arrive while frames are stepped. The token is requested only once the user id is
  // stored.
  ASSERT_TRUE(stepUntil([] { return !fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString().empty(); }));
  DataServer::getInstance()->requestToken();
  ASSERT_TRUE(stepUntil([] { return !AppData::getString("accessToken").empty(); }));
  user->setUserStatus();
}

void EntryJourney::useDevice(const TempDir& folder) {
  // The order matters: the old scenes go first, then the path changes, and only then is the user
  // data initialised, so that it works on the new folder.
  engine::Director::getInstance()->reset();
  engine::FileUtils::getInstance().setWritablePath(folder.path());
  DataUser::getInstance()->initialize();
}

std::string EntryJourney::resource(const std::string& relative) const {
  // Built from the current writable path, so after useDevice the same name points into the new
  // device's folder.
  return engine::FileUtils::getInstance().getWritablePath() + "resource/" + relative;
}
