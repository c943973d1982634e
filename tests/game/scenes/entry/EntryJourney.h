// The way in on the headless director, over real HTTP to the local game server serving the
// sample pack as the build writes it, with taps on what a player sees. A data folder
// stands for one device: its database, settings and downloaded resources.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Base.h"
#include "server/DevServer.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"

template <typename T>
T* running() {
  return dynamic_cast<T*>(Base::getRunningBase());
}

class EntryJourney : public ScreenFixture {
 protected:
  // Popup rows sit 204 below the centre of the 1136 x 640 design; the agreement popup holds
  // disagree and agree there with the terms button 100 below the centre.
  static constexpr engine::Vec2 kAnywhere{568, 400};
  static constexpr engine::Vec2 kTermsButton{568, 220};
  static constexpr engine::Vec2 kAgreeButton{668, 116};
  static constexpr engine::Vec2 kTermsClose{1076, 600};

  EntryJourney();
  ~EntryJourney() override;

  // The sample pack served and packaged, as the play command runs it.
  void serveSamplePack();
  bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60));
  template <typename T>
  bool reach(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return stepUntil([] { return running<T>() != nullptr; }, limit);
  }
  // A start of the application: from the splash to the title, through the movie when one
  // is scheduled.
  void startToTitle();
  // Until the running screen waits for no server answer (its loading indicator is gone).
  bool waitForIdle();
  // Tap, read the terms, agree: the title checks the server and prepares the database.
  void agreeToTerms();
  // The terms popup's agree button: tappable and drawn whole, or neither.
  void expectAgreeButtonUsable(bool usable);
  // Taps the visible button showing the picture on the running screen, once what is moving
  // has settled; fails the test when there is none.
  void tapButton(const std::string& image);
  bool hasButton(const std::string& image);
  // Every resource of the pack as if downloaded.
  void installDownloadedResources();
  // A player who has played before: past the tutorial and the terms, registered with the
  // server, with every resource downloaded.
  void makeReturningPlayer();
  // Moves to another device's data folder (a fresh one is a new installation).
  void useDevice(const TempDir& folder);
  std::string resource(const std::string& relative) const;

  TempDir records;
  std::unique_ptr<devserver::DevServer> server;
  std::vector<std::string> previousSearchPaths;
};
