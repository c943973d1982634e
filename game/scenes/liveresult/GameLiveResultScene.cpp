/*
 * Runs a result screen that holds one panel at a time and swaps it when an event name arrives.
 * onEnter puts up the background, the leader picture and the banner, then the score panel or the
 * PvP panel. After that eventFromView is the hub: it puts off a panel's "goto" request by a frame,
 * removes the current panel and creates the next one. panel_ is the shared state, and events meant
 * for one kind of panel reach it through a dynamic_cast, so they are dropped while another kind is
 * up. Meanwhile update polls the first song and starts the second when it is over.
 */
#include "scenes/liveresult/GameLiveResultScene.h"

#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/Ui.h"
#include "scenes/liveresult/NodeGameLiveResultExchangeEvent.h"
#include "scenes/liveresult/NodeGameLiveResultGain.h"
#include "scenes/liveresult/NodeGameLiveResultLevelUpEvent.h"
#include "scenes/liveresult/NodeGameLiveResultLove.h"
#include "scenes/liveresult/NodeGameLiveResultMission.h"
#include "scenes/liveresult/NodeGameLiveResultPvp.h"
#include "scenes/liveresult/NodeGameLiveResultPvpGain.h"
#include "scenes/liveresult/NodeGameLiveResultScore.h"
#include "scenes/liveresult/NodeGameLiveResultScoreEvent.h"
#include "widgets/NodeCommonMovieAnim.h"

namespace {
constexpr int kPvpLive = 3;
constexpr int kResultScene = 30;
constexpr int kPvpTopScene = 10000;
constexpr int kLiveSelectScene = 10;
constexpr int kTutorialScene = 3;
constexpr int kTutorialPhaseAtResult = 5;
constexpr int kStandingPicture = 20;
// Offsets of the leader's resting place from the middle of the screen; enterLeader starts one full
// width further right.
constexpr float kLeaderOffsetX = 302;
constexpr float kLeaderOffsetY = -31;
constexpr float kBannerOffsetY = 234;
constexpr int kLoopingBackground = 0;
constexpr float kButtonX = 88;
constexpr float kWideButtonX = 164;
constexpr float kButtonTop = 608;
constexpr float kWideButtonTop = 572;
constexpr float kButtonStep = 48;

// Falls back to an empty sprite, so callers can place the result and run actions on it without a
// null check.
engine::Node* spriteOrEmpty(const std::string& path) {
  engine::Node* made = ui::sprite(path);
  return made ? made : engine::Sprite::create();
}
}  // namespace

engine::Scene* GameLiveResultScene::createScene() { return createSceneWith<GameLiveResultScene>(); }

GameLiveResultScene::GameLiveResultScene() {
  engine::log("###########purgeCachedData");
  engine::Director::getInstance()->purgeCachedData();
}

GameLiveResultScene::~GameLiveResultScene() = default;

bool GameLiveResultScene::init() { return Base::init(); }

// getSize comes before setUpUi, which works out its places from visibleSize. The update loop is
// scheduled last, when the song flags and the nodes are set.
void GameLiveResultScene::onEnter() {
  Base::onEnter();
  getSize();
  initValues();
  setUpUi();
  if (DataUser::getInstance()->isWideScreen == 2) showTopBottomMask({0, 0, 0, 255});
  scheduleUpdate();
}

void GameLiveResultScene::initValues() {
  waitFirstBgm = true;
  secondBgmStarted = false;
  bgmHandle = Manager::playBGM("bgm_after_live1", false, false);
}

