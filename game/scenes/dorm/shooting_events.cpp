// VevevedaShootingScene: the event bus (popup buttons, the download, the application's life
// cycle, calls and the battery), the pause and the interruptions, and the popups.
#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "scenes/dorm/VevevedaShootingScene.h"

namespace {
constexpr int kButtonSoundPriority = 1;
constexpr float kBatteryLow = 0.2f;
constexpr float kBatteryVeryLow = 0.1f;
constexpr const char* kGiveUpMessage = "諦めるとLIVEの報酬は\nGETできません。\nよろしいですか？";

void buttonSound(const char* cue) { CRIUtil::playAudioByNameSe(cue, kButtonSoundPriority); }

// True when the level crosses the threshold, not while it lies below: for 0.2, a step from 0.25 to
// 0.2 counts and one from 0.2 to 0.15 does not. One discharge thus interrupts the game once per
// threshold.
bool fellTo(float threshold, float before, float now) { return before > threshold && now <= threshold; }
}  // namespace

// The selector strings given to the popups below come back here as names. A string and its branch
// must change together, spelling included, or the button does nothing; a name that matches no
// branch is ignored.
void VevevedaShootingScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "onRequestResourceComplete") {
    initialize();
  } else if (name == "onPlayPositiveSound") {
    buttonSound(Manager::kSePositive);
  } else if (name == "onPlayNegativeSound") {
    buttonSound(Manager::kSeNegative);
  } else if (name == "applicationDidEnterBackground") {
    engine::log("shooting: to the background");
    // If the focus was lost first, the state is already kInterrupted and this does nothing; the
    // popup then comes from update().
    onPause(0);
  } else if (name == "applicationWillEnterForeground") {
    // Nothing resumes by itself here: the game stays paused until the player presses the popup's
    // button.
    engine::log("shooting: back in the foreground");
  } else if (name == "applicationWillResignActive") {
    engine::log("shooting: losing focus");
    interrupt();
  } else if (name == "onCallIncoming") {
    engine::log("onCallIncoming  at LIVE");
    interrupt();
  } else if (name == "onCallEnd") {
    engine::log("onCallEnd  at LIVE");
  } else if (name == "onBatteryLevel") {
    onBatteryLevel();
  } else if (name == "exitGame") {
    Manager::playSE(Manager::kSePositive, true);
    exitGame();
  } else if (name == "onResume") {
    buttonSound(Manager::kSePositive);
    // startUpdate refuses to run unless stepGuard is 0. With firstStart already false, kStart
    // reloads the sound and resumes the song.
    stepGuard = 0;
    gameState = kStart;
  } else if (name == "onConfirmFromPause") {
    buttonSound(Manager::kSeNegative);
    // The argument is the event sent when the player decides not to give up, here the one that
    // reopens the pause popup.
    showGiveUpPopup("onPasue");
  } else if (name == "onPasue") {
    buttonSound(Manager::kSeNegative);
    showPausePopup();
  } else if (name == "onConfirmFromContinue" || name == "onToBuyNo") {
    buttonSound(Manager::kSeNegative);
    // Reached by declining the continue or the purchase. Backing out of giving up leads to the
    // continue popup, since the lives are gone and there is no play to return to.
    showGiveUpPopup("onContinuePop");
  } else if (name == "onContinuePop") {
    buttonSound(Manager::kSeNegative);
    showContinuePopup();
  } else if (name == "onToBuy") {
    showToBuyPopup();
  } else if (name == "onToBuyYes") {
    buttonSound(Manager::kSePositive);
  } else if (name == "onClosePurchasePopup") {
    showContinuePopup();
  } else if (name == "onContinue") {
    buttonSound(Manager::kSePositive);
    continueGame();
  } else if (name == "onMusicLoadError") {
    stopAudio();
    // Enters the same scene afresh. The song was never heard, so payForPlay has not run and no
    // stamina has been taken for this attempt.
    Manager::gotoScene(kSceneId);
  }
}

void VevevedaShootingScene::onPause(int) {
  // Pausing is possible during play alone; a pause during an ending or before the song starts
  // would overwrite the state those steps rely on.
  if (gameState != kPlay) return;
  stateBeforePause = kPlay;
  clockFrame = 0;
  gameState = kIdle;
  CRIUtil::pauseAudioByCueId(playbackId);
  showPausePopup();
}

// Stops the clock and the song at once but leaves the popup to update(), which opens it through
// onPause when updates run.
void VevevedaShootingScene::interrupt() {
  if (gameState != kPlay) return;
  stateBeforePause = kPlay;
  clockFrame = 0;
  interruptFrames = 0;
  gameState = kInterrupted;
  CRIUtil::pauseAudioByCueId(playbackId);
}

void VevevedaShootingScene::onBatteryLevel() {
  const float level = DataUser::getInstance()->batteryLevel;
  engine::log("onBatteryLevel  at LIVE  %f", level);
  // A fall from 0.25 to 0.09 crosses both thresholds in one report and still interrupts once.
  const bool fell = fellTo(kBatteryLow, lastBatteryLevel, level) || fellTo(kBatteryVeryLow, lastBatteryLevel, level);
  // Stored even when nothing is interrupted, so the next report is compared with the latest level.
  lastBatteryLevel = level;
  if (fell) interrupt();
}

void VevevedaShootingScene::showPausePopup() {
  showPopup({{"type", 8},
             {"title", "一時停止"},
             {"message", fieldOf(songRow, "TITLE").asString() + "\n" +
                             Manager::getDifficultyString(DataUser::getInstance()->selectedDifficulty)},
             {"negativeSelector", "onConfirmFromPause"},
             {"positiveSelector", "onResume"}});
}

// The positive button is the one that gives up. The caller chooses where the negative one leads.
void VevevedaShootingScene::showGiveUpPopup(const char* backSelector) {
  showPopup({{"type", 16},
             {"title", "諦める"},
             {"message", kGiveUpMessage},
             {"negativeSelector", backSelector},
             {"positiveSelector", "exitGame"}});
}

// The price in the text comes from kContinueJewels, the same constant continueGame checks and
// spends.
void VevevedaShootingScene::showContinuePopup() {
  showPopup({{"type", 14},
             {"title", "コンティニュー"},
             {"message", "LIFEが0になってしまいました。\nコアジュエルを" + std::to_string(kContinueJewels) +
                             "個使用して\nLIFE全快で再開しますか？"},
             {"negativeSelector", "onConfirmFromContinue"},
             {"positiveSelector", "onContinue"}});
}

void VevevedaShootingScene::showLoadErrorPopup() {
  showPopup({{"type", 0}, {"title", "読み込みエラー"}, {"message", "楽曲を再読込します"},
             {"positiveSelector", "onMusicLoadError"}});
}
