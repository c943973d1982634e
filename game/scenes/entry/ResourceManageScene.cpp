/*
 * Deletes the writable resource folder, has two server checks and a song request follow, and
 * returns to the title. onEnter starts the repair at once or asks first; both ways lead to
 * doRemove. From there the work runs on events: isResourceRemoved tells the first
 * endCheckServerInfo, which starts a second check, from the next one, which requests the first
 * song. onRequestResourceComplete then ends the repair.
 */
#include "scenes/entry/ResourceManageScene.h"

#include <sys/stat.h>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/DataServer.h"

namespace {
constexpr int kTitleSceneId = 1;
constexpr int kRecoverQuestionKind = 32;
constexpr int kLastTutorialShowId = 140;
constexpr const char* kPendingKey = "isNeedToCheckResourceManage";
constexpr const char* kForMigrationKey = "isNeedToCheckResourceManage4migration";
constexpr const char* kFirstSong = "music0";
}  // namespace

engine::Scene* ResourceManageScene::createScene() { return createSceneWith<ResourceManageScene>(); }

void ResourceManageScene::onEnter() {
  Base::onEnter();
  DataUser* user = DataUser::getInstance();
  // An interrupted repair, or a finished player whose tutorial version is 0, starts without the
  // question.
  if (AppData::getBool(kPendingKey) || (user->isTutorialEnd && Manager::getLocalDownloadedTutorialVersion() == 0)) {
    doRemove();
    return;
  }
  showPopup({{"type", kRecoverQuestionKind},
             {"title", ""},
             {"message", ""},
             {"negativeSelector", "onCancel"},
             {"positiveSelector", "onConfirm"},
             {"positiveBtnTitle", "はい"},
             {"negativeBtnTitle", ""}});
}

void ResourceManageScene::removeLocalResource() {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string path = files.getWritablePath() + "resource/";
  files.removeDirectory(path);
  struct stat info {};
  // Still there after the delete: nothing to make. Otherwise an empty folder takes its place.
  if (stat(path.c_str(), &info) == 0) return;
  const bool made = mkdir(path.c_str(), 0775) == 0;
  engine::log(made ? "%s success" : "%s failed", path.c_str());
}

void ResourceManageScene::doRemove() {
  AppData::setString(Manager::kCurrentBgmKey, "");
  Manager::playBGM("bgm_title", true, true);
  // Set before the folder goes, so that an interrupted repair resumes at the next start.
  AppData::setBool(kPendingKey, true);
  removeLocalResource();
  // Raised before getServerInfo, because onServerInfoChecked reads it to know the first answer
  // from the second.
  DataUser::getInstance()->isResourceRemoved = true;
  getServerInfo();
}

void ResourceManageScene::endRemove() {
  // Lowered at the very end: a repair that stops earlier leaves the key set, and onEnter starts it
  // over.
  AppData::setBool(kPendingKey, false);
  Manager::gotoScene(kTitleSceneId);
}

void ResourceManageScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onCancel") {
    Manager::gotoScene(kTitleSceneId);
  } else if (name == "onConfirm") {
    doRemove();
  } else if (name == "endCheckServerInfo") {
    onServerInfoChecked();
  } else if (name == "onRequestResourceComplete") {
    endRemove();
  } else {
    Base::eventFromView(std::move(name), sender);
  }
}

void ResourceManageScene::onServerInfoChecked() {
  DataUser* user = DataUser::getInstance();
  if (!user->isResourceRemoved) {
    DataServer::getInstance()->requestMusic(kFirstSong);
    return;
  }
  // The transfer mark is used up here, so a later repair without it leaves the tutorial state
  // alone.
  if (AppData::getBool(kForMigrationKey)) {
    AppData::setBool(kForMigrationKey, false);
    user->isTutorialEnd = true;
    user->tutorialPhase = -1;
    user->tutorialStep = -1;
    AppData::setBool("isTutorialEnd", true);
    // Lowered before the second check, whose answer must take the branch above to the first song.
    user->isResourceRemoved = false;
    checkServerInfo();
    treatAsFinishedPlayer();
    return;
  }
  user->isResourceRemoved = false;
  checkServerInfo();
}

// The incoming account plays on: no tutorial, no first-run reports, no one-off repairs.
void ResourceManageScene::treatAsFinishedPlayer() {
  AppData::setBool("isTutorialTrackSend", true);
  AppData::setBool("isInstallTrackSend", true);
  char showKey[32];
  // Gives IS_SHOW_TUTORIAL_140: 20 characters and the closing null, in a buffer of 32.
  std::snprintf(showKey, sizeof showKey, "IS_SHOW_TUTORIAL_%d", kLastTutorialShowId);
  AppData::setBool(showKey, true);
  AppData::setBool("isAdjustUserData1", true);
  AppData::setBool("SAVED_MIGRATE_USER_MUSIC_IS_END", true);
  AppData::setBool("isAdjustUserData7", true);
}
