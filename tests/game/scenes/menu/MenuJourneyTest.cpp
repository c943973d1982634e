// The menu as a player reaches it: from the home screen into the live settings, a note
// speed and a timing offset changed and saved, and both in force in the next live; the item
// list and coin exchange; a transfer code issued from the menu.
#include <gtest/gtest.h>

#include "backend/headless/headless_audio.h"
#include "backend/headless/headless_audio_engine.h"
#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/menu/NodeGameMenuSettings.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"
#include "widgets/NodeCommonSlider.h"

namespace {

// Horizontal places of the plus buttons in the coordinates of the sliders' parents: 503.5 + 297 =
// 800.5 for speed and 434.5 + 325 = 759.5 for timing. They have to follow the panel's layout, or
// the taps miss.
constexpr float kSpeedPlusX = 503.5f + 594 / 2.0f;
constexpr float kTimingPlusX = 434.5f + 650 / 2.0f;
constexpr float kTimingRowY = 128;
// A button below this height on screen is still outside the visible part of the list, so tapping
// there would not reach it.
constexpr float kWindowBottom = 120;

class MenuSettingsJourney : public GameJourney {
 protected:
  // Needs the home screen to be showing. It returns false instead of asserting, so the test that
  // calls it reports the failure at its own line.
  bool openMenu() {
    if (!tapPicture("image/home/btn_menu.png")) return false;
    return reach<GameMenuTopScene>();
  }
};

TEST_F(MenuSettingsJourney, a_note_speed_and_a_timing_offset_set_in_the_menu_are_in_force_in_the_next_live) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(openMenu());
  ASSERT_TRUE(tapPicture("image/another/btn_menu4.png"));
  NodeGameMenuSettings* panel = running<GameMenuTopScene>()->liveSettingsPanel;
  ASSERT_NE(panel, nullptr);
  // Taken before the taps, so the result is checked as a change of two hundredths from whatever
  // the first start set.
  const float easy = DataUser::getInstance()->userLiveNodeSpeedEasy;
  // The EASY row's plus button, at the right end of its slider.
  NodeCommonSlider* easyRow = panel->speedSliders[0];
  // Worked out once for both taps, since nothing scrolls between them.
  const engine::Vec2 plus = easyRow->getParent()->convertToWorldSpace({kSpeedPlusX, easyRow->getPositionY()});
  tapAt(plus);
  tapAt(plus);
  // Down to the timing section, until its plus button stands inside the window.
  NodeCommonSlider* timing = panel->timingSlider;
  // Worked out anew on each call, because every drag moves the row.
  const auto timingPlus = [timing] { return timing->getParent()->convertToWorldSpace({kTimingPlusX, kTimingRowY}); };
  // Each drag moves the finger up by 150 and carries the lower rows up with it. The limit of ten
  // ends the loop if the row never arrives, and the assertion after it reports that.
  for (int i = 0; i < 10 && timingPlus().y < kWindowBottom; ++i) drag({568, 150}, {568, 300});
  ASSERT_GE(timingPlus().y, kWindowBottom);
  for (int i = 0; i < 3; ++i) tapAt(timingPlus());
  // The panel's own working value, before OK; the user's copy is checked once OK has been tapped.
  EXPECT_EQ(panel->userLiveTiming, 3);
  ASSERT_TRUE(tapPicture("image/another/btn_ok.png"));
  settle(30);
  EXPECT_EQ(running<GameMenuTopScene>()->liveSettingsPanel, nullptr);
  DataUser* user = DataUser::getInstance();
  EXPECT_NEAR(user->userLiveNodeSpeedEasy, easy + 0.02f, 1e-5);
  EXPECT_EQ(user->userLiveTiming, 3);

  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  // Home builds its buttons once its start-up chain has the news versions.
  ASSERT_TRUE(homeStands());
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(startLiveOnSong());
  ASSERT_TRUE(reach<GameLiveScene>());
  // The session may not exist yet, and its values are compared only once the chart is ready, so
  // both conditions are waited for.
  ASSERT_TRUE(stepUntil([] { return runningLive() != nullptr && runningLive()->isChartReady; }));
  const LiveSession* live = runningLive();
  EXPECT_FLOAT_EQ(live->timingOffset, -0.12f) << "+3 steps of 40 ms: the notes come earlier";
  // A higher speed means a shorter travel time: speed 1 gives 0.5, speed 0 gives 2.0, and 0.42
  // gives 0.5 + 0.58 * 1.5 = 1.37.
  EXPECT_FLOAT_EQ(live->travelTime, 0.5f + (1 - user->userLiveNodeSpeedEasy) * 1.5f);
}

}  // namespace

