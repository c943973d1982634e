/*
 * Runs the live result scene on a headless-style test backend, stepping frames and sending taps,
 * and compares what the panels show with a result map planted in the DataUser singleton. Each test
 * adjusts that shared state before the scene is made, opens the scene, then follows it from the
 * score panel to the gain panel and on to love. Taps are spaced by stepped frames, because a panel
 * has to finish sliding in before it is tapped. Other tests cover the tutorial's detour and the
 * texture cache being emptied when the scene is created.
 */
#include <gtest/gtest.h>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Texture2D.h"
#include "framework/Base.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "framework/OverlayTags.h"
#include "scenes/liveresult/NodeGameLiveResultGain.h"
#include "scenes/liveresult/NodeGameLiveResultLove.h"
#include "scenes/liveresult/NodeGameLiveResultScore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/WavFile.h"
#include "widgets/NodeCommonCustomLabel.h"

namespace {

class ResultSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    DataMaster::getInstance()->clearCache();
    DataMaster::getInstance()->primeTable("master_title.json",
                                          R"([{}, {"ID":900,"LEVEL":2,"TITLE":"test song","TYPE":1,"DISC_LV":7}])");
    DataUser* user = DataUser::getInstance();
    user->prepareDatabase(true);
    user->selectedMusicId = 900;
    // The song id and difficulty match the ID 900 and LEVEL 2 of the title row primed above;
    // change them together.
    user->selectedDifficulty = 2;
    user->isTutorialEnd = true;
    user->liveType = 0;
    user->adSwitch = 0;
    user->liveMissionRewards.clear();
    // The default result stays inside rank 4: 30 held plus 50 gained is 80 of 100, so no rank-up
    // popup interrupts the gain panel unless a test overrides the map.
    user->liveResult = {{"perfectCount", 40}, {"greatCount", 3}, {"goodCount", 0}, {"badCount", 0},
                        {"missCount", 0},     {"combo", 43},     {"score", 12345.0f}, {"rank", 3},
                        {"highScore", 9000},  {"isFullCombo", true}, {"isHighScore", true},
                        {"beforeUserRank", 4}, {"beforeUserExp", 30}, {"beforeUserExpMax", 100},
                        {"beforeUserCoin", 1000}, {"afterUserRank", 4}, {"gainExp", 50}, {"gainCoin", 250}};
    // DataUser is a singleton, so drops left by an earlier test would otherwise show up in this
    // one.
    user->liveDropCharaIds.clear();
    user->liveDropCharaIsNew.clear();
    user->liveDropItemIds.clear();
    DataMaster::getInstance()->primeTable("master_user_rank.json", R"([{}, {"RANK":4,"EXP":100,"STAMINA":20},
        {"RANK":5,"EXP":200,"STAMINA":21}, {"RANK":6,"EXP":300,"STAMINA":21}, {"RANK":7,"EXP":400,"STAMINA":22}])");
  }
  // The master tables and the search paths outlive the fixture, so both are put back here for
  // whichever test runs next.
  void TearDown() override {
    DataMaster::getInstance()->clearCache();
    engine::FileUtils::getInstance().setSearchPaths(searchPaths_);
  }

  // Data must be set before this call. The result is null if the running scene is of another type.
  GameLiveResultScene* open() {
    engine::Director::getInstance()->runWithScene(GameLiveResultScene::createScene());
    backend.stepFrames(1);
    return dynamic_cast<GameLiveResultScene*>(Base::getRunningBase());
  }
  NodeGameLiveResultScore* scorePanel(GameLiveResultScene* scene) {
    return dynamic_cast<NodeGameLiveResultScore*>(scene->currentPanel());
  }
  void tap() { backend.tap({568, 320}, 1); }
  // Taps through the score panel until the gain panel is on screen.
  NodeGameLiveResultGain* reachGain(GameLiveResultScene* scene) {
    // The first tap ends the counting and the second leaves the panel; the single frame between
    // them lets the first take effect.
    backend.stepFrames(20);
    tap();
    backend.stepFrames(1);
    tap();
    // The wait gives up after 120 frames, and the cast below then yields null, so callers assert
    // on the result before using it.
    backend.stepUntil([&] { return dynamic_cast<NodeGameLiveResultGain*>(scene->currentPanel()) != nullptr; }, 120);
    auto* gain = dynamic_cast<NodeGameLiveResultGain*>(scene->currentPanel());
    if (gain) backend.stepFrames(20);  // past its slide-in
    return gain;
  }

  WritableDirFixture dir;
  // Captured while the fixture is constructed, before a test body can replace the paths, so
  // TearDown restores the original list.
  std::vector<std::string> searchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
};

