// A music select after the tutorial on a fresh user store: normal lives, song 1 EASY chosen
// and open to the player.
#pragma once

#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "support/ScreenFixture.h"

class MusicSelectFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->liveType = 0;
    user->selectedMusicId = 1;
    user->selectedDifficulty = 1;
    user->userMusic_insert({{"MUSIC_ID", 1}, {"DIFFICULTY", 1}, {"PLAY_COUNT", 0}, {"HIGH_SCORE", 0}, {"CELAR_COUNT", 0}});
  }
  // The live select built anew, frames after its entry; its song panel.
  NodeGameLiveMusicSelect* open(int frames) {
    Manager::gotoScene(10);
    backend.stepFrames(frames);
    auto* select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
    return select ? select->musicSelectPanel : nullptr;
  }
};
