// TutorialScene: until the tutorial is built, its screen shows its name and lets the player
// finish the tutorial at once, so the full resources and the home screen open up.
#pragma once

#include "data/Variant.h"
#include "framework/PlaceholderScreen.h"

class TutorialScene : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  TutorialScene() : PlaceholderScreen("TutorialScene") {}
  void onEnter() override;
  // The row of the packaged tutorial settings for DataUser's tutorial phase and step; empty
  // when there is none.
  static FieldMap getTutorialData();
  // The guest of the first live, also the guest of a check play.
  static FieldMap getDummyFriendData();

  static constexpr int kFinishButtonTag = 2;

 private:
  void finishTutorial();
  bool hasFinishButton_ = false;
};
