// Stamina recovered where a player runs short of it: the song select's shortage opens the
// recovery choice, jewels refill the stamina, and the song tapped again goes on to the live.
#include <gtest/gtest.h>

#include "data/user/DataUser.h"
#include "framework/OverlayTags.h"
#include "framework/UsePopupParts.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"

namespace {

class StaminaJourney : public GameJourney {
 protected:
  static bool shortageShown() {
    auto* select = running<GameLiveSelectScene>();
    return select && select->getChildByTag(overlay::kStaminaRecoverWayTag) != nullptr;
  }
};

TEST_F(StaminaJourney, short_of_stamina_at_the_song_select_jewels_refill_it_and_the_song_then_starts) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  user->userStamina = 0;
  user->userFreeCandy = usepopup::kJewelPrice + 3;
  user->updateUserStatus();
  const int jewels = usepopup::jewelsHeld();
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->liveButton; }));
  settle();
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(chooseNormalSongs());
  // A song not downloaded yet is fetched by the first tap; the next one meets the shortage.
  for (int tap = 0; tap < 2 && !shortageShown(); ++tap) {
    tapCentredDisc();
    waitWhileLoading();
    settle();
  }
  ASSERT_TRUE(shortageShown());
  EXPECT_GT(user->pendingStaminaCost, 0);
  ASSERT_TRUE(tapPicture("image/system/btn_use_juel.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  user->setUserStatus();
  EXPECT_EQ(user->userStamina, user->userStaminaMax) << "as the store keeps it";
  EXPECT_EQ(usepopup::jewelsHeld(), jewels - usepopup::kJewelPrice);
  // The pack's score event runs: the live waits for the player's next tap on the song.
  EXPECT_EQ(running<GameLiveSelectScene>()->guestSelectPanel, nullptr);
  EXPECT_TRUE(startLiveOnSong());
}

}  // namespace
