// A whole live run headless: the real session, CRIUtil on a scripted output device, the
// master tables primed, a fresh user database, a host whose animations end at once and whose
// posts complete on the next frame, and a player that touches at the note times.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/headless_audio_device.h"
#include "scenes/live/LiveSession.h"
#include "support/TempDir.h"

struct RecordingHost : LiveSessionHost {
  LiveNoteView view;
  std::vector<FieldMap> popups;
  std::vector<std::string> posts;
  std::deque<std::string> completions;
  int scene = -1;
  bool failPosts = false;

  LiveNoteView& noteView() override { return view; }
  void showPopup(const FieldMap& params) override { popups.push_back(params); }
  void gotoScene(int id) override { scene = id; }
  void runCover(bool, std::function<void()> done) override { done(); }
  void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) override {
    if (!firstStart) reload();
    done();
  }
  void runEndAnimation(int, std::function<void()> done) override { done(); }
  void sendPost(const std::string& operation, const FieldMap&) override;
};

class LiveRun : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr int kMusicId = 900;
  static constexpr int kDifficulty = 2;

  void SetUp() override;
  void TearDown() override;

  // Chart rows as {tick, cells}; the song lasts `seconds`.
  void primeLive(const std::string& chartJson, double seconds);
  void start(LiveParty party = {100, 100, 100, 0, 10});
  // One frame: the device plays it, the wall clock moves, the player's touches, the step.
  void frame(float dt = kFrame);
  // Frames until the scene changes or `limit` frames passed.
  void runUntilScene(int limit);
  // Presses, flicks and releases at the note times of the built chart.
  void schedulePerfectPlay();

  WritableDirFixture dir;
  RecordingHost host;
  std::unique_ptr<LiveSession> session;
  engine::headless::ScriptedOutputDevice* device = nullptr;

 private:
  struct TouchEvent {
    float time;
    std::function<void()> act;
  };
  std::vector<TouchEvent> touches_;
  size_t nextTouch_ = 0;
  bool scheduled_ = false;
};