TEST_F(MenuSettingsJourney, a_drink_from_the_item_list_restores_stamina_and_the_coin_exchange_turns_drinks_into_coins) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  // Drinks the player has been given, and stamina spent on lives.
  user->userItem_update({{"ITEM_ID", "1"}, {"ITEM_NUM", "3"}, {"UPDATE_DATE", ""}});
  // Thirty below the maximum leaves room for the drink's full 10, so the sum below is not cut off.
  // The max keeps stamina from going negative if the maximum is under 30.
  user->userStamina = std::max(0, user->userStaminaMax - 30);
  user->updateUserStatus();
  // Stamina and coins are noted before the menu opens, so both results are checked as differences
  // and do not depend on the starting values.
  const int stamina = user->userStamina;
  const int coins = user->userCoin;
  ASSERT_TRUE(openMenu());
  ASSERT_TRUE(tapPicture("image/another/btn_menu2.png"));
  ASSERT_NE(running<GameMenuTopScene>()->itemListPanel, nullptr);
  ASSERT_TRUE(tapPicture("image/another/btn_use.png", 0));  // the drink heads the list
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  // Loads the status from the store again, so the checks cover what was saved.
  user->setUserStatus();
  EXPECT_EQ(user->userStamina, stamina + 10) << "as the store keeps it";
  EXPECT_EQ(fieldOf(user->userItem_get(1), "ITEM_NUM").asInt(), 2);

  ASSERT_TRUE(tapPicture("image/another/btn_tocoijn.png"));
  settle(30);
  ASSERT_NE(running<GameMenuTopScene>()->coinExchangePanel, nullptr);
  // One of the three drinks has been used, so two taps choose the remaining two: 2 * 1000 coins
  // and none left.
  ASSERT_TRUE(tapPicture("image/another/btn_plus.png", 0));
  ASSERT_TRUE(tapPicture("image/another/btn_plus.png", 0));
  ASSERT_TRUE(tapPicture("image/another/btn_change.png"));
  user->setUserStatus();
  EXPECT_EQ(user->userCoin, coins + 2 * 1000);
  EXPECT_EQ(fieldOf(user->userItem_get(1), "ITEM_NUM").asInt(), 0);
}

TEST_F(MenuSettingsJourney, the_menu_issues_a_transfer_code_the_server_holds_and_ends_at_the_title) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(openMenu());
  ASSERT_TRUE(tapPicture("image/another/btn_menu8.png"));
  GameMenuTopScene* menu = running<GameMenuTopScene>();
  ASSERT_NE(menu->issuePanel, nullptr);
  settle(30);
  ASSERT_TRUE(tapPicture("image/migration/btn_hakkou.png"));
  // The steps that bring up the confirm, complete and finish panels are waited for by condition,
  // not by a fixed number of frames. The fixed settles that follow let a panel come to rest before
  // its button is tapped.
  ASSERT_TRUE(stepUntil([] { return running<GameMenuTopScene>()->issueConfirmPanel != nullptr; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/migration/btn_ok2_new.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameMenuTopScene>()->issueCompletePanel != nullptr; }));
  // The code kept on the player's side is looked up on the test server, so the check shows that
  // both hold the same one.
  const std::string code = AppData::getString("continueCode");
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(server->transferCodeState(code), "issued");
  settle(30);
  ASSERT_TRUE(tapPicture("image/migration/btn_ok2_new.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameMenuTopScene>()->issueFinishPanel != nullptr; }));
  // The menu is already released while the finish panel is still up; its OK then leads to the
  // title.
  EXPECT_FALSE(running<GameMenuTopScene>()->isMenuBusy);
  settle(30);
  ASSERT_TRUE(tapPicture("image/migration/btn_ok2_new.png"));
  EXPECT_TRUE(reach<TitleScene>());
}

TEST_F(MenuSettingsJourney, the_voice_preview_plays_the_downloaded_voice_at_the_volume_being_set) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(openMenu());
  ASSERT_TRUE(tapPicture("image/another/btn_menu5.png"));
  settle(30);
  engine::headless::RecordingAudioEngine* audio = engine::headless::currentAudioEngine();
  ASSERT_NE(audio, nullptr);
  // The index counts from 0, so this is the third play button, the one for the voice.
  ASSERT_TRUE(tapPicture("image/another/btn_play.png", 2));
  const auto& played = audio->plays().back();
  EXPECT_NE(played.path.find("resource/sound/system_voice/title/title_girl1_1.mp3"), std::string::npos) << played.path;
  // A play that could not start would carry the invalid id, so a recorded path alone is not
  // enough.
  EXPECT_NE(played.id, engine::AudioEngine::invalidAudioId) << "the pack holds the voice";
  // The slider has not been moved, so the volume being set is still the user's saved one.
  EXPECT_FLOAT_EQ(played.volume, DataUser::getInstance()->userVolumeVoice);
}
