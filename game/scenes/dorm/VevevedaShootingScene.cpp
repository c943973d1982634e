/*
 * Drives the mini-game as a state machine in which update() runs the handler for gameState and the
 * handlers, button events and action callbacks move it on. Entering fills in the values, checks
 * the stamina and calls initialize(), at once or after the music download; the updates scheduled
 * there lead through kLatency, kPrepare and kStart to kPlay. In play, songTime is taken from the
 * song's playback and the field reads it through its host interface, so the clock has to move
 * before the field is stepped. A pause or a continue comes back through kStart, which reloads the
 * sound and waits in kResumeWait until the song is heard again.
 */
#include "scenes/dorm/VevevedaShootingScene.h"

#include <algorithm>

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/DataServer.h"

namespace {
constexpr int kSongPriority = 255;
constexpr int kAudioPlaying = 2;
constexpr float kMsPerSecond = 1000;
constexpr const char* kProjectSettings = "sound/ZuvoVarivod.acf";
constexpr const char* kEffectSheet = "sound/se/shooting/shooting_effect.acb";
constexpr const char* kVoiceSheet = "sound/music/live_voice.acb";
}  // namespace

engine::Scene* VevevedaShootingScene::createScene() { return createSceneWith<VevevedaShootingScene>(); }

VevevedaShootingScene::VevevedaShootingScene() {
  engine::Director::getInstance()->purgeCachedData();
  // The scene goes in twice, as the layer and as the host. The field keeps both as references, so
  // it must not outlive the scene, which owns it through field_.
  field_ = std::make_unique<ShootingField>(*this, *this);
}

VevevedaShootingScene::~VevevedaShootingScene() = default;

void VevevedaShootingScene::onEnter() {
  Base::onEnter();
  // onEnter runs again when a pushed scene is popped. Without this flag the values would be reset
  // and the stamina checked a second time.
  if (isBuilt_) return;
  isBuilt_ = true;
  initValues();
  // Nothing has been scheduled at this point, so a player short of stamina sees just the popup,
  // whose button sends exitGame.
  if (!canAffordStamina()) return;
  const std::string music = fieldOf(songRow, "MUSIC").asString();
  const std::string sheet = Manager::getPathServerMusic(music);
  if (engine::FileUtils::getInstance().isFileExist(sheet)) {
    initialize();
    return;
  }
  engine::log("localPath  %s", sheet.c_str());
  engine::log("ダウンロード開始する");
  // The entry pauses here. eventFromView calls initialize() when onRequestResourceComplete
  // arrives; until then no update is scheduled and gameState stays kLatency.
  DataServer::getInstance()->requestMusic(music);
}

void VevevedaShootingScene::initValues() {
  DataUser* user = DataUser::getInstance();
  songRow = DataMaster::getInstance()->getMusicTitleByDUSetting();
  gameState = kLatency;
  stateBeforePause = -1;
  stepGuard = 0;
  firstStart = true;
  clearEffectShown = false;
  songTime = 0;
  clockFrame = 0;
  playbackId = -999;
  // -1 means the song has not been heard in this entry. firstPlaybackUpdate sets it to 0, and a
  // pause or a continue leaves it there, so neither pays the stamina again.
  waitingForAudio = -1;
  audioWaitFrames = 0;
  interruptFrames = 0;
  // Stored before the level is requested below, so that onBatteryLevel has an earlier value to
  // compare the answer with.
  lastBatteryLevel = user->batteryLevel;
  field_->buildSchedule(user->selectedDifficulty);
  NativeLauncher::nativeLaunch("onGetBatteryLevel", "", "", "", 0, 0, 0);
}

// The stamina is taken when the song is first heard; a player who cannot pay it does not
// start (the way in from a link skips the song select's check).
bool VevevedaShootingScene::canAffordStamina() {
  Manager::updateUserStamina();
  // An exact match is enough: with a cost of 10, a stamina of 10 starts the song and 9 brings the
  // popup.
  if (DataUser::getInstance()->userStamina >= fieldOf(songRow, "STAMINA").asInt()) return true;
  gameState = kIdle;
  showPopup({{"type", 0}, {"title", "スタミナ不足"}, {"message", "スタミナが不足しています"},
             {"positiveSelector", "exitGame"}});
  return false;
}

