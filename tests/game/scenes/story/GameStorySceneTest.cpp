/*
 * Plays main-story scripts in the story player, pushed over a recording scene, and steps it frame
 * by frame through typing, taps, voices, movies and name input. The tests first put the script,
 * voices and user settings in place, since pushStory starts from them, then step on and read the
 * scene, its balloon and the DataUser singleton. There storyLineIndex holds the line to start from
 * and returns to 0 at the end. The scene below collects the events sent to it, and one onEndStory
 * there stands for one proper ending.
 */
#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "scenes/story/StoryCast.h"
#include "widgets/Live2DSprite.h"
#include "widgets/story/StoryBalloon.h"

namespace {

class StoryPlayer : public StoryFixture {
 protected:
  std::string shownText() const {
    engine::Label* label = story()->balloon().textLabel();
    return label ? label->getString() : std::string();
  }
  // A count rather than a flag, so that a story ending twice shows up as 2.
  int endStoryEvents() const { return static_cast<int>(std::count(below->events.begin(), below->events.end(), "onEndStory")); }
  std::string backgroundFile() const { return story()->background->getTexture()->getName(); }
};

}  // namespace

TEST_F(StoryPlayer, a_script_plays_a_line_a_tap_marks_the_stage_read_and_returns_to_the_scene_below) {
  // Speed 0 is the slow typing, which leaves time for a tap in the middle of the line.
  DataUser::getInstance()->storyMessageSpeed = 0;
  primeMainStory("[" + scriptLine(R"("DETAIL":"いちばんめのせりふ","SOUND":"voice_1")") + "," +
                 scriptLine(R"("DETAIL":"にばんめ")") + "]");
  writeVoices({{"voice_1", 0.5}});
  ASSERT_NE(pushStory(), nullptr);
  EXPECT_EQ(mainStatus(), 2);

  settle(GameStoryScene::kStartFrames);
  EXPECT_EQ(story()->lineState, GameStoryScene::kWaitingFirstLine);
  EXPECT_FALSE(story()->balloon().balloon()->isVisible());
  settle(1);
  EXPECT_EQ(story()->lineState, GameStoryScene::kTyping);
  EXPECT_EQ(shownText(), "いちばんめのせりふ");
  // A tap while typing does not finish the line.
  tapScreen();
  EXPECT_EQ(story()->lineIndex, 0);
  stepUntilTyped();
  EXPECT_TRUE(story()->balloon().arrow()->isVisible());
  tapScreen();
  EXPECT_EQ(story()->lineIndex, 1);
  EXPECT_EQ(DataUser::getInstance()->storyLineIndex, 1);
  EXPECT_EQ(shownText(), "にばんめ");
  stepUntilTyped();
  tapScreen();
  settle(2);
  EXPECT_EQ(Base::getRunningBase(), below);
  EXPECT_EQ(endStoryEvents(), 1);
  EXPECT_EQ(DataUser::getInstance()->storyLineIndex, 0);
  EXPECT_EQ(mainStatus(), 2);
}

TEST_F(StoryPlayer, typing_takes_a_hundredth_of_a_second_a_letter_when_fast_else_a_twentieth) {
  const std::string thirty = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ";
  struct Case {
    int speed, notYetFrames, doneFrames;
  };
  // Thirty letters take about 0.3 s at speed 1 and 1.5 s at speed 0. The two frame counts bracket
  // the end of typing: at speed 1 it is not yet done after 16 and done after 19.
  for (const Case c : {Case{1, 16, 19}, Case{0, 85, 89}}) {
    DataUser::getInstance()->storyMessageSpeed = c.speed;
    primeMainStory("[" + scriptLine(R"("DETAIL":")" + thirty + R"(")") + "]");
    pushStory();
    stepToFirstLine();
    // Letters are counted, not bytes: in UTF-8 the text is 90 bytes long.
    EXPECT_EQ(story()->balloon().lettersTotal(), 30);
    settle(c.notYetFrames);
    EXPECT_FALSE(story()->balloon().isTyped()) << c.speed;
    settle(c.doneFrames - c.notYetFrames);
    EXPECT_TRUE(story()->balloon().isTyped()) << c.speed;
    story()->menu1Callback(nullptr);
    settle(2);
    // Drops the status row of this round, so the next push meets the stage as new.
    DataUser::getInstance()->userMainStoryStatus_delete(DataUser::getInstance()->userMainStoryStatus_get(1, 1));
  }
}

