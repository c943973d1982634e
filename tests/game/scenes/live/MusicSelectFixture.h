// A music select after the tutorial on a fresh user store: normal lives, song 1 EASY chosen
// and open to the player; the local game server answers the select's server check.
#pragma once

#include <memory>

#include "LiveSelectServer.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "support/ScreenFixture.h"

class MusicSelectFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    liveServer = std::make_unique<LiveSelectServer>(writable.path());
    ASSERT_TRUE(liveServer->server);
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->liveType = 0;
    user->selectedMusicId = 1;
    user->selectedDifficulty = 1;
    user->userMusic_insert({{"MUSIC_ID", 1}, {"DIFFICULTY", 1}, {"PLAY_COUNT", 0}, {"HIGH_SCORE", 0}, {"CELAR_COUNT", 0}});
  }
  // The live select built anew, frames after its song panel was built; its song panel.
  NodeGameLiveMusicSelect* open(int frames) {
    if (!LiveSelectServer::open(backend)) return nullptr;
    backend.stepFrames(frames);
    // The panel may have left the select meanwhile (an event's top).
    auto* select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
    return select ? select->musicSelectPanel : nullptr;
  }

  std::unique_ptr<LiveSelectServer> liveServer;
};
