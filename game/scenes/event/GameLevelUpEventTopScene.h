// GameLevelUpEventTopScene: a stand-in screen that shows its name and a home button until it is built.
#pragma once

#include "framework/PlaceholderScreen.h"

class GameLevelUpEventTopScene : public PlaceholderScreen {
 public:
  static engine::Scene* createScene();
  GameLevelUpEventTopScene() : PlaceholderScreen("GameLevelUpEventTopScene") {}
};
