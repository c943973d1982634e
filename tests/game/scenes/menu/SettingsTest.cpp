// The live and system settings on the menu, on the sample pack as built: their step rules,
// what OK, Cancel and a check play write to the settings store and its mirrors.
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/NodeGameMenuTop.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/menu/NodeGameMenuSettings.h"
#include "scenes/menu/NodeGameMenuSystemSettings.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"
#include "widgets/NodeCommonSlider.h"

namespace {

TEST(LiveSettingsRules, a_speed_step_moves_a_hundredth_or_snaps_a_dragged_speed_and_stays_within_0_and_1) {
  struct Case {
    float value, step, expected;
  };
  // From 0.437 a step goes to the next hundredth in its direction, 0.44 up or 0.43 down, and not
  // to 0.447 or 0.427. At 0.995 the step ends at 1.0, and steps beyond 0 or 1 stay at the limit.
  for (const Case& c : {Case{0.40f, 0.01f, 0.41f}, Case{0.40f, -0.01f, 0.39f}, Case{0.437f, 0.01f, 0.44f},
                        Case{0.437f, -0.01f, 0.43f}, Case{1.0f, 0.01f, 1.0f}, Case{0.0f, -0.01f, 0.0f},
                        Case{0.995f, 0.01f, 1.0f}}) {
    // Hundredths have no exact float form, so the comparison allows a small difference.
    EXPECT_NEAR(NodeGameMenuSettings::calcSpeed(c.value, c.step), c.expected, 1e-6) << c.value << " " << c.step;
  }
}

TEST(LiveSettingsRules, the_timing_slider_maps_to_minus_50_to_plus_50_rounding_halves_away_from_zero) {
  // The value is the slider times 100 minus 50: 0.555 gives 5.5, which rounds to 6.
  EXPECT_EQ(NodeGameMenuSettings::convertToTimingValue(0.555f), 6);
  EXPECT_EQ(NodeGameMenuSettings::convertToTimingValue(0.0f), -50);
  EXPECT_EQ(NodeGameMenuSettings::convertToTimingValue(1.0f), 50);
  EXPECT_EQ(NodeGameMenuSettings::convertToTimingValue(0.5f), 0);
  EXPECT_FLOAT_EQ(NodeGameMenuSettings::convertToSliderValue(-50), 0.0f);
  // The way back is (12 + 50) / 100 = 0.62.
  EXPECT_FLOAT_EQ(NodeGameMenuSettings::convertToSliderValue(12), 0.62f);
  EXPECT_EQ(NodeGameMenuSettings::timingText(-7), "-7");
  // Zero carries a plus sign too; the minus appears for negative values.
  EXPECT_EQ(NodeGameMenuSettings::timingText(0), "+0");
  EXPECT_EQ(NodeGameMenuSettings::timingText(12), "+12");
}

GameMenuTopScene* menu() { return dynamic_cast<GameMenuTopScene*>(Base::getRunningBase()); }

// Gives each test the pack's files and a known set of settings. The four volumes differ from one
// another, so a slider wired to the wrong setting shows up in the checks.
class SettingsPanels : public ScreenFixture {
 protected:
  void SetUp() override {
    const std::string pack = samplePackDir();
    if (pack.empty()) GTEST_SKIP() << "no sample pack built";
    // Kept so that TearDown can put the paths back. It stays empty when the test is skipped.
    previousSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({pack + "/resource", pack + "/assets"});
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    // These assignments change DataUser and do not touch the AppData copies. A test that checks
    // AppData after OK therefore sees what the panel wrote.
    user->livePlayMode = 0;
    user->userLiveTiming = 0;
    user->userLiveNodeSpeedEasy = 0.4f;
    user->userLiveNodeSpeedNormal = 0.5f;
    user->userVolumeGameBgm = 0.8f;
    user->userVolumeBgm = 0.3f;
    user->userVolumeSe = 0.6f;
    user->userVolumeVoice = 0.9f;
    user->isLocalNotificationDisable = false;
    user->storyMessageSpeed = 1;
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp; the check for empty keeps it from wiping the
    // search paths then.
    if (!previousSearchPaths.empty()) engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths);
  }

