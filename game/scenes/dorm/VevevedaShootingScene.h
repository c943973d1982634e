// VevevedaShootingScene: a stand-in screen that shows its name and a home button until it is built.
#pragma once

#include "framework/PlaceholderScreen.h"

class VevevedaShootingScene : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  VevevedaShootingScene() : PlaceholderScreen("VevevedaShootingScene") {}
};
