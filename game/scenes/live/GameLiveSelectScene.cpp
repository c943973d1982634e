/*
 * Leads the player from song to guest to unit and on to the live, driven by event names sent to
 * eventFromView. The server check comes first; its completion event builds the song panel and
 * enables the song sample. Going forward hides the current panel and adds the next, while going
 * back removes the later panel and shows the earlier one again. Alongside this, a frame counter
 * delays the sample, and events restart or stop it.
 */
#include "scenes/live/GameLiveSelectScene.h"

#include <string>
#include <vector>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/live/select/NodeGameLiveGuestSelect.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/live/select/NodeGameLiveUnitSelect.h"
#include "widgets/NodeCommonMovieAnim.h"

namespace {
constexpr int kLiveSceneId = 20;
constexpr int kLiveSelectSceneId = 10;
constexpr int kLessonTopSceneId = 60;
// The song entry that leads to the shooting mini-game instead of a live.
constexpr int kShootingSceneId = 40001;
constexpr int kPvpLive = 3;
constexpr int kStaminaItems = 2;
}  // namespace

engine::Scene* GameLiveSelectScene::createScene() { return createSceneWith<GameLiveSelectScene>(); }

GameLiveSelectScene::GameLiveSelectScene() { engine::Director::getInstance()->purgeCachedData(); }

// Leaving PvP mode here keeps a live chosen on this screen from starting with the PvP type left
// over from before.
void GameLiveSelectScene::initValues() {
  sample = {};
  sampleCountdown = 0;
  isSampleEnabled = false;
  DataUser* user = DataUser::getInstance();
  user->isCheckPlay = false;
  if (user->liveType == kPvpLive) user->liveType = 0;
}

// Nothing is built before the server check has passed and the resources are current.
void GameLiveSelectScene::onEnter() {
  Base::onEnter();
  // While the flag is set, a repeated onEnter stops here, so the values aren't reset and no second
  // check is requested.
  if (isChecking_) return;
  isChecking_ = true;
  initValues();
  getServerInfo();
  scheduleUpdate();
}

// The null tests let this run again without adding a second background or song panel. The home
// button is withheld until the tutorial has ended.
void GameLiveSelectScene::setUpUi() {
  if (!backgroundAnim) {
    backgroundAnim = NodeCommonMovieAnim::createWithParent(this, {{"MOVIE_TYPE", 0}});
    addChild(backgroundAnim);
  }
  if (!musicSelectPanel) {
    musicSelectPanel = NodeGameLiveMusicSelect::createWithParent(this);
    addChild(musicSelectPanel, 1);
  }
  showCommonHeader();
  if (DataUser::getInstance()->isTutorialEnd) showHomeBtn();
}

// Counts enabled frames, not seconds. From 0, the sample starts on frame number
// kSampleDelayFrames; the counter then equals that limit and the first test returns until an event
// sets it back to 0.
void GameLiveSelectScene::update(float) {
  if (!isSampleEnabled || sampleCountdown > kSampleDelayFrames - 1) return;
  if (++sampleCountdown == kSampleDelayFrames) {
    engine::log("###サンプルプレイ[%d]", kSampleDelayFrames);
    playSampleMusic();
  }
}

void GameLiveSelectScene::playSampleMusic() {
  const FieldMap song = DataMaster::getInstance()->getMusicTitleByDUSetting();
  if (!song.empty()) sample.play(fieldOf(song, "MUSIC").asString());
}

// Overwrites the counter as well as stopping the sound, so a caller wanting a new countdown must
// set it to 0 afterwards.
void GameLiveSelectScene::stopSampleMusic() {
  sampleCountdown = kNoSampleRequest;
  sample.stop();
}

