// The story player on the sample pack as built, through the game's own loading path: the
// sealed script and tables, the cue sheet and its spoken lines, the models and pictures.
#include <gtest/gtest.h>

#include "PackStoryFixture.h"
#include "core/CRIUtil.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "model/ALive2DModel.h"
#include "scenes/story/StoryCast.h"
#include "widgets/Live2DSprite.h"
#include "widgets/story/StoryBalloon.h"

namespace {

class PackStory : public PackStoryFixture {
 protected:
  void nextLine() {
    stepUntilTyped();
    tapScreen();
  }
  int placeOf(const std::string& name) const { return model(name)->getL2DPosition(); }
};

}  // namespace

TEST_F(PackStory, main_story_one_one_plays_every_command_of_the_script_format) {
  openMainStage(1, 1);
  DataUser* user = DataUser::getInstance();
  user->storyKind = 0;
  user->mainStoryId = 1;
  user->mainStageId = 1;
  ASSERT_NE(pushStory(), nullptr);
  stepToFirstLine();
  ASSERT_EQ(story()->script().size(), 8u);
  for (const char* girl : {"girl1", "girl2", "girl3"}) EXPECT_NE(model(girl)->getModel(), nullptr) << girl;
  EXPECT_EQ(placeOf("girl1"), Live2DSprite::CENTER);
  EXPECT_EQ(currentBgm(), "bgm_story");
  settle(6);
  // The spoken line moves the speaker's mouth.
  EXPECT_EQ(CRIUtil::getAudioState(), StoryCast::kPlaying);
  EXPECT_GT(model("girl1")->getMouthY(), 0.0f);

  nextLine();
  EXPECT_EQ(placeOf("girl2"), Live2DSprite::INNER_RIGHT);
  EXPECT_EQ(story()->balloon().balloon()->getPositionX(), 568 + 218);
  nextLine();
  EXPECT_EQ(placeOf("girl3"), Live2DSprite::RIGHT);
  EXPECT_EQ(story()->balloon().balloon()->getPositionX(), 568 + 348);
  nextLine();
  EXPECT_EQ(placeOf("girl1"), Live2DSprite::INNER_LEFT);
  EXPECT_EQ(placeOf("girl3"), Live2DSprite::RIGHT);
  // The name-input line is passed over after the tutorial, to the narration in the street.
  nextLine();
  EXPECT_EQ(story()->lineIndex, 5);
  EXPECT_NE(story()->background->getTexture()->getName().find("bg_street"), std::string::npos);
  EXPECT_EQ(story()->getChildByTag(StoryBalloon::kNameTag), nullptr) << "the narrator has no name plate";
  nextLine();
  EXPECT_TRUE(story()->isMovie);
  ASSERT_TRUE(backend.stepUntil([this] { return story()->lineIndex == 7; }, 300));
  EXPECT_NE(story()->background->getTexture()->getName().find("bg1.png"), std::string::npos);
  EXPECT_EQ(currentBgm(), "");
  nextLine();
  settle(2);
  EXPECT_EQ(Base::getRunningBase(), below);
  EXPECT_EQ(fieldOf(user->userMainStoryStatus_get(1, 1), "STATUS").asInt(), 2);
}