  // Goes to the scene, taps the menu entry if one is given, and reads the panel through the member
  // pointer, so one helper serves both kinds of settings. A negative entry means that the scene
  // opens its panel by itself. The result is null when the menu or the entry is missing.
  template <typename Panel>
  Panel* open(int sceneId, Panel* GameMenuTopScene::*panel, int entry) {
    Manager::gotoScene(sceneId);
    backend.stepFrames(60);
    if (!menu()) return nullptr;
    if (entry >= 0) {
      engine::Node* item = engine::findNode(menu()->menuPage, [entry](engine::Node* n) {
        return n->getTag() == entry && dynamic_cast<engine::MenuItem*>(n) != nullptr;
      });
      if (!item) return nullptr;
      tap(item);
    }
    // The panel is read after these frames, once it exists and has come to rest, because taps use
    // the positions of its buttons.
    settle(30);
    return menu()->*panel;
  }

  // Works out the middle of the node at the moment of the tap, so it stays right after scrolling.
  // A null node is a fatal failure, which lets the tests pass in the result of a search directly.
  void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    backend.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    settle();
  }

  // The item of a line of buttons with that tag, on a panel.
  static engine::Node* item(engine::Node* line, int tag) { return line ? line->getChildByTag(tag) : nullptr; }
  // Finds the nth visible sprite drawing the image, counted from 0, or null when there are fewer.
  // Hidden sprites are not counted.
  static engine::Node* pictureButton(engine::Node* root, const std::string& image, int nth = 0) {
    int seen = 0;
    return engine::findNode(root, [&](engine::Node* n) {
      const auto* sprite = dynamic_cast<engine::Sprite*>(n);
      if (!sprite || !sprite->getTexture() || !sprite->isVisible()) return false;
      const std::string& name = sprite->getTexture()->getName();
      const bool drawsIt = name.ends_with(image);
      // The counter moves on matches alone. For nth 1 the first match compares 0 with 1 and is
      // passed over, and the second compares 1 with 1 and is taken.
      return drawsIt && seen++ == nth;
    });
  }
  // Jumps the panel's first scroll view to a percentage, 0 being the top. The settle matters
  // because the next tap reads its target's position.
  void scrollTo(engine::Node* panel, float percent) {
    auto* view = dynamic_cast<engine::ScrollView*>(engine::findNode(panel, [](engine::Node* n) {
      return dynamic_cast<engine::ScrollView*>(n) != nullptr;
    }));
    ASSERT_NE(view, nullptr);
    view->jumpToPercentVertical(percent);
    settle();
  }

  std::vector<std::string> previousSearchPaths;
};

