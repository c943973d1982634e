// GachaWalk: a player at the gacha top, reached from home, drawing through the confirmation,
// the animation (watched or skipped) and the result, and back. A template over the journey
// it extends (GameJourney, or the gallery's walk).
#pragma once

#include <gtest/gtest.h>

#include "data/user/DataUser.h"
#include "scenes/gacha/GameGachaAnimationScene.h"
#include "scenes/gacha/GameGachaResultScene.h"
#include "scenes/gacha/GameGachaTopScene.h"
#include "scenes/gacha/ScoutScene.h"

template <typename Journey>
class GachaWalk : public Journey {
 protected:
  using Seconds = typename Journey::Seconds;

  // A first-start player with these jewels (free, paid) and friend points.
  void reachHomeHolding(int freeJewels, int paidJewels, int friendPoints) {
    ASSERT_NO_FATAL_FAILURE(this->reachHomeOnFirstStart());
    DataUser* user = DataUser::getInstance();
    user->userFreeCandy = freeJewels;
    user->userCandy = paidJewels;
    user->userFriendPoint = friendPoints;
    user->updateUserStatus();
  }

  void openTheGachaFromHome() {
    ASSERT_TRUE(this->tapPicture("image/home/new/btn_gacha.png"));
    ASSERT_TRUE(this->template reach<GameGachaTopScene>());
    this->settle(30);
  }

  void openTheScoutsFromTheGacha() {
    ASSERT_TRUE(this->tapPicture("image/gacha/btn_scout.png"));
    ASSERT_TRUE(this->template reach<ScoutScene>());
    this->settle(40);
  }

  // From the confirmation's yes to the result screen, skipping nothing.
  void drawThroughTheAnimation() {
    ASSERT_TRUE(this->tapPicture("image/system/btn_yes.png"));
    ASSERT_TRUE(this->template reach<GameGachaAnimationScene>());
    ASSERT_TRUE(this->template reach<GameGachaResultScene>(Seconds(180)));
    this->settle(20);
  }

  // From the confirmation's yes to the result screen, the opening and the cards skipped.
  void drawSkippingTheAnimation() {
    ASSERT_TRUE(this->tapPicture("image/system/btn_yes.png"));
    ASSERT_TRUE(this->template reach<GameGachaAnimationScene>());
    ASSERT_TRUE(this->tapPicture("image/story/btn_skip.png"));
    ASSERT_TRUE(this->tapPicture("image/story/btn_skip.png"));
    ASSERT_TRUE(this->template reach<GameGachaResultScene>());
    this->settle(20);
  }

  void backToTheTop() {
    ASSERT_TRUE(this->tapPicture("image/system/btn_back.png"));
    ASSERT_TRUE(this->template reach<GameGachaTopScene>());
    this->settle(30);
  }
};
