/*
 * Checks what initialize() leaves in the shared DataUser object: start values with no settings
 * stored, values mirrored from AppData, and the split between fields a second call resets and
 * fields it keeps. Each test prepares settings or fields, calls initialize() and reads the public
 * fields back. The fixture constructor has already called it once, so the calls here are repeats
 * on the same object.
 */
#include "UserFixture.h"
#include "core/AppData.h"

namespace {

class StateTest : public UserFixture {};

}  // namespace

TEST_F(StateTest, empty_settings_give_the_start_values) {
  user().initialize();
  EXPECT_EQ(user().selectedMainPartyId, 1);
  EXPECT_EQ(user().selectedMusicId, 1);
  EXPECT_EQ(user().selectedDifficulty, 1);
  EXPECT_EQ(user().charaListSortOrder, 1);
  EXPECT_FALSE(user().isTutorialEnd);
  EXPECT_EQ(user().livePlayMode, 0);
  EXPECT_FLOAT_EQ(user().userVolumeBgm, 0.0f);
  EXPECT_FLOAT_EQ(user().memAlertThreshold, 0.2f);
  EXPECT_EQ(user().slideLaneTimer, 6);
  EXPECT_EQ(user().titleDebugCount, -1);
}

TEST_F(StateTest, settings_mirrors_are_loaded) {
  struct Case {
    int stored;
    int expected;
  };
  // A stored 0 is not accepted as a party and falls back to 1, while 3 passes through unchanged.
  for (const Case c : {Case{3, 3}, Case{0, 1}}) {
    AppData::setInt("selectedMainPartyId", c.stored);
    user().initialize();
    EXPECT_EQ(user().selectedMainPartyId, c.expected);
  }
  AppData::setFloat("userVolumeSe", 0.5f);
  AppData::setBool("isTutorialEnd", true);
  AppData::setInt("FIXED_SCORE_EVENT_USE_STAMINA_KEISU", 2);
  user().initialize();
  EXPECT_FLOAT_EQ(user().userVolumeSe, 0.5f);
  EXPECT_TRUE(user().isTutorialEnd);
  EXPECT_EQ(user().fixedScoreEventUseStaminaKeisu, 2);
}

// Selections, filters and screen flags return to their start values, but the last live result and
// the coins must outlive the call.
TEST_F(StateTest, a_second_initialize_resets_selections_and_keeps_results) {
  user().initialize();
  user().selectedMusicId = 7;
  user().liveType = 2;
  user().isWideScreen = 1;
  user().musicFilterMotherOff = true;
  user().liveResult["score"] = 1234;
  user().userCoin = 55;
  user().initialize();
  EXPECT_EQ(user().selectedMusicId, 1);
  EXPECT_EQ(user().liveType, 0);
  EXPECT_EQ(user().isWideScreen, 0);
  EXPECT_FALSE(user().musicFilterMotherOff);
  EXPECT_EQ(fieldOf(user().liveResult, "score").asInt(), 1234);
  EXPECT_EQ(user().userCoin, 55);
}