TEST_F(SettingsPanels, reached_through_its_scene_id_the_menu_opens_the_live_settings_and_ok_saves_what_was_changed) {
  NodeGameMenuSettings* panel = open(234, &GameMenuTopScene::liveSettingsPanel, -1);
  ASSERT_NE(panel, nullptr) << "scene 234 opens the live settings by itself";
  // The menu counts as busy while the panel is open; the last check sees it released again.
  EXPECT_TRUE(menu()->isMenuBusy);
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_speedplus.png")));  // EASY
  ASSERT_NO_FATAL_FAILURE(tap(item(panel->cutInLine, 2)));                               // LIGHT
  ASSERT_NO_FATAL_FAILURE(tap(item(panel->playModeLine, 1)));                           // pro: asks first
  ASSERT_NE(panel->getChildByTag(NodeGameMenuSettings::kProConfirmTag), nullptr);
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_no_pro.png")));
  EXPECT_EQ(panel->getChildByTag(NodeGameMenuSettings::kProConfirmTag), nullptr);
  EXPECT_EQ(panel->livePlayMode, 0) << "no keeps the normal mode";
  // The timing buttons stand further down the list, so they are brought into view before being
  // tapped.
  scrollTo(panel, 70);
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_timing_minus.png")));
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_timing_minus.png")));
  EXPECT_EQ(dynamic_cast<engine::Label*>(panel->timingLabel)->getString(), "-2");
  // Two steps down from 0 give -2, and (-2 + 50) / 100 = 0.48 on the slider: label and slider move
  // together.
  EXPECT_FLOAT_EQ(panel->timingSlider->value, 0.48f);

  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_ok.png")));
  settle(30);
  DataUser* user = DataUser::getInstance();
  // From here the results are read from DataUser and from AppData, since OK has to write both and
  // the panel itself is gone.
  EXPECT_NEAR(user->userLiveNodeSpeedEasy, 0.41f, 1e-6);
  EXPECT_NEAR(AppData::getFloat("userLiveNodeSpeedEasy"), 0.41f, 1e-6);
  EXPECT_FLOAT_EQ(user->userLiveNodeSpeedNormal, 0.5f) << "only the row tapped moves";
  EXPECT_EQ(user->userLiveTiming, -2);
  EXPECT_EQ(AppData::getInt("userLiveTiming"), -2);
  // The light choice sets its own flag and leaves the disable flag off, so the two settings are
  // checked separately.
  EXPECT_TRUE(user->isSkillEffectLight);
  EXPECT_FALSE(AppData::getBool("isSkillEffectDisable"));
  EXPECT_EQ(AppData::getInt("livePlayMode"), 0);
  EXPECT_EQ(menu()->liveSettingsPanel, nullptr) << "the panel slid out and went";
  EXPECT_FALSE(menu()->isMenuBusy);
}

TEST_F(SettingsPanels, cancel_leaves_every_setting_and_its_mirror_as_it_was_and_restarts_the_menu_music) {
  // SetUp fills in the DataUser side alone, so the stored volume is given the same value here.
  AppData::setFloat("userVolumeGameBgm", 0.8f);
  NodeGameMenuSettings* panel = open(230, &GameMenuTopScene::liveSettingsPanel, GameMenuTopScene::kLiveSettings);
  ASSERT_NE(panel, nullptr);
  // Index 1 is the second minus button, the NORMAL row.
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_speedminus.png", 1)));  // NORMAL
  ASSERT_NO_FATAL_FAILURE(tap(item(panel->playModeLine, 1)));
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_do_pro.png")));
  // The choice is held by the panel until OK; the checks after Cancel show that it never reached
  // the user.
  EXPECT_EQ(panel->livePlayMode, 1);
  panel->volumeSliders[0]->setValue(0.1f);
  // Setting the slider does not go through a drag, so the slide event is handed to the panel
  // directly to make it take up the new volume.
  panel->eventFromView("onSlide", panel->volumeSliders[0]);
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_cancel.png")));
  settle(30);
  DataUser* user = DataUser::getInstance();
  EXPECT_FLOAT_EQ(user->userLiveNodeSpeedNormal, 0.5f);
  EXPECT_EQ(user->livePlayMode, 0);
  EXPECT_EQ(AppData::getInt("livePlayMode"), 0);
  // The slide to 0.1 is undone as well, and the music is back to the menu's own piece.
  EXPECT_FLOAT_EQ(user->userVolumeGameBgm, 0.8f);
  EXPECT_EQ(currentBgm(), "bgm_top");
  EXPECT_EQ(menu()->liveSettingsPanel, nullptr);
}

