/*
 * Checks the cast without a player: models are loaded into a bare scene, lines are built by hand,
 * and places, depth, pose and speaker are read back from the models. The last test checks the
 * conversion from sound level to mouth opening by itself. StoryFixture's constructor has already
 * written the models and tables that loading needs.
 */
#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "engine/Scene.h"
#include "scenes/story/StoryCast.h"
#include "widgets/Live2DSprite.h"

namespace {

class StoryCastTest : public StoryFixture {
 protected:
  // Slot 1 gets emotion 3 and motion 2, numbers that differ from the other slots' 1, so a mixed-up
  // slot or a missed shift to 0-based shows.
  StoryLine line(const std::string& first, const std::string& second, const std::string& third, int talkId) {
    StoryLine made;
    made.chara = {first, second, third};
    made.emotion = {3, 1, 1};
    made.motion = {2, 1, 1};
    made.talkId = talkId;
    return made;
  }
  // Declared before cast, whose initializer uses it.
  engine::Scene* scene = runScene();
  StoryCast cast{scene};
  int place(const std::string& name) const { return cast.model(name)->getL2DPosition(); }
};

using L = Live2DSprite;

}  // namespace

TEST_F(StoryCastTest, every_named_model_loads_once_and_waits_off_screen) {
  StoryScript script;
  script = StoryScript::fromJson("[{}," + scriptLine(R"("CHARA_1":"girl2","CHARA_2":"girl1")") + "," +
                                 scriptLine(R"("CHARA_1":"girl1","CHARA_3":"girl3")") + "]");
  cast.preload(script);
  // Order of first appearance, slot by slot: girl1 is named on both lines but listed once.
  EXPECT_EQ(cast.loadOrder(), (std::vector<std::string>{"girl2", "girl1", "girl3"}));
  for (const char* name : {"girl1", "girl2", "girl3"}) EXPECT_EQ(place(name), StoryCast::kOffScreen) << name;

  StoryCast empty(scene);
  empty.preload(StoryScript::fromJson("[{}," + scriptLine("") + "]"));
  EXPECT_TRUE(empty.loadOrder().empty());
  EXPECT_EQ(empty.placeLine(line("", "", "", 1)), 0);
  EXPECT_TRUE(empty.speaker().empty());
}

TEST_F(StoryCastTest, places_follow_the_number_of_characters_and_the_speaker_comes_forward) {
  for (const char* name : {"girl1", "girl2", "girl3"}) ASSERT_TRUE(cast.loadL2dModel(name));
  struct Case {
    StoryLine shown;
    int occupied, first, second, third;
    std::string speaker;
  };
  const Case cases[] = {
      {line("girl1", "", "", 1), 1, L::CENTER, StoryCast::kOffScreen, StoryCast::kOffScreen, "girl1"},
      {line("girl1", "girl2", "", 2), 2, L::INNER_LEFT, L::INNER_RIGHT, StoryCast::kOffScreen, "girl2"},
      {line("girl1", "girl2", "girl3", 3), 3, L::CENTER, L::LEFT, L::RIGHT, "girl3"},
      // Two characters in slots 1 and 3: the third keeps its place.
      {line("girl1", "", "girl3", 1), 2, L::INNER_LEFT, StoryCast::kOffScreen, L::RIGHT, "girl1"},
      // Nobody speaks from an empty slot.
      {line("girl1", "", "", 2), 1, L::CENTER, StoryCast::kOffScreen, StoryCast::kOffScreen, ""},
  };
  // One cast plays the cases in turn, so each also has to undo the one before: girl2 stands at
  // LEFT in the third and must be off screen in the fourth.
  for (const Case& c : cases) {
    EXPECT_EQ(cast.placeLine(c.shown), c.occupied);
    EXPECT_EQ(place("girl1"), c.first);
    EXPECT_EQ(place("girl2"), c.second);
    EXPECT_EQ(place("girl3"), c.third);
    EXPECT_EQ(cast.speaker(), c.speaker);
    for (const char* name : {"girl1", "girl2", "girl3"}) {
      EXPECT_EQ(cast.model(name)->getLocalZOrder(), c.speaker == name ? 1 : 0) << name;
      EXPECT_FLOAT_EQ(cast.model(name)->getMouthY(), 0.0f);
    }
  }
  // Each character stands at its own height, and the script's numbers are 1-based.
  cast.placeLine(line("girl1", "girl2", "", 1));
  EXPECT_FLOAT_EQ(cast.model("girl2")->getL2DOffsetY(), 40.0f);
  // Motion 2 and emotion 3 of the script become 1 and 2 in the model.
  EXPECT_EQ(cast.model("girl1")->getCurrentMotion(), 1);
  EXPECT_EQ(cast.model("girl1")->getCurrentEmotion(), 2);
}

TEST_F(StoryCastTest, the_mouth_opening_follows_the_summed_channel_levels) {
  EXPECT_FLOAT_EQ(StoryCast::mouthOf(-768), 0.0f);
  EXPECT_FLOAT_EQ(StoryCast::mouthOf(82), 1.0f);
  // The range from -768 to 82 spans 850, and -343 lies 425 above its bottom: 425 / 850 = 0.5.
  EXPECT_FLOAT_EQ(StoryCast::mouthOf(-343), 0.5f);
}
