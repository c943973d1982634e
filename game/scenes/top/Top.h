// Top: the home screen. Until it is built it runs the first steps of its start-up chain
// (registering a new player, the tutorial's way on to the song select, the day's login
// bonus) and shows its name, the home button and the ways into the live and the menu.
#pragma once

#include "framework/PlaceholderScreen.h"

class Top : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  Top() : PlaceholderScreen("Top") {}
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  // Starts the registration when the player has no user id yet, else the chain.
  void initAppData();
  // Runs the chain's step checkStep.
  void check();

  int checkStep = 0;

  static constexpr int kLiveButtonTag = 2;

 private:
  void addLiveButton();
  bool isEntered_ = false;
};