TEST_F(ResultSceneTest, score_panel_counts_the_result_map_up_and_stamps_its_marks) {
  GameLiveResultScene* scene = open();
  ASSERT_NE(scene, nullptr);
  NodeGameLiveResultScore* panel = scorePanel(scene);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->perfectCount, 40);
  EXPECT_EQ(panel->score, 12345);
  EXPECT_EQ(panel->rankSe, "se_game_a");
  ASSERT_TRUE(backend.stepUntil([&] { return panel->step == NodeGameLiveResultScore::kShown; }, 60 * 20));
  // Label 6 carries the score and label 0 the perfect count.
  EXPECT_EQ(panel->countLabel(6)->getCurrentValue(), 12345);
  EXPECT_EQ(panel->countLabel(0)->getCurrentValue(), 40);
  // The marks are checked 60 frames after the counts end, leaving time for them to be stamped.
  backend.stepFrames(60);
  EXPECT_TRUE(panel->fullComboMark()->isVisible());
  EXPECT_TRUE(panel->highScoreMark()->isVisible());
  EXPECT_TRUE(panel->rankBadge()->isVisible());
}

TEST_F(ResultSceneTest, a_tap_finishes_the_counts_and_a_second_tap_walks_on_to_the_gain_panel) {
  GameLiveResultScene* scene = open();
  NodeGameLiveResultScore* panel = scorePanel(scene);
  backend.stepFrames(20);  // past the slide-in
  tap();
  backend.stepFrames(1);
  EXPECT_EQ(panel->step, NodeGameLiveResultScore::kShown);
  EXPECT_EQ(panel->countLabel(6)->getCurrentValue(), 12345);
  EXPECT_TRUE(panel->rankBadge()->isVisible());
  // Only one frame has passed since the tap, so full opacity shows that the badge was put in its
  // final state and is not still fading in.
  EXPECT_EQ(panel->rankBadge()->getOpacity(), 255);
  tap();
  ASSERT_TRUE(backend.stepUntil([&] { return dynamic_cast<NodeGameLiveResultGain*>(scene->currentPanel()); }, 120));
}

TEST_F(ResultSceneTest, the_gain_panel_counts_experience_and_coins_into_the_meter_then_a_tap_leads_to_love) {
  GameLiveResultScene* scene = open();
  NodeGameLiveResultGain* gain = reachGain(scene);
  ASSERT_NE(gain, nullptr);
  ASSERT_TRUE(backend.stepUntil([&] { return gain->step == NodeGameLiveResultGain::kAllShown; }, 60 * 20));
  EXPECT_EQ(gain->expLabel()->getCurrentValue(), 50);
  EXPECT_EQ(gain->coinLabel()->getCurrentValue(), 250);
  EXPECT_EQ(gain->shownRank, 4);
  // expIntoRank holds what this live added within the rank, without the 30 held before.
  EXPECT_EQ(gain->expIntoRank, 50);
  backend.stepFrames(20);
  // The meter does include the earlier experience: (30 + 50) / 100 = 0.8 of a full bar, whose
  // scale is 0.9.
  EXPECT_NEAR(gain->expBar()->getScaleX(), 0.9f * 0.8f, 0.001f);
  tap();
  EXPECT_TRUE(backend.stepUntil([&] { return dynamic_cast<NodeGameLiveResultLove*>(scene->currentPanel()); }, 120));
}

TEST_F(ResultSceneTest, two_ranks_gained_open_two_rank_up_popups_and_the_count_restarts_at_each_boundary) {
  DataUser* user = DataUser::getInstance();
  // Must agree with the gain below: 30 + 370 = 400, less 100 for rank 4 and 200 for rank 5, leaves
  // 100. Rank 6 needs 300, so there is no third popup.
  user->liveResult["afterUserRank"] = 6;
  user->liveResult["gainExp"] = 370;  // 70 to rank 5, 200 to rank 6, 100 into rank 6
  GameLiveResultScene* scene = open();
  NodeGameLiveResultGain* gain = reachGain(scene);
  ASSERT_NE(gain, nullptr);
  for (int popup = 0; popup < 2; ++popup) {
    SCOPED_TRACE(popup);
    ASSERT_TRUE(backend.stepUntil([&] { return scene->getChildByTag(overlay::kRankUpTag) != nullptr; }, 60 * 20));
    EXPECT_EQ(gain->step, NodeGameLiveResultGain::kWaiting);
    // The label runs on over the whole gain, 70 and then 70 + 200 = 270, while shownExp restarts
    // from 0 at each new rank.
    EXPECT_EQ(gain->expLabel()->getCurrentValue(), popup == 0 ? 70 : 270);
    tap();  // the popup takes it
    backend.stepFrames(5);
    // A tap away from the OK button must neither close the popup nor let the counting go on behind
    // it.
    EXPECT_EQ(gain->step, NodeGameLiveResultGain::kWaiting);
    backend.tap({568, 160}, 1);  // its OK
    backend.stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(overlay::kRankUpTag), nullptr);
    EXPECT_EQ(gain->shownRank, 5 + popup);
    EXPECT_EQ(gain->shownExp, 0);
  }
  ASSERT_TRUE(backend.stepUntil([&] { return gain->step == NodeGameLiveResultGain::kAllShown; }, 60 * 20));
  EXPECT_EQ(gain->shownRank, 6);
  EXPECT_EQ(gain->shownExpMax, 300);
  EXPECT_EQ(gain->expLabel()->getCurrentValue(), 370);
  EXPECT_EQ(gain->expIntoRank, 100);
}

