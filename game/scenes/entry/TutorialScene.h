// TutorialScene: a stand-in screen that shows its name and a home button until it is built.
#pragma once

#include "framework/PlaceholderScreen.h"

class TutorialScene : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  TutorialScene() : PlaceholderScreen("TutorialScene") {}
};