void GameLiveResultScene::setUpUi() {
  const float h = visibleSize.height;
  DataUser* user = DataUser::getInstance();
  backgroundAnim = NodeCommonMovieAnim::createWithParent(this, {{"MOVIE_TYPE", kLoopingBackground}});
  addChild(backgroundAnim);
  // The named button places of this screen; the wide layout sits further in.
  const float left = user->isWideScreen == 1 ? kWideButtonX : kButtonX;
  const float top = user->isWideScreen == 1 ? kWideButtonTop : kButtonTop;
  // y grows upward, so each entry sits 48 above the one before. With a height of 640 the plain
  // layout gives y 32, 80 and 128, and the wide one 68, 116 and 164.
  positionTable = {{"btn_resource", {left, h - top}}, {"btn_migrate", {left, h - top + kButtonStep}},
                   {"btn_policy", {left, h - top + 2 * kButtonStep}}};
  // Two different ids are in play: CHARA_ID_1 of the party finds the user's own record, and the
  // CHARA_ID inside that record, together with STATUS, picks the picture.
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  const FieldMap leader = user->userChara_get(fieldOf(party, "CHARA_ID_1").asInt());
  leaderImage = spriteOrEmpty(Manager::getPathServerCharaImage(fieldOf(leader, "CHARA_ID").asInt(),
                                                               fieldOf(leader, "STATUS").asInt(), kStandingPicture));
  addChild(leaderImage, 1);
  enterLeader();
  successBanner = spriteOrEmpty(Manager::getPathServerImage("image/live/txt_success.png"));
  addChild(successBanner, 1);
  enterBanner();
  if (fieldOf(user->liveResult, "toShowPvpResult").asBool()) {
    // The PvP result has a title of its own and boxes where the leader stands: both wait for
    // the PvP gain panel.
    successBanner->setVisible(false);
    // enterLeader has already started the slide above. It can be cut short here because a later
    // enterLeader sets the position afresh before sliding.
    leaderImage->stopAllActions();
    leaderImage->setVisible(false);
    showPanel(NodeGameLiveResultPvp::createWithParent(this));
  } else {
    showScorePanel();
  }
}

// The leader slides in from the right to stand beside the panels.
void GameLiveResultScene::enterLeader() {
  const float w = visibleSize.width;
  leaderImage->stopAllActions();
  leaderImage->setVisible(true);
  // With a width of 960 the picture starts at x 1742 and moves 960 to the left, ending at 782,
  // which is the middle (480) plus 302.
  leaderImage->setPosition({1.5f * w + kLeaderOffsetX, visibleSize.height / 2 + kLeaderOffsetY});
  leaderImage->runAction(engine::MoveBy::create(0.2f, {-w, 0}));
}

// The success banner fades in while it rises into place.
void GameLiveResultScene::enterBanner() {
  successBanner->setVisible(true);
  successBanner->setPosition({visibleSize.width / 2, visibleSize.height / 2 + kBannerOffsetY});
  successBanner->setOpacity(0);
  // Both actions run together, so the banner comes to rest 264 above the middle: 234 from the
  // start position and 30 from the rise.
  successBanner->runAction(engine::Spawn::create(engine::FadeIn::create(0.1f), engine::MoveBy::create(0.1f, {0, 30})));
}

void GameLiveResultScene::update(float) {
  // A screen on its way out (the switch to the next one is under way) starts no music.
  if (DataUser::getInstance()->currentSceneId != kResultScene) return;
  // The wait ends in one of two ways: here, when the second song starts, or through onGotoPvpTop,
  // which clears waitFirstBgm so that the second song is not started.
  if (!waitFirstBgm || secondBgmStarted) return;
  const int state = Manager::getBgmState(bgmHandle);
  // States 0 and 1 keep the wait going; any other value is taken as the end of the first song.
  if (state == 0 || state == 1) return;
  waitFirstBgm = false;
  secondBgmStarted = true;
  bgmHandle = Manager::playBGM("bgm_after_live2", false, true);
}

void GameLiveResultScene::showScorePanel() { showPanel(NodeGameLiveResultScore::createWithParent(this)); }

// Does not remove an earlier panel, so callers run removePanel first. A null panel is ignored,
// which after removePanel leaves the screen with no panel. The child list keeps the panel alive;
// panel_ is a plain pointer to it.
void GameLiveResultScene::showPanel(BaseNode* panel) {
  if (!panel) return;
  panel->setAnchorPoint({0, 0});
  panel->setPosition({0, 0});
  addChild(panel, 1);
  panel_ = panel;
}

void GameLiveResultScene::removePanel() {
  if (!panel_) return;
  panel_->removeFromParent();
  // Removal may free the panel, so the pointer must not outlive it. The casts in eventFromView
  // give null until the next showPanel.
  panel_ = nullptr;
}

// The reverse of the move in enterLeader. It is relative, so it counts on the leader standing at
// its resting place.
void GameLiveResultScene::hideCharaImg() { leaderImage->runAction(engine::MoveBy::create(0.2f, {visibleSize.width, 0})); }

void GameLiveResultScene::hideHeaderImg() {
  successBanner->runAction(engine::Spawn::create(engine::FadeOut::create(0.1f), engine::MoveBy::create(0.1f, {0, 30})));
}

