// GameLiveSelectScene: until the full song select is built, a plain list of the songs with
// one button per difficulty; a tap chooses the song and difficulty and starts the live.
#pragma once

#include "framework/Base.h"

class GameLiveSelectScene : public Base {
 public:
  static engine::Scene* createScene();
  void onEnter() override;

 private:
  void startLive(int musicId, int difficulty);
  bool isBuilt_ = false;
};
