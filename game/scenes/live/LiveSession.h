// LiveSession: the running live of the live scene: its eleven states, the song clock on the
// audio middleware's playback time, the chart, the lanes' input, the judgements, the
// settlement and the chain of result posts. The scene owns one, feeds it frames, touches and
// events, and draws what its host is told.
#pragma once

#include <memory>
#include <string>

#include "core/Variant.h"
#include "scenes/live/ChartBuilder.h"
#include "scenes/live/JudgeTables.h"
#include "scenes/live/LaneInput.h"
#include "scenes/live/LivePlay.h"
#include "scenes/live/LiveScore.h"
#include "scenes/live/LiveSessionHost.h"
#include "scenes/live/LiveSettlement.h"
#include "scenes/live/LiveSkills.h"
#include "scenes/live/PvpLiveExchange.h"
#include "scenes/live/SongClock.h"

// The party's totals (vocal, perform, visual give the score per note).
struct LiveParty {
  int vocal = 0;
  int perform = 0;
  int visual = 0;
  int luck = 0;
  int life = 1;
  float musicKeisu = 1;
  int leaderGirlNo = 1;
};

class LiveSession {
 public:
  enum State {
    kLatency = 0, kPrepare = 1, kStart = 2, kFail = 3, kFullCombo = 4, kClear = 5,
    kPlay = 6, kPostResults = 7, kWait = 8, kInterrupted = 9, kResume = 10,
  };
  static constexpr int kLatencyWaitFrames = 180;
  static constexpr int kMusicStartWaitFrames = 300;
  static constexpr int kPostWaitFrames = 60;
  static constexpr int kPrepareSeconds = 2;
  static constexpr int kContinueJewels = 3;
  static constexpr int kSongPriority = 255;
  static constexpr float kTimingStep = 0.04f;
  static constexpr float kMinTravelTime = 0.5f;
  static constexpr float kScreenHeight = 640;

  LiveSession(LiveSessionHost& host, LiveParty party, std::vector<LiveSkillCard> skillCards = {});
  ~LiveSession();

  // initValues and the audio start: the scene calls it when it enters.
  void enter();
  void step(float dt);
  // Touches with the time of their input event (engine::Clock::steady seconds).
  void touchesBegan(int id, engine::Vec2 location, double timestamp);
  void touchMoved(int id, engine::Vec2 location, float dx, double timestamp);
  void touchEnded(int id, engine::Vec2 location, double timestamp);
  void eventFromView(const std::string& name);
  // The pause button.
  void menu1Callback();
  void onPause(int kind);

  int liveState = kLatency;
  int resumeState = -1;
  int stateFrameCounter = 0;
  int interruptFrames = 0;
  bool isFirstStart = true;
  bool canBuildChart = false;
  bool isChartReady = false;
  int musicPlaybackId = -999;
  int musicStartWait = -1;
  int loadWaitFrames = 0;
  int latencyWaitFrames = 0;
  float lastBatteryLevel = 0;
  int64_t sceneStartTime = 0;
  FieldMap musicRow;
  float bpm = 0;
  float timingOffset = 0;
  float secondsPerTick = 0;
  float travelTime = 0;
  int livePlayMode = 0;
  int rank = 0;
  float rankScore[4] = {};  // C, B, A, S
  LivePosts posts;

  float liveClock() const { return clock_.time(); }
  // The song time at which an input event happened: the song's playback time now, less the
  // event's age. While the song does not play, the frame's clock stands for it
  // (LaneInput::kNoEvent).
  float songTimeOf(double timestamp) const;
  const LiveScore& score() const { return *score_; }
  const LiveSkills& skills() const { return *skills_; }
  LiveScore& score() { return *score_; }
  const ChartObjects& chart() const { return chart_; }
  LaneInput& input() { return *input_; }

 private:
  void initValues();
  void latencyProcessingUpdate();
  void prepareUpdate();
  void setUpNode();
  void startMusic();
  void loadAudio();
  void reloadSound();
  void onResume();
  void processingUpdate(float dt);
  bool syncClock(float dt);
  void postResultsUpdate();
  void failGame();
  void exitGame();
  void endGame();
  // The settlement once more, after the store refused it, and the posts after it.
  void settleAgain();
  void onStartAnimationEnd();
  void onEndAnimationEnd(int state);
  void showPausePopup(int kind);
  void showConfirmPopup(int fromContinue);
  void showContinuePopup();
  void interrupt();
  void continueLive(bool payJewels);
  void updateRank();
  void stopLiveAudio();
  void consumeStamina();
  void guestHistoryCheck();
  bool onPostComplete(const std::string& name);
  bool onPvpEvent(const std::string& name);
  bool songEnded() const;
  void settleEventPost(const std::string& name);
  std::string popupTitleLine() const;
  // A button's sound on the live's effect player, below the judgement sounds.
  void playSe(const char* cue, int priority = kButtonSePriority);

  static constexpr int kButtonSePriority = 1;
  LiveSessionHost& host_;
  LiveParty party_;
  std::vector<LiveSkillCard> skillCards_;
  JudgeTables tables_;
  ChartObjects chart_;
  std::unique_ptr<LaneInput> input_;
  std::unique_ptr<LiveScore> score_;
  // What the last settlement was made of, for its retry.
  LiveOutcome settledOutcome_;
  std::unique_ptr<LivePlay> play_;
  std::unique_ptr<LiveSkills> skills_;
  std::unique_ptr<PvpLiveExchange> pvp_;  // a PvP live's room traffic
  SongClock clock_;
};
