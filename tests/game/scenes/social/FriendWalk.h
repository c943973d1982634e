// The walk to the friends scene that the friend journeys share: from home through the menu,
// the scene's summary in.
#pragma once

#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/social/GameFriendTopScene.h"
#include "support/GameJourney.h"

template <typename Journey>
class FriendWalk : public Journey {
 protected:
  static GameFriendTopScene* friends() { return GameJourney::running<GameFriendTopScene>(); }

  bool reachFriends() {
    if (!this->homeStands() || !this->tapPicture("image/home/btn_menu.png") || !this->template reach<GameMenuTopScene>()) {
      return false;
    }
    this->settle(30);
    if (!this->tapPicture("image/another/btn_menu7.png") || !this->template reach<GameFriendTopScene>()) return false;
    return this->waitWhileLoading() && (this->settle(30), true);
  }
};