// Reached from onEnter or from the finished download. scheduleUpdate comes last, so no state
// handler runs before the interface, the listener and the audio library have been set up. The lock
// taken here is released in stopAudio.
void VevevedaShootingScene::initialize() {
  field_->setUpUi();
  field_->updateLabels();
  setTouchEffectDisable();
  field_->setListener();
  CRIUtil::initilaize();
  CRIUtil::setCriManaLock(true);
  scheduleUpdate();
}

void VevevedaShootingScene::update(float dt) {
  switch (gameState) {
    case kLatency: latencyUpdate(); break;
    case kPrepare: prepareUpdate(); break;
    case kStart: startUpdate(); break;
    case kLost: lostUpdate(); break;
    case kCleared: clearedUpdate(); break;
    case kPlay:
      processingUpdate(dt);
      field_->updateLabels();
      break;
    case kLeave: leaveUpdate(); break;
    case kInterrupted:
      engine::log("LIVE_INTERRUPTING---%d", interruptFrames);
      // interrupt() sets the count to 0, so the pause popup opens at the next update that runs.
      if (interruptFrames > 0) {
        --interruptFrames;
        break;
      }
      // onPause does nothing unless the state is kPlay, so the state saved by interrupt() has to
      // be put back first.
      gameState = stateBeforePause;
      onPause(0);
      break;
    case kResumeWait:
      songTime = static_cast<float>(CRIUtil::getAudioTime(playbackId)) / kMsPerSecond;
      if (CRIUtil::getAudioState() == kAudioPlaying) gameState = stateBeforePause;
      break;
    // kIdle and kNone land here. The game then stands still until an event or an action callback
    // sets another state.
    default: break;
  }
}

// Polled once per update until the latency state reads 0. The sheets are loaded and the estimate
// stored after that, in the update that moves on to kPrepare.
void VevevedaShootingScene::latencyUpdate() {
  const int latency = CRIUtil::latencyState();
  if (latency != 0) {
    engine::log("******************* 遅延予測準備中 %d", latency);
    return;
  }
  loadAudio();
  const float estimate = CRIUtil::getLatencyEstimateMsec();
  DataUser::getInstance()->audioLatencyMsec = static_cast<int>(estimate);
  engine::log("******************* 遅延予測準備完了 %d  遅延:%f 調整%f", latency, estimate, -estimate / kMsPerSecond);
  stepGuard = 0;
  gameState = kPrepare;
}

// Lets one update pass: the first call turns stepGuard from 0 to 1, the second turns it back and
// moves on to kStart.
void VevevedaShootingScene::prepareUpdate() {
  if (stepGuard == 0) {
    stepGuard = 1;
    return;
  }
  stepGuard = 0;
  gameState = kStart;
}

// Serves both the first start and the return from a pause or a continue, told apart by firstStart.
// Whoever sets kStart must also leave stepGuard at 0, or this returns at every update and the game
// hangs.
void VevevedaShootingScene::startUpdate() {
  if (stepGuard != 0) return;
  stepGuard = 1;
  if (firstStart) {
    field_->updateStages();
    firstStart = false;
    startMusic();
    gameState = kPlay;
  } else {
    reloadSound();
    onResume();
  }
  stepGuard = 0;
}

// Stops and unloads what is there before loading, so it can be called again for a resume. The
// category volumes are set again after each load.
void VevevedaShootingScene::loadAudio() {
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
  const std::string settings = Manager::getPathServerSound(kProjectSettings);
  for (const std::string& sheet : {Manager::getPathServerSound(kEffectSheet), Manager::getPathServerSound(kVoiceSheet),
                                   Manager::getPathServerMusic(fieldOf(songRow, "MUSIC").asString())}) {
    CRIUtil::loadAudio(settings, sheet);
  }
  const DataUser* user = DataUser::getInstance();
  CRIUtil::setVolumeByCategory("BGM", user->userVolumeGameBgm);
  CRIUtil::setVolumeByCategory("SE", user->userVolumeGameSe);
  CRIUtil::setVolumeByCategory("VOICE", user->userVolumeGameVoice);
}

