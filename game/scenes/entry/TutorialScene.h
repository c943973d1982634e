// TutorialScene: until the tutorial is built, its screen shows its name and lets the player
// finish the tutorial at once, so the full resources and the home screen open up.
#pragma once

#include "framework/PlaceholderScreen.h"

class TutorialScene : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  TutorialScene() : PlaceholderScreen("TutorialScene") {}
  void onEnter() override;

  static constexpr int kFinishButtonTag = 2;

 private:
  void finishTutorial();
  bool hasFinishButton_ = false;
};