TEST_F(StoryPlayer, the_background_changes_with_its_name_only_and_a_missing_one_shows_bg1) {
  primeMainStory("[" + scriptLine(R"("DETAIL":"a","BG":"bg_room")") + "," + scriptLine(R"("DETAIL":"b","BG":"bg_room")") +
                 "," + scriptLine(R"("DETAIL":"c","BG":"bg_nowhere")") + "]");
  pushStory();
  stepToFirstLine();
  EXPECT_NE(backgroundFile().find("image/bg/bg_room.png"), std::string::npos);
  // Kept to compare by pointer: the second line names the same background, so the texture must be
  // the very same object.
  engine::Texture2D* first = story()->background->getTexture();
  stepUntilTyped();
  tapScreen();
  EXPECT_EQ(story()->background->getTexture(), first);
  stepUntilTyped();
  tapScreen();
  EXPECT_NE(backgroundFile().find("image/bg/bg1.png"), std::string::npos);
}

TEST_F(StoryPlayer, a_name_input_line_is_passed_over_after_the_tutorial) {
  FieldMap info = DataUser::getInstance()->userInfo_get();
  info["USER_NAME"] = "ミオ";
  DataUser::getInstance()->userInfo_update(info);
  // STILL -1 marks a name-input line. With the tutorial over, the player lands on index 1 without
  // a tap, and both $name$ and the speaker default turn into USER_NAME.
  primeMainStory("[" + scriptLine(R"("DETAIL":"なまえは？","STILL":-1)") + "," +
                 scriptLine(R"("DETAIL":"よろしく$name$さん","NAME":"default")") + "]");
  pushStory();
  stepToFirstLine();
  EXPECT_EQ(story()->lineIndex, 1);
  EXPECT_EQ(story()->nameInputLayer, nullptr);
  EXPECT_EQ(shownText(), "よろしくミオさん");
  // The default speaker's plate shows the player's name.
  auto* plate = dynamic_cast<engine::Label*>(story()->getChildByTag(StoryBalloon::kNameTag));
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->getString(), "ミオ");
}

TEST_F(StoryPlayer, during_the_tutorial_a_name_input_line_takes_the_name_and_goes_on_when_the_server_accepts_it) {
  DataUser* user = DataUser::getInstance();
  user->isTutorialEnd = false;
  user->tutorialPhase = 1;
  primeMainStory("[" + scriptLine(R"("DETAIL":"なまえは？","STILL":-1)") + "," +
                 scriptLine(R"("DETAIL":"よろしく$name$さん")") + "]");
  pushStory();
  EXPECT_FALSE(story()->skipButton->isVisible());
  stepToFirstLine();
  ASSERT_NE(story()->nameInputLayer, nullptr);
  EXPECT_FALSE(story()->balloon().balloon()->isVisible());
  stepUntilTyped();
  // The log entry shows that this tap was met and refused; without it an unchanged index could
  // also mean a tap that hit nothing.
  backend.tap({100, 100});
  EXPECT_EQ(story()->lineIndex, 0);
  EXPECT_TRUE(logged("下を触らせない！！！"));

  story()->nameField->insertText("   ");
  story()->onNameEdit(nullptr);
  EXPECT_NE(fieldOf(user->userInfo_get(), "USER_NAME").asString(), "   ");
  story()->nameField->setText("ハル");
  story()->onNameEdit(nullptr);
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_NAME").asString(), "ハル");
  // Plays the server's acceptance by hand. Entering the name stores it, but it is this event that
  // removes the layer and shows the next line.
  story()->eventFromView("onCheckUserRegComplete", nullptr);
  EXPECT_EQ(story()->nameInputLayer, nullptr);
  EXPECT_EQ(story()->lineIndex, 1);
  EXPECT_EQ(shownText(), "よろしくハルさん");
  EXPECT_TRUE(story()->skipButton->isVisible());
}

TEST_F(StoryPlayer, a_movie_line_takes_no_tap_and_the_next_line_follows_its_end) {
  primeMainStory("[" + scriptLine(R"("DETAIL":"みて","STILL":"movie1")") + "," + scriptLine(R"("DETAIL":"つづき")") + "]");
  pushStory();
  stepToFirstLine();
  EXPECT_TRUE(story()->isMovie);
  ASSERT_NE(story()->moviePanel, nullptr);
  EXPECT_TRUE(logged("ムービー再生！ みて"));
  tapScreen();
  EXPECT_EQ(story()->lineIndex, 0);
  ASSERT_TRUE(backend.stepUntil([this] { return story()->lineIndex == 1; }, 200));
  EXPECT_FALSE(story()->isMovie);
  EXPECT_EQ(story()->moviePanel, nullptr);
  EXPECT_EQ(shownText(), "つづき");
}

