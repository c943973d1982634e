/*
 * Picks what to show on entry from DataUser's tutorial phase, and moves that phase on as events
 * come in. onEnter lays an overlay or pushes a story, and eventFromView turns the replies into the
 * next step. Where a handler changes the phase, it does so before it leaves for another scene, so
 * the next entry finds its new station. Entering in a phase without a case shows nothing.
 */
#include "scenes/entry/TutorialScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/entry/NodeCommonTutorial.h"

namespace {
constexpr int kHomeSceneId = 0;
constexpr int kLiveSceneId = 20;
constexpr int kLiveResultSceneId = 30;
constexpr int kGachaTopSceneId = 50;
constexpr int kStoryPlayerId = 41;
constexpr int kMainStoryKind = 0;
constexpr int kFirstMainStory = 1;
constexpr int kStagesOpenedAtStart = 3;
constexpr int kFirstSongId = 0;
constexpr int kFirstSongDifficulty = 1;
constexpr const char* kFirstSongCue = "music0";
constexpr const char* kTitleBgm = "bgm_title";
constexpr int kOverlayZ = 999999999;

// Value 3 has no name here: onEndStory reaches it as kFirstStory + 1, and onEnter does nothing in
// it.
enum Phase { kOverlays = 1, kFirstStory = 2, kSecondStory = 4, kResultPhase = 5, kThirdStory = 6, kGachaPhase = 7 };
}  // namespace

engine::Scene* TutorialScene::createScene() { return createSceneWith<TutorialScene>(); }

void TutorialScene::onEnter() {
  Base::onEnter();
  DataUser* user = DataUser::getInstance();
  switch (user->tutorialPhase) {
    case kOverlays:
      // An overlay that is still up is kept, so entering again does not lay a second one over it.
      if (!tutorialOverlay) showOverlay();
      Manager::playBGM(kTitleBgm, true, true);
      break;
    case kFirstStory:
      // Step 0 marks the first entry in this phase. The step is set to 1 before the loop, so a
      // later entry plays the story without moving the progress three more stages.
      if (user->tutorialStep == 0) {
        user->tutorialStep = 1;
        for (int i = 0; i < kStagesOpenedAtStart; ++i) addStoryProgress();
      }
      playStory(1);
      break;
    case kSecondStory:
      if (user->tutorialStep == 0) user->tutorialStep = 1;
      playStory(2);
      break;
    case kThirdStory:
      // Unlike the two stories before, this one is not played again once its step has left 0.
      if (user->tutorialStep != 0) break;
      user->tutorialStep = 1;
      playStory(3);
      break;
    default:
      break;
  }
}

void TutorialScene::playStory(int stage) {
  if (hasPushedStory_) return;
  hasPushedStory_ = true;
  DataUser* user = DataUser::getInstance();
  user->storyKind = kMainStoryKind;
  user->mainStoryId = kFirstMainStory;
  user->mainStageId = stage;
  Manager::pushScene(kStoryPlayerId);
}

void TutorialScene::showOverlay() {
  // The member takes the result even when creation gives null; nothing is added then, and the next
  // onEnter in this phase tries again.
  tutorialOverlay = NodeCommonTutorial::createWithParent(this, {});
  if (tutorialOverlay) addChild(tutorialOverlay, kOverlayZ);
}

void TutorialScene::removeOverlay() {
  if (tutorialOverlay) tutorialOverlay->removeFromParent();
  tutorialOverlay = nullptr;
}

void TutorialScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onTutorialNext") {
    onTutorialNext();
  } else if (name == "onRequestResourceComplete") {
    Manager::gotoScene(kLiveSceneId);
  } else if (name == "onEndStory") {
    onEndStory();
  } else if (name == "endCheckServerInfo") {
    engine::log("TutorialScene endCheckServerInfo");
    Manager::tutorialGA("id_6");
    DataUser::getInstance()->tutorialPhase = kGachaPhase;
    Manager::gotoScene(kGachaTopSceneId);
  } else {
    Base::eventFromView(std::move(name), sender);
  }
}

void TutorialScene::onTutorialNext() {
  DataUser* user = DataUser::getInstance();
  // A press that arrives after the overlays are over is dropped, so it cannot start the live a
  // second time.
  if (user->tutorialPhase != kOverlays) return;
  removeOverlay();
  // From step 1, nine presses lead to step 10, each showing a new overlay; the tenth finds 10 < 10
  // false and goes on to the live.
  if (user->tutorialStep < kOverlaySteps) {
    ++user->tutorialStep;
    showOverlay();
    return;
  }
  Manager::tutorialGA("id_1");
  user->tutorialPhase = kFirstStory;
  user->tutorialStep = 0;
  startFirstLive();
}

void TutorialScene::startFirstLive() {
  DataUser* user = DataUser::getInstance();
  user->selectedMusicId = kFirstSongId;
  user->selectedDifficulty = kFirstSongDifficulty;
  user->selectedGuest = getDummyFriendData();
  const std::string localPath = Manager::getPathServerMusic(kFirstSongCue);
  // With the song already on the device the live starts at once. Otherwise the scene stays here
  // until onRequestResourceComplete opens the live.
  if (engine::FileUtils::getInstance().isFileExist(localPath)) {
    Manager::gotoScene(kLiveSceneId);
    return;
  }
  engine::log("localPath  %s", localPath.c_str());
  engine::log("ダウンロード開始する");
  DataServer::getInstance()->requestMusic(kFirstSongCue);
}

void TutorialScene::onEndStory() {
  DataUser* user = DataUser::getInstance();
  switch (user->tutorialPhase) {
    case kFirstStory:
      Manager::tutorialGA("id_2");
      user->tutorialPhase = kFirstStory + 1;
      Manager::gotoScene(kHomeSceneId);
      break;
    case kSecondStory:
      Manager::tutorialGA("id_4");
      user->tutorialPhase = kResultPhase;
      user->tutorialStep = 1;
      Manager::gotoScene(kLiveResultSceneId);
      break;
    case kThirdStory:
      Manager::pauseBGM();
      Manager::playBGM(kTitleBgm, true, true);
      // The phase stays at 6 here; only endCheckServerInfo moves it to 7 and opens the gacha top.
      getServerInfo();
      break;
    default:
      break;
  }
}
