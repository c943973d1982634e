// LiveHarness: a whole live headless, for the live's tests and benchmarks. The real session
// runs in the headless director's frame on CRIUtil over a scripted output device; the song's
// files and master tables sit in a given writable folder; touches go in through the
// director's touch dispatch; the host's animations end at once and posts complete on the
// next frame unless told to fail. It can play every note at its time plus an offset.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/headless_audio_device.h"
#include "scenes/live/LiveSession.h"

namespace engine {
class Scene;
}

// The combo a play judging every note PERFECT reaches: every note, lane of a simultaneous
// tap, judged tail and scored swipe point, but not a long note's head that a swipe's finger
// takes over, nor a tail that runs into a swipe.
int perfectPlayCombo(const ChartObjects& chart);

struct RecordingHost : LiveSessionHost {
  struct View : LiveNoteView {
    std::function<void(int)> onHit;
    void hitEffect(int tag) override {
      if (onHit) onHit(tag);
    }
  };
  View view;
  std::vector<FieldMap> popups;
  std::vector<std::string> posts;
  std::deque<std::string> completions;
  int scene = -1;
  bool failPosts = false;

  LiveNoteView& noteView() override { return view; }
  void showPopup(const FieldMap& params) override { popups.push_back(params); }
  void gotoScene(int id) override { scene = id; }
  void runCover(bool, std::function<void()> done) override { done(); }
  void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) override;
  void runEndAnimation(int, std::function<void()> done) override { done(); }
  void showToBuyPopup() override { popups.push_back({{"type", "toBuy"}}); }
  void sendPost(const std::string& operation, const FieldMap& params) override;
};

class LiveHarness {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr int kMusicId = 900;
  static constexpr int kDifficulty = 2;
  static constexpr int kLatencyFrames = 512;

  explicit LiveHarness(std::string writableDir);
  ~LiveHarness();

  // The song (BPM, length) with its chart (a master JSON array, header first).
  void primeLive(const std::string& chartJson, double seconds, float bpm = 120);
  void start(LiveParty party = {100, 100, 100, 0, 10});
  // The real live screen (scene 20) instead of a bare session with the recording host.
  void startScene();
  // The screen the director runs now.
  engine::Scene* runningScene() const;
  // One frame of dt: the device plays it, the wall clock moves, due touches, the step.
  void frame(float dt = kFrame);
  void runUntilScene(int limit);
  // Every note played at its perfect time plus offset (seconds).
  void playPerfectly(float offset = 0) { playOffset_ = offset; autoPlay_ = true; }

  LiveSession& session() { return *live_; }
  bool hasSession() const { return live_ != nullptr; }
  engine::headless::ScriptedOutputDevice& device() { return *device_; }
  // CPU seconds of the last frame's director step (the live's frame and its drawing).
  double lastStepCpuSeconds() const { return lastStepCpu_; }
  // Judged clock minus perfect time of every hit, in seconds.
  const std::vector<float>& judgedErrors() const { return errors_; }

  RecordingHost host;

 private:
  struct TouchEvent {
    float time;
    std::function<void()> act;
  };
  void schedule();
  void writeResources(double seconds);

  std::string dir_;
  engine::headless::HeadlessBackend backend_;
  engine::headless::ScriptedOutputDevice* device_ = nullptr;
  engine::Scene* scene_ = nullptr;
  std::unique_ptr<LiveSession> session_;
  LiveSession* live_ = nullptr;
  bool sceneMode_ = false;
  std::vector<TouchEvent> touches_;
  std::map<int, float> perfectOfTag_;
  std::vector<float> errors_;
  size_t nextTouch_ = 0;
  bool scheduled_ = false;
  bool autoPlay_ = false;
  float playOffset_ = 0;
  double lastStepCpu_ = 0;
};