TEST_F(StoryPlayer, a_story_without_a_line_left_to_show_ends_once) {
  struct Case {
    const char* what;
    std::string script;
    int startLine;
  };
  const Case cases[] = {
      {"a movie as the last line", "[" + scriptLine(R"("STILL":"movie1")") + "]", 0},
      {"an empty script", "[]", 0},
      {"a start beyond the script", "[" + scriptLine(R"("DETAIL":"a")") + "]", 5},
  };
  for (const Case& c : cases) {
    primeMainStory(c.script);
    // Set before the push, which takes it as the first line to show; 5 lies past a script of one
    // line.
    DataUser::getInstance()->storyLineIndex = c.startLine;
    pushStory();
    ASSERT_TRUE(backend.stepUntil([this] { return Base::getRunningBase() == below; }, 300)) << c.what;
    // Further frames give a second ending the chance to show in the count.
    settle(5);
    EXPECT_EQ(endStoryEvents(), 1) << c.what;
    EXPECT_EQ(DataUser::getInstance()->storyLineIndex, 0) << c.what;
    DataUser::getInstance()->userMainStoryStatus_delete(DataUser::getInstance()->userMainStoryStatus_get(1, 1));
  }
}

TEST_F(StoryPlayer, the_skip_button_leaves_at_once_and_only_once) {
  primeMainStory("[" + scriptLine(R"("DETAIL":"a")") + "," + scriptLine(R"("DETAIL":"b")") + "]");
  pushStory();
  stepToFirstLine();
  // Both calls come before the next frame, while the scene is still there, so the second must find
  // the leaving already under way.
  GameStoryScene* player = story();
  player->menu1Callback(nullptr);
  player->menu1Callback(nullptr);
  settle(2);
  EXPECT_EQ(Base::getRunningBase(), below);
  EXPECT_EQ(endStoryEvents(), 1);
}

TEST_F(StoryPlayer, back_from_the_background_the_line_is_typed_again_without_a_second_movie) {
  primeMainStory("[" + scriptLine(R"("DETAIL":"ながいせりふです","SOUND":"voice_1")") + "," +
                 scriptLine(R"("DETAIL":"みて","STILL":"movie1")") + "]");
  writeVoices({{"voice_1", 2.0}});
  pushStory();
  stepToFirstLine();
  stepUntilTyped();
  const int firstVoice = story()->voicePlaybackId;
  // The player takes the flag within one frame and clears it. A new playback id shows that the
  // voice started over together with the typing.
  DataUser::getInstance()->isResumed = true;
  settle(1);
  EXPECT_FALSE(DataUser::getInstance()->isResumed);
  EXPECT_NE(story()->voicePlaybackId, firstVoice);
  EXPECT_FALSE(story()->balloon().isTyped());

  stepUntilTyped();
  tapScreen();
  engine::Node* movie = story()->moviePanel;
  ASSERT_NE(movie, nullptr);
  DataUser::getInstance()->isResumed = true;
  settle(1);
  // The same pointer as before the resume, so the running movie was left alone.
  EXPECT_EQ(story()->moviePanel, movie);
}

TEST_F(StoryPlayer, the_speakers_mouth_follows_the_voice_and_shuts_when_it_ends) {
  // TALK_ID 1 makes CHARA_1 the speaker, so girl2 keeps her mouth shut. Ten frames in, the
  // half-second voice still sounds; sixty later it is over.
  primeMainStory("[" + scriptLine(R"("CHARA_1":"girl1","CHARA_2":"girl2","TALK_ID":1,"DETAIL":"こんにちは","SOUND":"voice_1")") +
                 "]");
  writeVoices({{"voice_1", 0.5}});
  pushStory();
  stepToFirstLine();
  settle(10);
  EXPECT_GT(model("girl1")->getMouthY(), 0.1f);
  EXPECT_FLOAT_EQ(model("girl2")->getMouthY(), 0.0f);
  settle(60);
  EXPECT_FLOAT_EQ(model("girl1")->getMouthY(), 0.0f);
}