void GameLiveSelectScene::eventFromView(std::string name, engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  if (name == "endCheckServerInfo") {
    engine::log("endCheckServerInfo チェックが完了 @music select");
    user->eventMissonLoginCheck();
    // Lets update() begin counting, so the first sample may start without a separate request.
    isSampleEnabled = true;
    setUpUi();
  } else if (name == "gotoGuestSelect") {
    musicSelectPanel->setVisible(false);
    // This entry needs no guest or unit, so it leaves for its own scene before a guest panel is
    // made.
    if (user->selectedMusicId == kShootingSceneId) {
      stopSampleMusic();
      Manager::gotoScene(kShootingSceneId, Manager::kTransitionFade);
      return;
    }
    guestSelectPanel = NodeGameLiveGuestSelect::createWithParent(this);
    addChild(guestSelectPanel, 1);
    setCommonHeaderVisible(false);
  } else if (name == "onGetGuestListComplete") {
    // The guest list isn't passed on yet: the best friends are searched for first, and the panel
    // hears of it when that search completes.
    searchBestFriends(sender);
  } else if (name == "onMultiSearchServerFriendInfoComplete") {
    // The panel gets the same event name whether or not a friend search took place. It may be gone
    // by the time the answer arrives, hence the test.
    if (guestSelectPanel) guestSelectPanel->eventFromView("onGetGuestListComplete", sender);
  } else if (name == "backToMusicSelect") {
    if (guestSelectPanel) guestSelectPanel->removeFromParent();
    // Cleared so that late server answers find no panel to forward to.
    guestSelectPanel = nullptr;
    musicSelectPanel->setVisible(true);
    musicSelectPanel->showNodes("onEndShowNodes");
    setCommonHeaderVisible(true);
  } else if (name == "gotoUnitSelect") {
    // Hidden, not removed, so that backToGuestSelect can show the same panel again.
    guestSelectPanel->setVisible(false);
    unitSelectPanel = NodeGameLiveUnitSelect::createWithParent(this);
    addChild(unitSelectPanel, 1);
  } else if (name == "backToGuestSelect") {
    if (unitSelectPanel) unitSelectPanel->removeFromParent();
    unitSelectPanel = nullptr;
    guestSelectPanel->setVisible(true);
    guestSelectPanel->showNodes("onEndShowNodes");
  } else if (name == "gotoLive") {
    engine::Director::getInstance()->purgeCachedData();
    stopSampleMusic();
    Manager::gotoScene(kLiveSceneId);
  } else if (name == "onRequestResourceComplete") {
    musicSelectPanel->eventFromView("updateMusicProperty", nullptr);
    engine::log("onRequestResourceComplete DLが完了 @music selector");
    // Goes through the normal event path, so the sample gets its full delay and the background
    // music is paused.
    eventFromView("onPlaySampleMusic", nullptr);
  } else if (name == "onGotoSale") {
    stopSampleMusic();
    Manager::gotoScene(kLessonTopSceneId);
  } else if (name == "applicationWillEnterForeground") {
    sample.resume();
  } else if (name == "applicationDidEnterBackground") {
    sample.pause();
  } else if (name == "onPlaySampleMusic") {
    const FieldMap song = DataMaster::getInstance()->getMusicTitleByDUSetting();
    if (song.empty()) return;
    // A sample of the same song keeps sounding; a different one is stopped at once. The counter is
    // reset after this because stopSampleMusic overwrites it.
    if (sample.music() != fieldOf(song, "MUSIC").asString()) stopSampleMusic();
    sampleCountdown = 0;
    Manager::pauseBGM();
  } else if (name == "onStopSampleMusic" || name == "onHomeBtn") {
    stopSampleMusic();
  } else if (name == "onPostFriendRequestComplete") {
    showPopup({{"type", 0}, {"title", "友達申請"}, {"message", "友達申請が完了しました"}, {"positiveSelector", ""}});
  } else if (name == "onCloseNoMusicError" || name == "onEndStory" || name == "onCloseStoryReward") {
    if (musicSelectPanel) musicSelectPanel->eventFromView(name, sender);
  } else if (name == "onStaminaRecovered" || name == "onStaminaRecoveredByItem") {
    // Both recovery events reach the panel under one name, and are dropped while the song panel is
    // hidden behind a later step.
    if (musicSelectPanel && musicSelectPanel->isVisible()) musicSelectPanel->eventFromView("onStaminaRecovered", nullptr);
  } else if (name == "onCancelUseStaminaRecoverItem") {
    showUseItemListPopup(kStaminaItems);
  } else if (name == "onPremiumShopPurchased") {
    stopSampleMusic();
    Manager::gotoScene(kLiveSelectSceneId);
  } else if (name == "onNewDiscPopClose") {
    stopSampleMusic();
    Manager::gotoScene(kLiveSelectSceneId);
  }
}

// The player's best friends join the guests: they are searched for before the list is shown.
void GameLiveSelectScene::searchBestFriends(engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  // Without a positive bestFriendGetTime the stored friends aren't read and the list counts as
  // empty.
  const FieldMapList bestFriends = user->bestFriendGetTime > 0 ? user->userBestFriend_get() : FieldMapList{};
  if (bestFriends.empty()) {
    // With nobody to search for, no search answer will come, so the panel is told right away.
    if (guestSelectPanel) guestSelectPanel->eventFromView("onGetGuestListComplete", sender);
    return;
  }
  std::vector<std::string> ids;
  for (const FieldMap& friendRow : bestFriends) ids.push_back(fieldOf(friendRow, "FRIEND_ID").asString());
  // Its completion arrives as onMultiSearchServerFriendInfoComplete, which resumes the guest list.
  DataServer::getInstance()->multiSearchServerFriendInfo(ids);
}
