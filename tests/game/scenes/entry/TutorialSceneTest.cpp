// The tutorial hub on the headless director over the store's real database: the opening
// overlays, the first live's set-up, the stories each phase plays, and the main-story
// progress the tutorial opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/story/GameStoryScene.h"
#include "support/ScreenFixture.h"

namespace {

// Puts DataUser's tutorialPhase and tutorialStep to a chosen point, enters TutorialScene and reads
// back what the scene wrote to the same DataUser. The table here gives story 1 three stages with
// the ids 11 to 13, which the progress tests step through. A story shows itself as the running
// scene, so the tests look at the director as well as at the store. The phase and step have to be
// set before the scene is entered, since entering is what starts a story.
constexpr const char* kThreeStages =
    R"([{}, {"ID":11,"STORY":1,"STAGE":1}, {"ID":12,"STORY":1,"STAGE":2}, {"ID":13,"STORY":1,"STAGE":3}])";

class TutorialSceneTest : public ScreenFixture {
 protected:
  // gtest builds a new fixture for each test, so each one begins at the first overlay unless it
  // sets another phase itself.
  TutorialSceneTest() {
    DataMaster::getInstance()->primeTable("master_main_new_story.json", kThreeStages);
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = false;
    user->tutorialPhase = 1;
    user->tutorialStep = 1;
  }
  // The result is null when another scene has taken over during the frames, as a story does in
  // phase 2; such tests ask storyRuns instead.
  TutorialScene* enter() {
    engine::Director::getInstance()->runWithScene(TutorialScene::createScene());
    settle(2);
    return dynamic_cast<TutorialScene*>(Base::getRunningBase());
  }
  // The stored row is read first, so fields not named here keep their values. The 40 in
  // USER_OPEN_EXP is there to make a later clearing to 0 visible.
  static void setProgress(int id, int story, int stage) {
    DataUser* user = DataUser::getInstance();
    FieldMap progress = user->userMainStoryProgress_get();
    progress["CURRENT_ID"] = std::to_string(id);
    progress["CURRENT_STORY"] = std::to_string(story);
    progress["CURRENT_STAGE"] = std::to_string(stage);
    progress["USER_OPEN_EXP"] = "40";
    user->userMainStoryProgress_update(progress);
  }
  static int currentStage() { return fieldOf(DataUser::getInstance()->userMainStoryProgress_get(), "CURRENT_STAGE").asInt(); }
  static int status(int stage) { return fieldOf(DataUser::getInstance()->userMainStoryStatus_get(1, stage), "STATUS").asInt(); }
  // Counts the children themselves rather than trusting tutorialOverlay, so an old overlay still
  // attached would show up as a second one.
  static size_t overlays(TutorialScene* scene) {
    size_t count = 0;
    for (engine::Node* child : scene->getChildren()) count += dynamic_cast<NodeCommonTutorial*>(child) != nullptr;
    return count;
  }
  static bool storyRuns() { return dynamic_cast<GameStoryScene*>(Base::getRunningBase()) != nullptr; }
};

TEST_F(TutorialSceneTest, each_next_tap_shows_the_following_overlay_and_the_tenth_sets_up_the_first_live) {
  if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
  TutorialScene* scene = enter();
  ASSERT_NE(scene, nullptr);
  DataUser* user = DataUser::getInstance();
  // The loop stops one short of kOverlaySteps: its last tap moves the step to kOverlaySteps, and
  // the tap after the loop is the one that leaves the phase.
  for (int step = 1; step < TutorialScene::kOverlaySteps; ++step) {
    ASSERT_NE(scene->tutorialOverlay, nullptr) << step;
    EXPECT_EQ(fieldOf(TutorialScene::getTutorialData(), "SUB_ID").asInt(), step) << "the pack has a row for each step";
    scene->eventFromView("onTutorialNext", nullptr);
    EXPECT_EQ(user->tutorialStep, step + 1);
    EXPECT_EQ(overlays(scene), 1u) << "the old overlay gone, one for the new step";
  }
  // A value other than 0 is planted so that the reset by the last tap can be seen.
  user->selectedMusicId = 7;
  scene->eventFromView("onTutorialNext", nullptr);
  EXPECT_EQ(scene->tutorialOverlay, nullptr);
  EXPECT_EQ(user->tutorialPhase, 2);
  EXPECT_EQ(user->tutorialStep, 0);
  EXPECT_EQ(user->selectedMusicId, 0);
  EXPECT_EQ(user->selectedDifficulty, 1);
  EXPECT_EQ(user->selectedGuest, TutorialScene::getDummyFriendData());
  const std::vector<std::string> reported = analytics();
  EXPECT_NE(std::find(reported.begin(), reported.end(), "endTutorial/id_1"), reported.end());
  // Outside the overlays' phase the button does nothing.
  scene->eventFromView("onTutorialNext", nullptr);
  EXPECT_EQ(user->tutorialPhase, 2);
}

TEST_F(TutorialSceneTest, the_phases_play_their_story_stage_and_only_the_first_entry_of_phase_two_opens_three_stages) {
  struct Case {
    const char* what;
    int phase;
    int step;
    bool plays;
    int stage;
    int stepAfter;
    int currentStageAfter;
  };
  // Phases 2, 4 and 6 play stages 1, 2 and 3. Each case starts at stage 1, and only phase 2 with
  // step 0 ends at 3. Step 1 still plays the story in phase 2, but in phase 6 it means waiting and
  // plays nothing.
  for (const Case& c : {Case{"phase 2, new", 2, 0, true, 1, 1, 3}, Case{"phase 2 again", 2, 1, true, 1, 1, 1},
                        Case{"phase 4", 4, 0, true, 2, 1, 1}, Case{"phase 6", 6, 0, true, 3, 1, 1},
                        Case{"phase 6 waiting", 6, 1, false, 0, 1, 1}, Case{"phase 3", 3, 0, false, 0, 0, 1}}) {
    // Without the reset, the story of the case before could still be running and storyRuns would
    // answer for it.
    engine::Director::getInstance()->reset();
    setProgress(11, 1, 1);
    DataUser* user = DataUser::getInstance();
    // Cleared for each case, so that a stage found afterwards was set by this entry.
    user->mainStageId = 0;
    user->tutorialPhase = c.phase;
    user->tutorialStep = c.step;
    enter();
    settle(2);
    EXPECT_EQ(storyRuns(), c.plays) << c.what;
    if (c.plays) {
      EXPECT_EQ(user->storyKind, 0) << c.what;
      EXPECT_EQ(user->mainStoryId, 1) << c.what;
      EXPECT_EQ(user->mainStageId, c.stage) << c.what;
    }
    EXPECT_EQ(user->tutorialStep, c.stepAfter) << c.what;
    EXPECT_EQ(currentStage(), c.currentStageAfter) << c.what;
  }
}

TEST_F(TutorialSceneTest, the_end_of_a_story_moves_the_tutorial_on_and_leaves_no_story_behind) {
  struct Case {
    int phase;
    int phaseAfter;
    int sceneAfter;
    const char* reported;
  };
  for (const Case& c : {Case{2, 3, 0, "endTutorial/id_2"}, Case{4, 5, 30, "endTutorial/id_4"}}) {
    engine::Director::getInstance()->reset();
    DataUser* user = DataUser::getInstance();
    user->tutorialPhase = c.phase;
    // With step 1, phase 2 is entered as a repeat and does not open the stages again; the story
    // plays in both cases all the same.
    user->tutorialStep = 1;
    enter();
    settle(2);
    ASSERT_TRUE(storyRuns()) << c.phase;
    // The cast relies on the ASSERT above, which has made sure that a story is the running scene.
    dynamic_cast<GameStoryScene*>(Base::getRunningBase())->menu1Callback(nullptr);
    EXPECT_EQ(user->tutorialPhase, c.phaseAfter) << c.phase;
    EXPECT_EQ(user->currentSceneId, c.sceneAfter) << c.phase;
    // The phase and scene id are already set when the callback returns; the scene stack is looked
    // at only after further frames.
    settle(2);
    const std::vector<std::string> reported = analytics();
    EXPECT_NE(std::find(reported.begin(), reported.end(), c.reported), reported.end()) << c.phase;
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u) << "no second story queued under " << c.sceneAfter;
  }
}

