// The shooting mini-game's scene on the headless director and the real audio middleware over
// the scripted output device: its states, the song clock, stamina, continue and clear.
#include <gtest/gtest.h>

#include "core/CRIUtil.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/OverlayTags.h"
#include "scenes/dorm/VevevedaShootingScene.h"
#include "support/ScreenFixture.h"
#include "support/WavFile.h"

namespace {

// Drives the whole scene by stepping the backend's frames and sending it, through eventFromView,
// the events that its popup buttons and the device would send. The constructor prepares user,
// tables and song files before a scene is created, because the scene reads them on its way into
// play. The tests then follow gameState, where 6 is running play, 8 a game held by a popup or a
// loss, 9 the frame before a pause popup and 5 the settled end, and compare the stored user's
// stamina, jewels and coins.
constexpr int kSong = 40001;
// Has to equal STAMINA in the title row primed below.
constexpr int kStaminaCost = 5;
// Short, so that the test which plays to the end soon gets there.
constexpr double kSongSeconds = 4;

class ShootingSceneTest : public ScreenFixture {
 protected:
  // setUserStatus comes first because it loads the stored user and would otherwise overwrite the
  // values set after it.
  ShootingSceneTest() {
    DataUser* user = DataUser::getInstance();
    user->setUserStatus();
    user->selectedMusicId = kSong;
    user->selectedDifficulty = 1;
    user->liveType = 0;
    user->isTutorialEnd = true;
    user->userStaminaMax = 20;
    user->userStamina = 20;
    user->userCandy = 0;
    user->userFreeCandy = 10;
    user->batteryLevel = 1;
    user->userVolumeGameBgm = user->userVolumeGameSe = user->userVolumeGameVoice = 1;
    user->updateUserStatus();
    DataMaster* master = DataMaster::getInstance();
    master->primeTable("master_title.json", R"([{}, {"ID":40001,"LEVEL":1,"TITLE":"シューティング","MUSIC":"song_40001",
        "STAMINA":5}])");
    master->primeTable("master_af_bg_speed.json", R"([{}, {"LEVEL":1,"SPEED":60}])");
    master->primeTable("master_af_enemy.json", R"([{}, {"ID":1,"EASY_HP":1}])");
    // A single coin at the craft's own height is the whole schedule. Nothing here can hurt the
    // player, so lives fall only when a test sets them, but the coin may add to the field's coins.
    master->primeTable("master_af_enemy_time1.json", R"([{}, {"ENEMY_TYPE":3,"ENEMY_ID":1,"AT":1,"POSY":320}])");
    writeSong("song_40001.wav");
  }
  // The song's cue sheet, its audio (a file name that is missing leaves the song silent) and
  // the effect sheets.
  void writeSong(const std::string& audioFile) {
    const std::string root = writable.path() + "resource/";
    engine::FileUtils::getInstance().createDirectory(root + "sound/se/shooting");
    engine::FileUtils::getInstance().createDirectory(root + "sound/music");
    engine::FileUtils::getInstance().createDirectory(root + "music");
    writeFile(root + "sound/ZuvoVarivod.acf",
              R"({"categories":[{"name":"BGM","volume":1.0},{"name":"SE","volume":1.0},{"name":"VOICE","volume":1.0}]})");
    writeFile(root + "sound/se/shooting/shooting_effect.acb", R"({"cues":[]})");
    writeFile(root + "sound/music/live_voice.acb", R"({"cues":[]})");
    writeFile(root + "music/song_40001.acb",
              R"({"cues":[{"id":0,"name":"song_40001","file":")" + audioFile + R"(","category":"BGM"}]})");
    // The playable file is written whatever the name passed in; only the cue's reference decides
    // whether the song is heard.
    writeFile(root + "music/song_40001.wav", makeWav(kSongSeconds, 440, 44100, 2, 0.1));
  }

  // Null while another kind of scene is running.
  VevevedaShootingScene* scene() const { return dynamic_cast<VevevedaShootingScene*>(Base::getRunningBase()); }

  void enter() {
    engine::Director* director = engine::Director::getInstance();
    // Tests that enter more than once replace the running scene; the first entry has none to
    // replace.
    if (director->getRunningScene()) {
      director->replaceScene(VevevedaShootingScene::createScene());
    } else {
      director->runWithScene(VevevedaShootingScene::createScene());
    }
    backend.stepFrames(1);
  }

  // Into play, with the song heard.
  void enterPlaying() {
    enter();
    // State 6 alone is not enough, since stamina and play count are settled only when the song is
    // heard. The 600 is a limit in frames, not a fixed wait.
    ASSERT_TRUE(backend.stepUntil([this] { return scene()->gameState == 6 && scene()->waitingForAudio == 0; }, 600));
  }

  bool stepUntilState(int state, int frames) {
    // The null check covers frames in which the shooting scene is not the running one.
    return backend.stepUntil([this, state] { return scene() && scene()->gameState == state; }, frames);
  }

  static int stamina() { return DataUser::getInstance()->userStamina; }
  // A song that was never paid for reads as 0.
  static int playCount() { return fieldOf(DataUser::getInstance()->userMusic_get(kSong, 1), "PLAY_COUNT").asInt(); }
};

