// VevevedaShootingScene: the shooting mini-game (scene 40001), played to the selected song.
// The song's playback time is the game clock; the game is cleared when the song ends (its
// coins join the player's balance) and lost when the lives are gone, with a continue for
// jewels. Split by topic: VevevedaShootingScene.cpp (entry, states, audio and clock),
// shooting_endings.cpp (lost, cleared, continue, leaving), shooting_events.cpp (the event
// bus, pause, interruptions and popups).
#pragma once

#include <memory>

#include "core/Variant.h"
#include "framework/Base.h"
#include "scenes/dorm/ShootingField.h"

class VevevedaShootingScene : public Base, public ShootingField::Host {
 public:
  static constexpr int kSceneId = 40001;
  enum State {
    kLatency = 0, kPrepare = 1, kStart = 2, kLost = 3, kNone = 4, kCleared = 5,
    kPlay = 6, kLeave = 7, kIdle = 8, kInterrupted = 9, kResumeWait = 10,
  };
  static constexpr int kOverlayTag = 602;
  static constexpr int kContinueJewels = 4;
  static constexpr int kMusicStartWaitFrames = 300;
  static constexpr int kClockSyncFrames = 60;
  static constexpr int kLeaveFrames = 60;
  static constexpr int kLiveSelectSceneId = 10;

  static engine::Scene* createScene();
  VevevedaShootingScene();
  ~VevevedaShootingScene() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void onPause(int kind);
  void failGame() override;
  void endGame(int kind);
  void exitGame();

  // ShootingField::Host
  float currentSongTime() const override { return songTime; }
  bool isPlaying() const override { return gameState == kPlay; }

  ShootingField& field() { return *field_; }

  FieldMap songRow;
  int gameState = kLatency;
  int stateBeforePause = -1;
  int stepGuard = 0;
  bool firstStart = true;
  bool clearEffectShown = false;
  float songTime = 0;
  int clockFrame = 0;
  int playbackId = -999;
  int waitingForAudio = -1;
  int audioWaitFrames = 0;
  int interruptFrames = 0;
  float lastBatteryLevel = 0;

 private:
  void initValues();
  bool canAffordStamina();
  void initialize();
  void latencyUpdate();
  void prepareUpdate();
  void startUpdate();
  void loadAudio();
  void startMusic();
  void reloadSound();
  void onResume();
  void processingUpdate(float dt);
  void firstPlaybackUpdate();
  void payForPlay();

  void lostUpdate();
  void clearedUpdate();
  void leaveUpdate();
  void continueGame();
  void stopAudio();
  engine::Node* overlayPanel();

  void interrupt();
  void onBatteryLevel();
  void showPausePopup();
  void showGiveUpPopup(const char* backSelector);
  void showContinuePopup();
  void showLoadErrorPopup();

  std::unique_ptr<ShootingField> field_;
  bool isBuilt_ = false;
};
