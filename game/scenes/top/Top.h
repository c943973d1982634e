// Top: the home screen. Until it is built it shows its name, the home button and a way
// into the live.
#pragma once

#include "framework/PlaceholderScreen.h"

class Top : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  Top() : PlaceholderScreen("Top") {}
  void onEnter() override;

  static constexpr int kLiveButtonTag = 2;

 private:
  bool hasLiveButton_ = false;
};