TEST_F(ShootingSceneTest, the_stamina_is_paid_and_the_play_counted_once_when_the_song_is_first_heard) {
  enter();
  EXPECT_EQ(stamina(), 20) << "nothing is paid before the song plays";
  ASSERT_TRUE(backend.stepUntil([this] { return scene()->waitingForAudio == 0; }, 600));
  EXPECT_EQ(stamina(), 20 - kStaminaCost);
  EXPECT_EQ(playCount(), 1);

  backend.stepFrames(30);
  scene()->eventFromView("applicationDidEnterBackground", nullptr);
  EXPECT_EQ(scene()->gameState, 8);
  EXPECT_EQ(fieldOf(scene()->popupParams, "title").asString(), "一時停止");
  const float pausedAt = scene()->songTime;
  backend.stepFrames(60);
  EXPECT_FLOAT_EQ(scene()->songTime, pausedAt) << "the clock stands while paused";
  // Closing the popup and sending its event take the place of a button press, in that order.
  scene()->closePopup();
  scene()->eventFromView("onResume", nullptr);
  ASSERT_TRUE(stepUntilState(6, 120));
  // The tolerance of 0.05 seconds leaves room for about three frames played since the clock
  // restarted.
  EXPECT_NEAR(scene()->songTime, pausedAt, 0.05);

  // Lives are set directly, so the loss is found by the scene's own check and not through a
  // collision.
  scene()->field().lives = 0;
  ASSERT_TRUE(stepUntilState(8, 10)) << "lost";
  const float lostAt = scene()->songTime;
  ASSERT_TRUE(backend.stepUntil([this] { return fieldOf(scene()->popupParams, "type").asInt() == 14; }, 300))
      << "the continue popup follows the game-over picture";
  scene()->closePopup();
  scene()->eventFromView("onContinue", nullptr);
  // A continue costs four jewels: 10 become 6.
  EXPECT_EQ(DataUser::getInstance()->userFreeCandy, 6);
  EXPECT_EQ(scene()->field().lives, 3);
  EXPECT_EQ(scene()->field().invincibleFrames, 180);
  EXPECT_EQ(analytics(), (std::vector<std::string>{"use_jewel/shooting_continue"}));
  ASSERT_TRUE(stepUntilState(6, 120));
  EXPECT_NEAR(scene()->songTime, lostAt, 0.05) << "the song goes on from the second it stopped";
  // Half a second more of play, in which a second payment would show up.
  backend.stepFrames(30);
  EXPECT_EQ(stamina(), 20 - kStaminaCost) << "neither a resume nor a continue pays again";
  EXPECT_EQ(playCount(), 1);
}

TEST_F(ShootingSceneTest, a_player_short_of_stamina_does_not_start_and_pays_nothing) {
  // One below the cost, the highest stamina that must still be refused.
  DataUser::getInstance()->userStamina = kStaminaCost - 1;
  DataUser::getInstance()->updateUserStatus();
  enter();
  backend.stepFrames(120);
  EXPECT_EQ(scene()->gameState, 8);
  EXPECT_EQ(scene()->field().player, nullptr) << "the field was not built";
  EXPECT_EQ(fieldOf(scene()->popupParams, "title").asString(), "スタミナ不足");
  EXPECT_EQ(stamina(), kStaminaCost - 1);
  EXPECT_EQ(playCount(), 0);
  scene()->closePopup();
  // The event name is read from the popup's own parameters, which outlast closePopup, so this also
  // shows that the button leads out of the scene.
  scene()->eventFromView(fieldOf(scene()->popupParams, "positiveSelector").asString(), nullptr);
  backend.stepFrames(2);
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 10);
}

TEST_F(ShootingSceneTest, the_song_s_end_clears_the_game_within_sixty_frames_with_the_coins_granted_first) {
  enterPlaying();
  scene()->field().coins = 120;
  const int coinsBefore = DataUser::getInstance()->userCoin;
  int framesAfterEnd = 0;
  while (scene()->gameState == 6 && framesAfterEnd <= 120) {
    backend.stepFrames(1);
    // A negative time marks the ended playback. The frame that first sees it is counted too, which
    // is why the bound below is 61 for a delay of sixty frames.
    if (CRIUtil::getAudioTime(scene()->playbackId) < 0) ++framesAfterEnd;
  }
  EXPECT_EQ(scene()->gameState, 5) << "the frame that saw the end settles";
  EXPECT_LE(framesAfterEnd, 61);
  // Not an exact 120, because the scheduled coin may have been picked up as well.
  EXPECT_GE(scene()->field().coins, 120);
  EXPECT_EQ(DataUser::getInstance()->userCoin, coinsBefore + scene()->field().coins) << "before the clear animation runs";
  // The overlay is still missing in the settling frame and appears one frame later, which proves
  // that the coins were granted before it.
  EXPECT_EQ(scene()->getChildByTag(VevevedaShootingScene::kOverlayTag), nullptr);
  backend.stepFrames(1);
  EXPECT_NE(scene()->getChildByTag(VevevedaShootingScene::kOverlayTag), nullptr);
  EXPECT_TRUE(backend.stepUntil([] { return DataUser::getInstance()->currentSceneId == 10; }, 60 * 8));
}