void VevevedaShootingScene::startMusic() {
  playbackId = CRIUtil::playAudioByName(fieldOf(songRow, "MUSIC").asString(), kSongPriority);
  CRIUtil::resumeAudio();
  CRIUtil::setAudioTime(0);
  songTime = static_cast<float>(CRIUtil::getAudioTime(playbackId)) / kMsPerSecond;
}

// Must run before onResume, which starts the song. The saved position goes in as whole
// milliseconds, so 83.5 seconds is passed as 83500; onResume sets the time back to 0 after its
// play call.
void VevevedaShootingScene::reloadSound() {
  loadAudio();
  CRIUtil::setAudioTime(static_cast<int>(songTime * kMsPerSecond));
}

void VevevedaShootingScene::onResume() {
  // loadAudio has stopped the earlier playback, so its id is replaced. The clock and the later
  // pause calls work with this one.
  playbackId = CRIUtil::playAudioByName(fieldOf(songRow, "MUSIC").asString(), kSongPriority);
  songTime = static_cast<float>(CRIUtil::getAudioTime(playbackId)) / kMsPerSecond;
  CRIUtil::setAudioTime(0);
  gameState = kResumeWait;
}

void VevevedaShootingScene::processingUpdate(float dt) {
  if (waitingForAudio == -1) {
    firstPlaybackUpdate();
    return;
  }
  // The audio time is read once in 60 updates. The reading sets clockFrame to 1, the next 59
  // updates add dt, and the one that reaches 60 wraps it to 0 for another reading. Pausing code
  // sets clockFrame to 0 so that play resumes with a reading.
  if (clockFrame == 0) {
    songTime = static_cast<float>(CRIUtil::getAudioTime(playbackId)) / kMsPerSecond;
    clockFrame = 1;
    // A negative playback time is taken as the end of the song and clears the game. It is noticed
    // at a reading, so up to 59 updates late, and the field is not stepped in that update.
    if (songTime < 0) {
      endGame(0);
      return;
    }
  } else {
    songTime += dt;
    if (++clockFrame == kClockSyncFrames) clockFrame = 0;
  }
  field_->updateStages();
  field_->updateObjects(dt);
}

// Waits for the song to be heard; the play is paid for then, once per entry.
void VevevedaShootingScene::firstPlaybackUpdate() {
  if (CRIUtil::getAudioState() == kAudioPlaying) {
    waitingForAudio = 0;
    payForPlay();
    clockFrame = 0;
    return;
  }
  // The first 300 silent updates are tolerated, about five seconds at 60 frames a second; the
  // 301st gives up with the reload popup.
  if (++audioWaitFrames > kMusicStartWaitFrames) {
    showLoadErrorPopup();
    gameState = kIdle;
  }
}

void VevevedaShootingScene::payForPlay() {
  DataUser* user = DataUser::getInstance();
  Manager::updateUserStamina();
  // Clamped at zero: with 5 left and a cost of 8, the result is 0 and not -3.
  user->userStamina = std::max(user->userStamina - fieldOf(songRow, "STAMINA").asInt(), 0);
  user->updateUserStatus();
  FieldMap record = user->userMusic_get(user->selectedMusicId, user->selectedDifficulty);
  record["PLAY_COUNT"] = std::to_string(fieldOf(record, "PLAY_COUNT").asInt() + 1);
  // A matching difficulty tells a stored record from a missing one and decides between update and
  // insert.
  if (fieldOf(record, "DIFFICULTY").asInt() == user->selectedDifficulty) {
    user->userMusic_update(record);
    return;
  }
  // A song played for the first time has no record yet.
  record["MUSIC_ID"] = std::to_string(user->selectedMusicId);
  record["DIFFICULTY"] = std::to_string(user->selectedDifficulty);
  // PLAY_COUNT is left out of this list because it already holds the count set above.
  for (const char* key : {"HIGH_SCORE", "MAX_COMBO", "FULL_COMBO_COUNT", "CELAR_COUNT", "MISSION_CLEAR", "OTHER"}) {
    record[key] = "0";
  }
  user->userMusic_insert(record);
}
