// The server-information check and the resource chain that a server-dependent screen runs
// before it builds itself: environment and switches from the answer, clock and time-zone
// checks, maintenance and update stops, then the missing resource packages one after the
// other, ending in "endCheckServerInfo" to the screen. It works on the screen's own members
// (the screen's Base keeps them), so it can be made for each call.
#pragma once

#include <string>

class SceneLink;

class ServerInfoCheck {
 public:
  ServerInfoCheck(SceneLink& screen, const bool& isSkipResourceDownload, int& resourcePackageIndex)
      : screen_(screen), isSkipResourceDownload_(isSkipResourceDownload), resourcePackageIndex_(resourcePackageIndex) {}

  void checkServerInfo();
  void getServerResources();
  // A package of the chain is unpacked: the next one.
  void advance();

 private:
  bool checkClock(long long serverTime);
  void stop(int kind, const std::string& title, const std::string& message);
  void finish();

  SceneLink& screen_;
  const bool& isSkipResourceDownload_;
  int& resourcePackageIndex_;
};