TEST_F(ShootingSceneTest, a_battery_falling_to_twenty_or_ten_percent_pauses_a_running_game) {
  struct Case {
    float before, now;
    bool pauses;
  };
  // A pause needs a mark to be crossed or reached: 0.25 to 0.15 passes 0.2, and 0.12 to 0.1 lands
  // on 0.1. From 0.15 to 0.12 and from 0.5 to 0.3 no mark lies between.
  for (const Case& c : {Case{0.25f, 0.15f, true}, Case{0.15f, 0.12f, false}, Case{0.12f, 0.1f, true},
                        Case{0.5f, 0.3f, false}}) {
    // Each entry pays 5 stamina, so the four cases use up the 20 given by the fixture; a fifth
    // would need more.
    enterPlaying();
    scene()->lastBatteryLevel = c.before;
    DataUser::getInstance()->batteryLevel = c.now;
    scene()->eventFromView("onBatteryLevel", nullptr);
    EXPECT_EQ(scene()->gameState, c.pauses ? 9 : 6) << c.before << " to " << c.now;
    EXPECT_FLOAT_EQ(scene()->lastBatteryLevel, c.now);
    backend.stepFrames(1);
    EXPECT_EQ(scene()->gameState, c.pauses ? 8 : 6) << "the pause popup follows on the next frame";
  }
}

// One frame after entering, the scene is still loading, so neither a call nor a move to the
// background may open a pause popup.
TEST_F(ShootingSceneTest, an_interruption_outside_play_changes_nothing) {
  enter();
  EXPECT_NE(scene()->gameState, 6);
  const int state = scene()->gameState;
  scene()->eventFromView("onCallIncoming", nullptr);
  scene()->eventFromView("applicationDidEnterBackground", nullptr);
  EXPECT_EQ(scene()->gameState, state);
  EXPECT_TRUE(scene()->popupParams.empty());
}

TEST_F(ShootingSceneTest, a_continue_without_four_jewels_offers_to_give_up_and_giving_up_grants_nothing) {
  // One jewel short of the price of a continue.
  DataUser::getInstance()->userFreeCandy = 3;
  enterPlaying();
  scene()->field().coins = 50;
  scene()->field().lives = 0;
  ASSERT_TRUE(backend.stepUntil([this] { return fieldOf(scene()->popupParams, "type").asInt() == 14; }, 400));
  scene()->closePopup();
  scene()->eventFromView("onContinue", nullptr);
  backend.stepFrames(2);
  // The jewel shortage: its no offers to give up.
  ASSERT_NE(scene()->getChildByTag(overlay::kToBuyTag), nullptr);
  // The shortage notice is an overlay of its own with its own closing call, separate from
  // closePopup.
  scene()->closeToBuyPopup();
  scene()->eventFromView("onToBuyNo", nullptr);
  backend.stepFrames(2);
  EXPECT_EQ(fieldOf(scene()->popupParams, "type").asInt(), 16);
  // Declining to give up leads back to the continue popup, so the player is not stuck between the
  // two.
  EXPECT_EQ(fieldOf(scene()->popupParams, "negativeSelector").asString(), "onContinuePop");
  EXPECT_EQ(DataUser::getInstance()->userFreeCandy, 3);
  // Read before leaving, so that the 50 coins collected on the field would show if they were
  // granted.
  const int coins = DataUser::getInstance()->userCoin;
  scene()->closePopup();
  scene()->eventFromView("exitGame", nullptr);
  backend.stepFrames(2);
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 10);
  EXPECT_EQ(DataUser::getInstance()->userCoin, coins);
}

TEST_F(ShootingSceneTest, a_song_that_never_plays_shows_the_load_error_and_the_scene_starts_again) {
  // Replaces the constructor's cue sheet, and so has to come before the scene is entered.
  writeSong("missing.wav");
  enter();
  ASSERT_TRUE(backend.stepUntil([this] { return scene()->gameState == 8; }, 800));
  EXPECT_EQ(fieldOf(scene()->popupParams, "title").asString(), "読み込みエラー");
  // Nothing is paid, because payment waits for the song to be heard.
  EXPECT_EQ(stamina(), 20);
  // Kept for comparing addresses only; the scene behind it is replaced below.
  VevevedaShootingScene* first = scene();
  scene()->closePopup();
  scene()->eventFromView("onMusicLoadError", nullptr);
  backend.stepFrames(2);
  ASSERT_NE(scene(), nullptr);
  EXPECT_NE(scene(), first);
}

}  // namespace