TEST_F(SettingsPanels, a_check_play_saves_the_working_values_and_starts_the_fixed_song_with_the_dummy_guest) {
  NodeGameMenuSettings* panel = open(230, &GameMenuTopScene::liveSettingsPanel, GameMenuTopScene::kLiveSettings);
  ASSERT_NE(panel, nullptr);
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_speedplus.png", 1)));  // NORMAL
  scrollTo(panel, 70);
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/system/btn_check.png")));
  ASSERT_TRUE(menu()->isPopupOpen);
  EXPECT_EQ(fieldOf(menu()->popupParams, "title").asString(), "確認演奏");
  // The confirmation belongs to the menu and not to the settings panel, so its Yes button is
  // searched for from the menu.
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(menu(), "image/system/btn_yes.png")));
  DataUser* user = DataUser::getInstance();
  // The NORMAL speed went from 0.50 to 0.51 on the panel. The live reads the user's settings, so
  // they have to be written before it starts.
  EXPECT_NEAR(AppData::getFloat("userLiveNodeSpeedNormal"), 0.51f, 1e-6) << "saved without OK";
  EXPECT_TRUE(user->isCheckPlay);
  EXPECT_EQ(user->selectedMusicId, 0);
  EXPECT_EQ(user->selectedDifficulty, 2);
  EXPECT_EQ(fieldOf(user->selectedGuest, "USER_INFO_UPDATE_DATE").asString(), "2016-01-01 00:00:00");
  // The scene change takes some frames, so the running scene is looked at after them.
  backend.stepFrames(30);
  EXPECT_NE(dynamic_cast<GameLiveScene*>(Base::getRunningBase()), nullptr);
  // DataUser is shared by the whole test program; the flag is cleared so that later tests do not
  // start with a check play pending.
  user->isCheckPlay = false;
}

TEST_F(SettingsPanels, system_settings_open_with_the_first_run_values_and_ok_saves_volumes_notifications_and_speed) {
  NodeGameMenuSystemSettings* panel =
      open(230, &GameMenuTopScene::systemSettingsPanel, GameMenuTopScene::kSystemSettings);
  ASSERT_NE(panel, nullptr);
  // The sliders stand in the order BGM, SE, voice, and show the 0.3, 0.6 and 0.9 from SetUp.
  EXPECT_FLOAT_EQ(panel->volumeSliders[0]->value, 0.3f);
  EXPECT_FLOAT_EQ(panel->volumeSliders[1]->value, 0.6f);
  EXPECT_FLOAT_EQ(panel->volumeSliders[2]->value, 0.9f);
  // Tag 1 on the notification line turns notifications off, and tag 0 on the speed line stands for
  // speed 0, where SetUp chose 1.
  ASSERT_NO_FATAL_FAILURE(tap(item(panel->notifyLine, 1)));
  ASSERT_NO_FATAL_FAILURE(tap(item(panel->speedLine, 0)));
  // Puts the volumes back to 0.8 but leaves the notification and speed choices as tapped, as the
  // checks after OK confirm.
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_modosu.png")));
  EXPECT_FLOAT_EQ(panel->volumeSliders[0]->value, 0.8f);
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_ok.png")));
  settle(30);
  DataUser* user = DataUser::getInstance();
  EXPECT_TRUE(user->isLocalNotificationDisable);
  EXPECT_TRUE(AppData::getBool("isLocalNotificationDisable"));
  EXPECT_EQ(AppData::getInt("storyMessageSpeed"), 0);
  EXPECT_FLOAT_EQ(AppData::getFloat("userVolumeSe"), 0.8f);
  EXPECT_FLOAT_EQ(user->userVolumeBgm, 0.8f);
  EXPECT_EQ(menu()->systemSettingsPanel, nullptr);
  EXPECT_FALSE(menu()->isMenuBusy);
}

TEST_F(SettingsPanels, system_settings_cancel_keeps_the_saved_values) {
  NodeGameMenuSystemSettings* panel =
      open(230, &GameMenuTopScene::systemSettingsPanel, GameMenuTopScene::kSystemSettings);
  ASSERT_NE(panel, nullptr);
  // Something has to be changed first, or Cancel would have nothing to discard.
  ASSERT_NO_FATAL_FAILURE(tap(item(panel->notifyLine, 1)));
  ASSERT_NO_FATAL_FAILURE(tap(pictureButton(panel, "image/another/btn_cancel.png")));
  settle(30);
  EXPECT_FALSE(DataUser::getInstance()->isLocalNotificationDisable);
  EXPECT_FLOAT_EQ(DataUser::getInstance()->userVolumeBgm, 0.3f);
  EXPECT_EQ(menu()->systemSettingsPanel, nullptr);
}

}  // namespace
