// The server-information check and the resource chain that a server-dependent screen runs
// before it builds itself: environment and switches from the answer, clock and time-zone
// checks, maintenance and update stops, then the missing resource packages one after the
// other, ending in "endCheckServerInfo" to the screen. The screen's Base owns one.
#pragma once

#include <string>

class SceneLink;

class ServerInfoCheck {
 public:
  explicit ServerInfoCheck(SceneLink& screen) : screen_(screen) {}

  void checkServerInfo();
  void getServerResources();
  // A package of the chain is unpacked: the next one.
  void advance();

  bool isSkipResourceDownload = false;
  int resourcePackageIndex = 0;

 private:
  // afterChain: the chain has just run a whole pass from chainStartVersion_.
  void evaluate(bool afterChain);
  bool checkClock(long long serverTime);
  void stop(int kind, const std::string& title, const std::string& message);
  void finish();
  // A package brought no new "version.json" (or the tutorial package no "tutorial.json"): the
  // alert, whose retry asks the server again.
  void stopChain();
  // The chain fetches the tutorial package alone (the tutorial's first phases, or the
  // resources just removed).
  static bool usesTutorialPackage();
  // The versions the downloads claim go, so that the chain fetches them all again.
  static void forgetDownloadedVersions();

  SceneLink& screen_;
  int chainStartVersion_ = 0;
  int lastStepVersion_ = -1;
  int tutorialTries_ = 0;
};