void GameLiveResultScene::eventFromView(std::string name, engine::Ref* sender) {
  // A panel reports from inside its own slide action: it is removed on the next frame, not
  // under its own feet.
  if (sender && name.rfind("goto", 0) == 0) {
    scheduleOnce([this, name](float) { eventFromView(name, nullptr); }, 0, "walk_" + name);
    return;
  }
  if (name == "gotoResultGain") {
    removePanel();
    showPanel(NodeGameLiveResultGain::createWithParent(this));
  } else if (name == "onCloseCharaDetailPopup") {
    if (auto* gain = dynamic_cast<NodeGameLiveResultGain*>(panel_)) gain->eventFromView(name, this);
  } else if (name == "gotoResultScoreEvent") {
    removePanel();
    showPanel(NodeGameLiveResultScoreEvent::createWithParent(this));
  } else if (name == "gotoResultTeamScoreEvent") {
    removePanel();
    showPanel(NodeGameLiveResultTeamScoreEvent::createWithParent(this));
  } else if (name == "gotoResultExchangeEvent") {
    removePanel();
    showPanel(NodeGameLiveResultExchangeEvent::createWithParent(this));
  } else if (name == "gotoResultLevelUpEvent") {
    removePanel();
    showPanel(NodeGameLiveResultLevelUpEvent::createWithParent(this));
  } else if (name == "gotoResultLove") {
    removePanel();
    showPanel(NodeGameLiveResultLove::createWithParent(this));
  } else if (name == "gotoResultMission") {
    removePanel();
    showPanel(NodeGameLiveResultMission::createWithParent(this));
  } else if (name == "onPostFriendRequestComplete") {
    onFriendRequestDone();
  } else if (name == "gotoResultScore") {
    removePanel();
    showScorePanel();
  } else if (name == "hideCharaImg") {
    hideCharaImg();
  } else if (name == "hideHeaderImg") {
    hideHeaderImg();
  } else if (name == "gotoResultPvpGain") {
    removePanel();
    // In a PvP live this is where the banner and the leader, hidden since setUpUi, first appear.
    enterBanner();
    enterLeader();
    showPanel(NodeGameLiveResultPvpGain::createWithParent(this));
  } else if (name == "gotoPvpTop") {
    Manager::gotoScene(kPvpTopScene);
  } else if (name == "onGotoPvpTop") {
    waitFirstBgm = false;
    // The panel gets a different name from the one that arrived here: "gotoResultGain".
    if (auto* pvp = dynamic_cast<NodeGameLiveResultPvp*>(panel_)) pvp->eventFromView("gotoResultGain", this);
  } else if (name == "onGotoPvpTopCancel") {
    if (auto* pvp = dynamic_cast<NodeGameLiveResultPvp*>(panel_)) pvp->eventFromView(name, this);
  } else if (name == "onCloseMissionDetail") {
    engine::log("ミッション詳細閉じた");
  } else if (name == "gotoTop") {
    gotoTop();
  }
}

// Each panel that can ask for a friend hears that its request went through, and says so.
void GameLiveResultScene::onFriendRequestDone() {
  // A failed cast leaves null, so with another panel up there is neither a message to it nor a
  // popup.
  BaseNode* listening[] = {dynamic_cast<NodeGameLiveResultLove*>(panel_), dynamic_cast<NodeGameLiveResultPvp*>(panel_)};
  for (BaseNode* panel : listening) {
    if (!panel) continue;
    // A hidden panel is not told, but the popup still appears.
    if (panel->isVisible()) panel->eventFromView("endRequest", this);
    showPopup({{"type", 0}, {"title", "友達申請"}, {"message", "友達申請が完了しました"}, {"positiveSelector", ""},
               {"positiveBtnTitle", "OK"}});
  }
}

void GameLiveResultScene::gotoTop() {
  DataUser* user = DataUser::getInstance();
  // Tutorial exit: phase 5 becomes 6 with its step back at 0, and the return skips both the normal
  // destinations and the interstitial.
  if (!user->isTutorialEnd && user->tutorialPhase == kTutorialPhaseAtResult) {
    Manager::tutorialGA("id_5");
    user->tutorialPhase = kTutorialPhaseAtResult + 1;
    user->tutorialStep = 0;
    Manager::gotoScene(kTutorialScene);
    return;
  }
  Manager::gotoScene(user->liveType == kPvpLive ? kPvpTopScene : kLiveSelectScene);
  if (user->adSwitch == 1 || user->adSwitch == 2) NativeLauncher::nativeLaunch("showInterstitial", "", "", "", 0, 0, 0);
}
