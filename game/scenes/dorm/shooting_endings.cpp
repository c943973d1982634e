// VevevedaShootingScene: the lost game and its continue, the cleared game with its coins, and
// leaving for the live select.
#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "framework/Ui.h"
#include "scenes/dorm/VevevedaShootingScene.h"

namespace {
constexpr int kEndingSoundPriority = 5;
constexpr int kOverlayZ = 6;
constexpr float kOverlayFadeSeconds = 0.25f;
// 191 of 255, so the game shows through the black at about a quarter of its brightness.
constexpr uint8_t kShadeAlpha = 191;
constexpr float kDropDelaySeconds = 0.25f;
constexpr float kDropSeconds = 1;
constexpr float kAfterDropSeconds = 1;
constexpr float kClearGrowSeconds = 0.5f;
// Just above zero, so the picture starts too small to see while its transform can still be
// inverted.
constexpr float kClearStartScale = 0.001f;
constexpr float kClearShowSeconds = 6;
constexpr int kClearParticleZ = 1;
constexpr int kCoinKind = 1;
}  // namespace

// Called by the field through its host interface. It changes the state and pauses the song but
// builds nothing; the overlay is made by lostUpdate at the next update.
void VevevedaShootingScene::failGame() {
  clockFrame = 0;
  stepGuard = 0;
  stateBeforePause = gameState;
  gameState = kLost;
  CRIUtil::pauseAudioByCueId(playbackId);
}

// Shared by both endings. Opacity cascades so that a fade on the panel reaches its children, and
// the tag is how continueGame finds the panel to remove it.
engine::Node* VevevedaShootingScene::overlayPanel() {
  engine::Node* panel = engine::Node::create();
  panel->setContentSize(visibleSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  panel->setCascadeOpacityEnabled(true);
  addChild(panel, kOverlayZ, kOverlayTag);
  return panel;
}

void VevevedaShootingScene::lostUpdate() {
  CRIUtil::playAudioByNameSe("gameover", kEndingSoundPriority);
  clockFrame = 0;
  stateBeforePause = kLost;
  // Leaving kLost at once makes this run a single time; the next step comes from the popup's
  // buttons.
  gameState = kIdle;
  CRIUtil::pauseAudioByCueId(playbackId);
  stepGuard = 1;
  engine::Node* panel = overlayPanel();
  panel->addChild(engine::LayerColor::create({0, 0, 0, kShadeAlpha}, visibleSize.width, visibleSize.height));
  panel->setOpacity(0);
  panel->runAction(engine::FadeIn::create(kOverlayFadeSeconds));
  engine::Node* gameOver = ui::sprite(Manager::getPathServerImage("image/shooting/gameover.png"));
  // Starts one screen height above the centre, and the move below brings it down by exactly that
  // height: on a screen 750 high, from 1125 to 375.
  gameOver->setPosition(visibleSize.width / 2, visibleSize.height * 1.5f);
  panel->addChild(gameOver, kOverlayZ);
  // The popup follows after 0.25 + 1 + 1 = 2.25 seconds.
  gameOver->runAction(engine::Sequence::create(
      engine::DelayTime::create(kDropDelaySeconds),
      engine::EaseBounceOut::create(engine::MoveBy::create(kDropSeconds, {0, -visibleSize.height})),
      engine::DelayTime::create(kAfterDropSeconds), engine::CallFunc::create([this] { showContinuePopup(); })));
}

void VevevedaShootingScene::continueGame() {
  DataUser* user = DataUser::getInstance();
  // Free and paid jewels count together, so 1 and 3 are enough. When they fall short, the overlay
  // stays and nothing is spent.
  if (user->userCandy + user->userFreeCandy < kContinueJewels) {
    showToBuyPopup();
    return;
  }
  removeChildByTag(kOverlayTag);
  user->consumeCandy(kContinueJewels);
  NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "use_jewel", "shooting_continue", 1, 0, 0);
  field_->invincibleFrames = ShootingField::kHitInvincibleFrames;
  field_->lives = field_->maxLives;
  field_->updateLabels();
  stepGuard = 0;
  // firstStart is false by now, so kStart reloads the sound and goes on from songTime instead of
  // starting the song anew.
  gameState = kStart;
  // kResumeWait returns to this state once the song is heard. lostUpdate left kLost here, which
  // would run the game-over again.
  stateBeforePause = kPlay;
}

// The coins are credited here, before the clear effect is shown, so leaving during the effect does
// not lose them. Giving up goes through exitGame and credits nothing.
void VevevedaShootingScene::endGame(int) {
  stepGuard = 0;
  gameState = kCleared;
  DataUser* user = DataUser::getInstance();
  user->addItem(kCoinKind, field_->coins);
  user->updateUserStatus();
}

void VevevedaShootingScene::clearedUpdate() {
  clockFrame = 0;
  stateBeforePause = kCleared;
  gameState = kIdle;
  CRIUtil::pauseAudioByCueId(playbackId);
  CRIUtil::playAudioByNameSe("clear", kEndingSoundPriority);
  stepGuard = 1;
  if (!clearEffectShown) {
    clearEffectShown = true;
    for (const char* effect : {"particle/game_clear.plist", "particle/game_clear2.plist"}) {
      auto* particle = engine::ParticleSystem::create(Manager::getPathServerImage(effect));
      // A particle effect that cannot be created is skipped; the clear picture and the way out do
      // not depend on it.
      if (!particle) continue;
      particle->setAutoRemoveOnFinish(true);
      particle->setPosition(visibleSize.width / 2, visibleSize.height / 2);
      addChild(particle, kClearParticleZ);
    }
  }
  engine::Node* clear = ui::sprite(Manager::getPathServerImage("image/shooting/clear.png"));
  clear->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  clear->setScale(kClearStartScale);
  overlayPanel()->addChild(clear, kOverlayZ);
  // The picture grows slightly past full size and settles back. After 0.5 + 6 seconds the callback
  // clears stepGuard, which leaveUpdate needs as a counter from 0.
  clear->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::ScaleTo::create(kClearGrowSeconds, 1.0f)),
      engine::DelayTime::create(kClearShowSeconds), engine::CallFunc::create([this] {
        stepGuard = 0;
        gameState = kLeave;
      })));
}

void VevevedaShootingScene::leaveUpdate() {
  // The counter is compared before it is raised, so 60 updates return here and the 61st leaves.
  if (stepGuard++ < kLeaveFrames) return;
  stopAudio();
  Manager::gotoScene(kLiveSelectSceneId);
  gameState = kIdle;
}

// Gives back the lock taken in initialize() as well as the sound, so each way out of the scene
// calls it before changing scenes.
void VevevedaShootingScene::stopAudio() {
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
  CRIUtil::setCriManaLock(false);
}

void VevevedaShootingScene::exitGame() {
  // Keeps a second tap from requesting the scene change twice.
  if (isLeaving) return;
  isLeaving = true;
  stopAudio();
  Manager::gotoScene(kLiveSelectSceneId);
}
