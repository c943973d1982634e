// SplashScene: a stand-in screen that shows its name and a home button until it is built.
#pragma once

#include "framework/PlaceholderScreen.h"

class SplashScene : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  SplashScene() : PlaceholderScreen("SplashScene") {}
};
