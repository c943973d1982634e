// Top: the home screen. Until it is built it registers a new player with the server (the
// first step of its start-up chain) and shows its name, the home button and a way into
// the live.
#pragma once

#include "framework/PlaceholderScreen.h"

class Top : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  Top() : PlaceholderScreen("Top") {}
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  // Starts the registration when the player has no user id yet.
  void initAppData();

  static constexpr int kLiveButtonTag = 2;

 private:
  void addLiveButton();
  bool isEntered_ = false;
};
