// LiveHarness: a whole live headless, for the live's tests and benchmarks. The real session
// runs in the headless director's frame on CRIUtil over a scripted output device whose
// callbacks come block by block on the (fixed) engine clock, a little early or late when
// asked; the song's files and master tables sit in a given writable folder, or are the built
// sample pack's own; touches go in through the director's touch dispatch with the time they
// happened; the host's animations end at once and posts complete on the next frame unless
// told to fail. It can play every note at its time plus an offset, the times taken from the
// device's own pulls (what the ear hears), never from the game's clock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/headless_audio_device.h"
#include "scenes/live/LiveSession.h"
#include "support/LiveTouchScript.h"

namespace engine {
class Scene;
}

// The combo a play judging every note PERFECT reaches: every note, lane of a simultaneous
// tap, judged tail and scored swipe point, but not a long note's head that a swipe's finger
// takes over, nor a tail that runs into a swipe. Of a chart as built, before it is played.
int perfectPlayCombo(const ChartObjects& chart);

struct RecordingHost : LiveSessionHost {
  struct View : LiveNoteView {
    std::function<void(int, float)> onJudged;
    void judgedAt(int tag, float offset) override {
      if (onJudged) onJudged(tag, offset);
    }
  };
  // The skills' cut-ins and voices as they come.
  struct Skills : LiveSkillView {
    std::vector<int> cutIns;
    std::vector<std::string> voices;
    void showSkillEffect(int slot, int, bool, bool, std::function<void()> shownEnded,
                         std::function<void()> busyEnded) override {
      cutIns.push_back(slot);
      shownEnded();
      busyEnded();
    }
    void playSkillVoice(const std::string& cue) override { voices.push_back(cue); }
  };
  View view;
  Skills skills;
  std::vector<FieldMap> popups;
  // Sound effects as "live:CUE" (the live's effect player) or "game:CUE" (the game's).
  std::vector<std::string> effects;
  int pauseButtonEffects = 0;
  std::vector<std::string> posts;
  std::vector<std::function<void()>> storageFullRetries;
  // Runs as each post goes out.
  std::function<void(const std::string&)> onPost;
  std::deque<std::string> completions;
  int scene = -1;
  bool failPosts = false;

  LiveNoteView& noteView() override { return view; }
  LiveSkillView& skillView() override { return skills; }
  void showPopup(const FieldMap& params) override { popups.push_back(params); }
  void gotoScene(int id) override { scene = id; }
  void runCover(bool, std::function<void()> done) override { done(); }
  void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) override;
  void runEndAnimation(int, std::function<void()> done) override { done(); }
  void showToBuyPopup() override { popups.push_back({{"type", "toBuy"}}); }
  void showStorageFull(std::function<void()> retry) override { storageFullRetries.push_back(std::move(retry)); }
  void playEffect(const std::string& cue, int) override { effects.push_back("live:" + cue); }
  void playGameEffect(const std::string& cue) override { effects.push_back("game:" + cue); }
  void pauseButtonEffect() override { ++pauseButtonEffects; }
  void sendPost(const std::string& operation, const FieldMap& params) override;
};

// How the scripted sound card's callbacks come: every block on time, or each up to
// jitterSeconds early or late (uniform, seeded).
struct AudioTiming {
  double jitterSeconds = 0;
  uint32_t seed = 1;
};

class LiveHarness {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr int kMusicId = 900;
  static constexpr int kDifficulty = 2;
  static constexpr int kBlockFrames = 512;
  static constexpr int kLatencyFrames = 512;
  static constexpr int kSampleRate = 44100;

  explicit LiveHarness(std::string writableDir, AudioTiming timing = {});
  ~LiveHarness();

  // The song (BPM, length) with its chart (a master JSON array, header first) and small
  // tables of the harness's own.
  void primeLive(const std::string& chartJson, double seconds, float bpm = 120);
  // The built sample pack's downloaded tree as the game's, tables and song audio included;
  // false when the pack is not built. The selected song and difficulty are the caller's.
  bool usePack();
  // The player's party 1 of new cards of these master cards (the pack's), the selected party.
  void partyOfCards(const std::vector<int>& charaIds);
  void start(LiveParty party = {100, 100, 100, 0, 10}, std::vector<LiveSkillCard> skills = {});
  // The real live screen (scene 20) instead of a bare session with the recording host.
  void startScene();
  // The screen the director runs now.
  engine::Scene* runningScene() const;
  // One frame of dt: the device's callbacks that fall in it, the touches that happened by
  // its end (each with its time), the step.
  void frame(float dt = kFrame);
  void runUntilScene(int limit);
  // Every note played at its perfect time plus offset (seconds): taps, chords, flicks, holds,
  // and swipes slid through by one finger that carries on into the long notes they join.
  void playPerfectly(float offset = 0) {
    playOffset_ = offset;
    autoPlay_ = true;
  }
  // The same, each note touched at a moment known from outside the chart (song seconds, one
  // for each note the chart judges, ascending): each of the chart's times at the moment nearest
  // to it. Where a moment has no time of the chart near it nothing is touched and
  // momentsMatch() turns false.
  void playAtMoments(std::vector<double> moments, float offset = 0);
  bool momentsMatch() const { return momentsMatch_; }

  LiveSession& session() { return *live_; }
  bool hasSession() const { return live_ != nullptr; }
  engine::headless::ScriptedOutputDevice& device();
  // CPU seconds of the last frame's director step (the live's frame and its drawing).
  double lastStepCpuSeconds() const { return lastStepCpu_; }
  // Its wall time: the CPU time and whatever it waited for (the disk).
  double lastStepWallSeconds() const { return lastStepWall_; }
  // The input time the live judged each note at, minus its perfect time, in seconds.
  const std::vector<float>& judgedErrors() const { return errors_; }
  // Each judgement of the bare session: the offset the live judged (as judgedErrors) and the
  // song time its note was touched for, offset included.
  struct Judgement {
    float offset = 0;
    double touchedFor = 0;
  };
  const std::vector<Judgement>& judgements() const { return judgements_; }
  // The engine time at which the song's time 0 is heard, from the device's pulls; 0 until
  // the song plays.
  double songOrigin() const { return songOrigin_; }

  RecordingHost host;

 private:
  void injectDueTouches();
  void runAudioTo(double until);
  void noteSongStart();
  void writeResources(double seconds);
  std::unique_ptr<LiveTouchScript> makeScript();

  std::string dir_;
  AudioTiming timing_;
  std::mt19937 jitter_;
  double firstCallback_ = 0;
  double firstPull_ = 0;
  int64_t callbacks_ = 0;
  double nextCallback_ = 0;
  engine::headless::HeadlessBackend backend_;
  engine::Scene* scene_ = nullptr;
  std::unique_ptr<LiveSession> session_;
  LiveSession* live_ = nullptr;
  bool sceneMode_ = false;
  std::unique_ptr<LiveTouchScript> script_;
  std::vector<float> errors_;
  std::vector<Judgement> judgements_;
  std::vector<double> moments_;
  bool momentsMatch_ = true;
  size_t nextTouch_ = 0;
  bool autoPlay_ = false;
  float playOffset_ = 0;
  double songOrigin_ = 0;
  double lastStepCpu_ = 0;
  double lastStepWall_ = 0;
  std::optional<std::vector<std::string>> searchPaths_;
};
