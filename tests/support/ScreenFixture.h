// A headless director, fresh settings, a fresh host record and cleared routing fields, with
// a screen that records every event it receives.
#pragma once

#include <string>
#include <vector>

#include "core/HostActivity.h"
#include "framework/Base.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class RecordingScreen : public Base {
 public:
  static engine::Scene* createScene() { return createSceneWith<RecordingScreen>(); }
  void eventFromView(std::string name, engine::Ref* sender) override {
    events.push_back(name);
    senders.push_back(sender);
    if (onEvent) {
      onEvent(name);
    }
  }
  std::vector<std::string> events;
  std::vector<engine::Ref*> senders;
  std::function<void(const std::string&)> onEvent;
};

class ScreenFixture : public EngineFixture {
 protected:
  ScreenFixture();
  ~ScreenFixture() override;

  // Runs a recording screen and steps until it is the running one.
  RecordingScreen* runRecordingScreen();
  // Steps enough frames for popups to scale in and slides to end.
  void settle(int frames = 20) { backend.stepFrames(frames); }
  // The "onGA" commands the host received, as "action/label".
  std::vector<std::string> analytics() const;
  std::string currentBgm() const;
  // Puts a downloaded sound file ("sound/se/x.mp3") into the writable resource folder.
  void addSound(const std::string& relativePath);
  // The sound files started so far under a folder ("sound/bgm/", "sound/se/"), in order.
  std::vector<std::string> played(const std::string& folder) const;

  // Makes the built sample pack's downloaded tree the device's and its packaged files the
  // application's; false (nothing changed) when the pack is not built.
  bool useSamplePack();
  // Only the pack's pictures and packaged files, found through the search paths: the device's
  // downloaded tree stays its own (empty) one. False when the pack is not built.
  bool useSamplePackPictures();

  WritableDirFixture writable;

 private:
  std::vector<std::string> searchPathsBeforePack_;
};