TEST_F(ResultSceneTest, at_its_tutorial_step_the_score_panel_explains_itself_before_it_leaves) {
  // This table is not primed in SetUp, so it is supplied as a file. Its ID 5 and SUB_ID 1 match
  // the tutorial phase and step set below.
  writeFile(dir.path() + "json/master_tutorial_settings.json",
            R"([{"ID":5,"SUB_ID":1,"MESSAGE":"スコアの$$見かた","BTN_FILE":"btn_next.png","IMAGE_FILE":"","BG_FILE":"1"}])");
  engine::FileUtils::getInstance().setSearchPaths({dir.path()});
  DataUser* user = DataUser::getInstance();
  user->isTutorialEnd = false;
  user->tutorialPhase = 5;
  user->tutorialStep = 1;
  GameLiveResultScene* scene = open();
  NodeGameLiveResultScore* panel = scorePanel(scene);
  backend.stepFrames(20);
  tap();  // the counts end
  backend.stepFrames(1);
  tap();  // the balloon, not the gain panel
  backend.stepFrames(5);
  engine::Node* balloon = panel->getChildByTag(NodeGameLiveResultScore::kTutorialBalloonTag);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(scene->currentPanel(), panel);
  // The "$$" in the stored message has to reach the label as a line break.
  EXPECT_NE(engine::findNode(balloon, [](engine::Node* node) {
              auto* label = dynamic_cast<engine::Label*>(node);
              return label && label->getString() == "スコアの\n見かた";
            }),
            nullptr);
  tap();  // the dark layer takes every touch below it
  backend.stepFrames(5);
  EXPECT_EQ(scene->currentPanel(), panel);
  // Sends the balloon's event straight to the panel; the next two checks step no frame, so the
  // balloon must go and the panel start leaving within this call.
  panel->eventFromView("onTutorialNext", nullptr);
  EXPECT_EQ(panel->getChildByTag(NodeGameLiveResultScore::kTutorialBalloonTag), nullptr);
  EXPECT_EQ(panel->step, NodeGameLiveResultScore::kLeaving);
  backend.stepFrames(30);
  // The panel has slid out and handed over (the scene may have moved on with it).
  auto* result = dynamic_cast<GameLiveResultScene*>(Base::getRunningBase());
  EXPECT_TRUE(!result || !dynamic_cast<NodeGameLiveResultScore*>(result->currentPanel()));
}

TEST_F(ResultSceneTest, the_scene_starts_from_empty_caches_so_the_live_s_pictures_are_let_go) {
  engine::TextureCache::getInstance().addImage("image/game/txt_judge.png");
  // Without a texture loaded first, the zero count below would prove nothing.
  ASSERT_GT(engine::TextureCache::getInstance().getTextureCount(), 0u);
  engine::Scene* made = GameLiveResultScene::createScene();
  // Checked before the scene runs, which pins the emptying to createScene itself.
  EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0u);
  engine::Director::getInstance()->runWithScene(made);
}

TEST_F(ResultSceneTest, the_tutorial_at_its_result_step_goes_back_to_the_tutorial) {
  DataUser* user = DataUser::getInstance();
  user->isTutorialEnd = false;
  user->tutorialPhase = 5;
  GameLiveResultScene* scene = open();
  // Leaving the result during phase 5 moves the tutorial on to phase 6 and selects scene 3.
  scene->eventFromView("gotoTop", nullptr);
  EXPECT_EQ(user->tutorialPhase, 6);
  EXPECT_EQ(user->currentSceneId, 3);
}

}  // namespace