TEST_F(TutorialSceneTest, story_progress_marks_the_current_stage_read_and_stops_at_the_last_opened_one) {
  DataUser* user = DataUser::getInstance();
  setProgress(11, 1, 1);
  // The answer is the id of the stage moved to: from 11 it is 12, with stage 1 marked read and the
  // open experience cleared from 40 to 0.
  EXPECT_EQ(TutorialScene::addStoryProgress(), 12);
  EXPECT_EQ(status(1), 3);
  EXPECT_EQ(currentStage(), 2);
  EXPECT_EQ(fieldOf(user->userMainStoryProgress_get(), "USER_OPEN_EXP").asInt(), 0);
  EXPECT_EQ(TutorialScene::addStoryProgress(), 13);
  // The last stage has no next: it is marked read once, then the progress stays.
  EXPECT_EQ(TutorialScene::addStoryProgress(), 13);
  EXPECT_EQ(status(3), 3);
  EXPECT_EQ(currentStage(), 3);
  // The progress row is written anew to bring USER_OPEN_EXP back to 40, while the status rows
  // stay. Stage 3 is therefore still read, and the call has nothing left to mark and answers -1.
  setProgress(13, 1, 3);
  const size_t rows = user->userMainStoryStatus_get().size();
  EXPECT_EQ(TutorialScene::addStoryProgress(), -1);
  EXPECT_EQ(user->userMainStoryStatus_get().size(), rows) << "nothing inserted";
  EXPECT_EQ(fieldOf(user->userMainStoryProgress_get(), "USER_OPEN_EXP").asInt(), 0) << "the counters still cleared";
  // A stage master data does not know is not moved to an empty one.
  setProgress(99, 4, 9);
  EXPECT_EQ(TutorialScene::addStoryProgress(), -1);
  EXPECT_EQ(currentStage(), 9);
}

}  // namespace
