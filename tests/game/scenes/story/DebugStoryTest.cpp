// The story model viewer on the sample pack: pushed over a screen, a model, a motion and an
// expression picked from its lists play in the middle with the test voice moving the mouth;
// the skip button pops it.
#include <gtest/gtest.h>

#include "PackStoryFixture.h"
#include "core/Manager.h"
#include "engine/Label.h"
#include "scenes/story/DebugStoryScene.h"
#include "scenes/story/StoryCast.h"
#include "widgets/Live2DSprite.h"

namespace {

class DebugStory : public PackStoryFixture {
 protected:
  DebugStoryScene* viewer() const { return dynamic_cast<DebugStoryScene*>(Base::getRunningBase()); }
  std::string status() const {
    return dynamic_cast<engine::Label*>(viewer()->getChildByTag(DebugStoryScene::kStatusTag))->getString();
  }
};

}  // namespace

TEST_F(DebugStory, a_picked_model_motion_and_expression_play_in_the_middle_and_the_skip_pops_it) {
  below = runRecordingScreen();
  Manager::pushScene(Manager::kDebugStorySceneId);
  settle(1);
  ASSERT_NE(viewer(), nullptr);
  EXPECT_EQ(viewer()->models.size(), 17u);
  EXPECT_EQ(status(), "アイドル:デフォルト");
  settle(DebugStoryScene::kStartFrames + 1);
  EXPECT_EQ(status(), "[girl1]1.デフォルト:1.アイドル");
  EXPECT_EQ(viewer()->state, DebugStoryScene::kReady);

  tap(label("ショック"));  // the fourth motion row
  tap(label("楽"));        // the fifth expression row
  EXPECT_EQ(viewer()->motionIndex, 3);
  EXPECT_EQ(viewer()->emotionIndex, 4);
  EXPECT_EQ(status(), "[girl1]5.楽:4.ショック");
  Live2DSprite* girl = viewer()->cast().model("girl1");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getL2DPosition(), Live2DSprite::CENTER);
  EXPECT_EQ(girl->getCurrentMotion(), 3);
  EXPECT_EQ(girl->getCurrentEmotion(), 4);
  ASSERT_NE(viewer()->cast().model("girl2"), nullptr);
  EXPECT_EQ(viewer()->cast().model("girl2")->getL2DPosition(), Live2DSprite::OUT_OF_SCREEN);
  EXPECT_NE(viewer()->voicePlaybackId, 0);
  EXPECT_TRUE(backend.stepUntil([girl] { return girl->getMouthY() > 0; }, 120)) << "the voice opens the mouth";

  tap(label("口パク:ON"));
  settle(2);
  EXPECT_NE(label("口パク:OFF"), nullptr);
  EXPECT_FALSE(girl->lipSyncOn);
  EXPECT_EQ(girl->getMouthY(), 0);

  tap(picture("image/story/btn_skip.png"));
  settle(1);
  EXPECT_EQ(Base::getRunningBase(), below);
  EXPECT_EQ(below->events, std::vector<std::string>{"onEndStory"});
}
