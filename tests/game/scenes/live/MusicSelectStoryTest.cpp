// The music select's entry popups on a real user store: songs whose conditions are met open
// with their popup, the story gauge runs up what the last lives gained and opens the stage,
// and the last stage, once open, keeps nothing.
#include <gtest/gtest.h>

#include <string>

#include "MusicSelectFixture.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"

namespace {

// Runs the entry steps on tables and progress that each test primes before open(), since the panel
// reads them while it is built. open() steps no frames, so a test can look at the gauge before it
// moves and then advance it frame by frame.
class MusicSelectStory : public MusicSelectFixture {
 protected:
  void SetUp() override {
    MusicSelectFixture::SetUp();
    DataUser::getInstance()->userRank = 1;
  }
  // An open song is one with a record in the user store. The lookup hands back a map either way,
  // so the id is compared to tell a real record from none.
  static bool hasRecord(int id, int level) {
    return fieldOf(DataUser::getInstance()->userMusic_get(id, level), "MUSIC_ID").asInt() == id;
  }
  // Song 1 EASY is always there (the carousel needs a song); the rest as given.
  static void primeSongs(const std::string& rows) {
    // Extra rows are pasted in behind song 1, so they must begin with a comma; an empty string
    // leaves song 1 alone.
    DataMaster::getInstance()->primeTable(
        "master_title.json",
        R"([{}, {"ID": 1, "LEVEL": 1, "TITLE": "first", "MUSIC": "song_1", "STAMINA": 5, "TYPE": 1})" + rows + "]");
  }
  static void primeStages(const std::string& rows) {
    DataMaster::getInstance()->primeTable("master_main_new_story.json", "[{}" + rows + "]");
  }
  // Changes only these fields of the stored row and keeps the rest. USER_OPEN_ values are already
  // booked to the stage, GAIN_OPEN_ values are still to be run up by the gauge. The story is fixed
  // at 1, so the stage number serves as CURRENT_ID too and stage rows need an ID equal to their
  // STAGE.
  static void setProgress(int stage, int exp, int discs, int gainExp, int gainDiscs) {
    DataUser* user = DataUser::getInstance();
    FieldMap progress = user->userMainStoryProgress_get();
    progress["CURRENT_ID"] = stage;
    progress["CURRENT_STORY"] = 1;
    progress["CURRENT_STAGE"] = stage;
    progress["USER_OPEN_EXP"] = exp;
    progress["USER_OPEN_DISC_NUM"] = discs;
    progress["GAIN_OPEN_EXP"] = gainExp;
    progress["GAIN_OPEN_DISC_NUM"] = gainDiscs;
    user->userMainStoryProgress_update(progress);
  }
  // Just built: the gauge has not started yet.
  NodeGameLiveMusicSelect* open() { return MusicSelectFixture::open(0); }
  static Base* screen() { return Base::getRunningBase(); }
  static bool songPopupShown() { return screen()->getChildByTag(overlay::kPopupTag) != nullptr; }
  // Compares a label's whole text, line breaks included, so a popup that names a difficulty does
  // not pass for one that does not.
  static bool popupSays(const std::string& text) {
    return engine::findNode(screen()->getChildByTag(overlay::kPopupTag), [&](engine::Node* node) {
             const auto* label = dynamic_cast<engine::Label*>(node);
             return label && label->getString() == text;
           }) != nullptr;
  }
  static std::string remainText(NodeGameLiveMusicSelect* panel) {
    return dynamic_cast<engine::Label*>(panel->stageRemainLabel)->getString();
  }
};

// Needs 5 EXP while the song test books and gains none, so this stage never opens and its popup
// cannot mix with the song popups.
constexpr const char* kOneStage =
    R"(, {"ID": 1, "STORY": 1, "STAGE": 1, "TITLE": "one", "OPEN_EXP": 5, "OPEN_DISC_NUM": 0, "OPEN_DISC": 0})";

// The pairs in opened and closed are an offset from the case's first song id and a level. In the
// second case {1, 1} is the other song: its condition is met, yet it gets no record in this build
// because one song is announced at a time.
TEST_F(MusicSelectStory, songs_open_by_rank_story_or_a_cleared_song_and_one_song_is_announced_per_build) {
  primeStages(kOneStage);
  struct Case {
    const char* name;
    std::string rows;
    int rank;
    int clearsOfFirst;
    std::string message;  // "" for no popup
    std::vector<std::pair<int, int>> opened;
    std::vector<std::pair<int, int>> closed;
  } cases[] = {
      {"one difficulty says which", R"(, {"ID": "A", "LEVEL": 3, "TITLE": "two"})", 1, 0, "「two」\nHARD\nが開放されました",
       {{0, 3}}, {}},
      {"two difficulties of one song, the next song waits for the next build",
       R"(, {"ID": "A", "LEVEL": 1, "TITLE": "two"}, {"ID": "A", "LEVEL": 2, "TITLE": "two"},
          {"ID": "B", "LEVEL": 1, "TITLE": "three"})",
       1, 0, "「two」\nが開放されました", {{0, 1}, {0, 2}}, {{1, 1}}},
      {"rank below the condition", R"(, {"ID": "A", "LEVEL": 1, "TITLE": "two", "OPEN_RANK": 5})", 4, 0, "", {}, {{0, 1}}},
      {"rank reached", R"(, {"ID": "A", "LEVEL": 1, "TITLE": "two", "OPEN_RANK": 5})", 5, 0, "「two」\nEASY\nが開放されました",
       {{0, 1}}, {}},
      {"story not far enough", R"(, {"ID": "A", "LEVEL": 1, "TITLE": "two", "OPEN_STORY": 3})", 1, 0, "", {}, {{0, 1}}},
      {"song not cleared", R"(, {"ID": "A", "LEVEL": 1, "TITLE": "two", "OPEN_MUSIC_ID": 1, "OPEN_MUSIC_LEVEL": 1})", 1, 0,
       "", {}, {{0, 1}}},
      {"song cleared", R"(, {"ID": "A", "LEVEL": 4, "TITLE": "two", "OPEN_MUSIC_ID": 1, "OPEN_MUSIC_LEVEL": 1})", 1, 1,
       "「two」\nEXPERT\nが開放されました", {{0, 4}}, {}},
  };
  int base = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on songs of its own: "A" and "B" stand for them.
    base += 10;
    // The marks are replaced with their quotes, three characters, which turns the string into a
    // number: the first case has A = 20 and B = 21, the second 30 and 31. New ids are needed
    // because records opened by an earlier case stay in the store, and such a song would not be
    // announced again.
    std::string rows = c.rows;
    for (const auto& [mark, id] : {std::pair{"\"A\"", base}, std::pair{"\"B\"", base + 1}}) {
      for (size_t at = rows.find(mark); at != std::string::npos; at = rows.find(mark)) rows.replace(at, 3, std::to_string(id));
    }
    DataUser* user = DataUser::getInstance();
    // Song 1 is shared by all cases, so its clear count is written each time, zero included.
    FieldMap first = user->userMusic_get(1, 1);
    first["CELAR_COUNT"] = c.clearsOfFirst;
    user->userMusic_update(first);
    user->userRank = c.rank;
    setProgress(1, 0, 0, 0, 0);
    primeSongs(rows);
    NodeGameLiveMusicSelect* panel = open();
    ASSERT_NE(panel, nullptr);
    settle(10);
    // The steps come to rest while the announcement is still on screen; idle does not mean that no
    // popup is shown.
    EXPECT_EQ(panel->popupStep, NodeGameLiveMusicSelect::kPopupIdle);
    EXPECT_EQ(songPopupShown(), !c.message.empty());
    if (!c.message.empty()) {
      EXPECT_TRUE(popupSays(c.message));
    }
    for (const auto& [song, level] : c.opened) EXPECT_TRUE(hasRecord(base + song, level)) << song << "/" << level;
    for (const auto& [song, level] : c.closed) EXPECT_FALSE(hasRecord(base + song, level)) << song << "/" << level;
  }
}

// Stage 1 needs 30 EXP and has 25, so 5 of the 10 gained units open it. The other 5 are dropped
// and not carried over: both the booked and the gained EXP read 0 afterwards.
TEST_F(MusicSelectStory, the_gauge_runs_up_the_gain_one_unit_a_frame_and_opens_the_stage) {
  primeSongs("");
  primeStages(R"(, {"ID": 1, "STORY": 1, "STAGE": 1, "TITLE": "one", "OPEN_EXP": 30, "OPEN_DISC_NUM": 0, "OPEN_DISC": 0,
                    "REWARD_ITEMTYPE": 0, "REWARD_ITEMID": 2, "REWARD_ITEMNUM": 5},
                 {"ID": 2, "STORY": 1, "STAGE": 2, "TITLE": "two", "OPEN_EXP": 0, "OPEN_DISC_NUM": 3, "OPEN_DISC": 0},
                 {"ID": 3, "STORY": 1, "STAGE": 3, "TITLE": "three", "OPEN_EXP": 0, "OPEN_DISC_NUM": 3, "OPEN_DISC": 2})");
  setProgress(1, 25, 0, 10, 0);
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(remainText(panel), "あと 5EXP");
  // One frame starts the gauge, five run it, the last of them opens the stage.
  for (int frame = 0; frame < 12 && panel->popupStep != NodeGameLiveMusicSelect::kPopupWaiting; ++frame) {
    backend.stepFrames(1);
  }
  EXPECT_EQ(panel->gaugeStepsDone, 5);
  ASSERT_EQ(panel->popupStep, NodeGameLiveMusicSelect::kPopupWaiting);
  EXPECT_NE(panel->getChildByTag(NodeGameLiveMusicSelect::kStagePopupTag), nullptr) << "the new-stage popup";
  DataUser* user = DataUser::getInstance();
  EXPECT_EQ(fieldOf(user->userMainStoryStatus_get(1, 1), "STATUS").asInt(), 1);
  FieldMap progress = user->userMainStoryProgress_get();
  EXPECT_EQ(fieldOf(progress, "CURRENT_STAGE").asInt(), 2);
  EXPECT_EQ(fieldOf(progress, "USER_OPEN_EXP").asInt(), 0);
  EXPECT_EQ(fieldOf(progress, "GAIN_OPEN_EXP").asInt(), 0);
  // The gauge already reads stage 2, whose need is counted in lives and not in EXP.
  EXPECT_EQ(remainText(panel), "あと 3回プレイ");
  // A tap on the disc does nothing while a popup step runs.
  panel->eventFromView("onDiscTap", nullptr);
  settle();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(panel->isAnimating);

  // Later: the gauge goes on with the next stage, 1 of 3 lives booked and 5 gained: 2 units
  // open it; one new-stage popup a visit, so the gauge then goes on to the stage after it.
  progress["USER_OPEN_DISC_NUM"] = 1;
  // Stage 2 needs 3 lives and has 1, so only 2 of the 5 gained are run up.
  progress["GAIN_OPEN_DISC_NUM"] = 5;
  user->userMainStoryProgress_update(progress);
  panel->removeChildByTag(NodeGameLiveMusicSelect::kStagePopupTag);
  // Stands in for closing the popup: with the step back at the gauge's start, the same panel runs
  // the next stage in the same visit.
  panel->popupStep = NodeGameLiveMusicSelect::kPopupGaugeStart;
  backend.stepFrames(1);
  EXPECT_EQ(panel->gaugeStepsLeft, 2);
  settle(10);
  EXPECT_EQ(panel->popupStep, NodeGameLiveMusicSelect::kPopupIdle);
  EXPECT_EQ(fieldOf(user->userMainStoryStatus_get(1, 2), "STATUS").asInt(), 1);
  EXPECT_EQ(panel->getChildByTag(NodeGameLiveMusicSelect::kStagePopupTag), nullptr);
  EXPECT_EQ(fieldOf(user->userMainStoryProgress_get(), "CURRENT_STAGE").asInt(), 3);
  // The leading 2 comes from the stage's OPEN_DISC; master_title holds only song 1 here.
  EXPECT_EQ(remainText(panel), "2をあと3回プレイ") << "the stage names its song";
}

// The first half books 10 + 4 = 14 of 30 EXP and leaves 16 to go, with the stage still closed. The
// second half marks that only stage as open and builds the select again.
TEST_F(MusicSelectStory, an_unmet_gauge_books_the_gain_and_the_last_open_stage_drops_later_gains) {
  primeSongs("");
  primeStages(R"(, {"ID": 1, "STORY": 1, "STAGE": 1, "TITLE": "one", "OPEN_EXP": 30, "OPEN_DISC_NUM": 0, "OPEN_DISC": 0})");
  setProgress(1, 10, 0, 4, 0);
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  settle(10);
  EXPECT_EQ(panel->popupStep, NodeGameLiveMusicSelect::kPopupIdle);
  DataUser* user = DataUser::getInstance();
  FieldMap progress = user->userMainStoryProgress_get();
  EXPECT_EQ(fieldOf(progress, "USER_OPEN_EXP").asInt(), 14);
  EXPECT_EQ(fieldOf(progress, "GAIN_OPEN_EXP").asInt(), 0);
  EXPECT_EQ(remainText(panel), "あと 16EXP");
  // -1 is the status read for a stage that has not been opened.
  EXPECT_EQ(fieldOf(user->userMainStoryStatus_get(1, 1), "STATUS").asInt(), -1);

  // The table's only stage now counts as open and none follows it, so the gauge has nothing left
  // to fill.
  user->userMainStoryStatus_insert({{"ID", "1"}, {"STORY_ID", "1"}, {"STAGE_ID", "1"}, {"STATUS", "2"},
                                    {"SYSTEM_FIRST_TIME", "0"}, {"SYSTEM_ACCESS_TIME", "0"}});
  setProgress(1, 0, 0, 50, 0);
  panel = open();
  ASSERT_NE(panel, nullptr);
  settle(10);
  EXPECT_EQ(remainText(panel), "Coming soon");
  // The 50 EXP would be enough for the stage's 30, yet they are cleared without opening anything
  // or showing a popup.
  EXPECT_EQ(fieldOf(user->userMainStoryProgress_get(), "GAIN_OPEN_EXP").asInt(), 0);
  EXPECT_EQ(panel->getChildByTag(NodeGameLiveMusicSelect::kStagePopupTag), nullptr);
}

// The present that waives every stage's condition opens the stage at once; until then the
// gauge still reads the stage's own need, in its own words.
TEST_F(MusicSelectStory, with_the_conditions_waived_the_gauge_still_names_the_stage_s_need_and_opens_it_at_once) {
  primeSongs("");
  primeStages(R"(, {"ID": 1, "STORY": 1, "STAGE": 1, "TITLE": "one", "OPEN_EXP": 30, "OPEN_DISC_NUM": 0, "OPEN_DISC": 0},
                 {"ID": 2, "STORY": 1, "STAGE": 2, "TITLE": "two", "OPEN_EXP": 0, "OPEN_DISC_NUM": 3, "OPEN_DISC": 2})");
  // 10 of 30 EXP and no gain: without the waiver there would be nothing for the gauge to run up.
  setProgress(1, 10, 0, 0, 0);
  // Set before open(), so the panel is built with the waiver in force.
  AppData::setInt("SAVED_KEY_BY_PRESENT_1", 1);
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(remainText(panel), "あと 20EXP") << "an EXP need, not a count of lives";
  for (int frame = 0; frame < 12 && panel->popupStep != NodeGameLiveMusicSelect::kPopupWaiting; ++frame) {
    backend.stepFrames(1);
  }
  EXPECT_EQ(panel->gaugeStepsDone, 1) << "one unit opens a waived stage";
  // Only stage 1 opens on this visit; the waiver does not carry the gauge through stage 2 while
  // the popup waits.
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userMainStoryStatus_get(1, 1), "STATUS").asInt(), 1);
  EXPECT_EQ(remainText(panel), "2をあと 3回プレイ") << "the next stage's own need";
  AppData::setInt("SAVED_KEY_BY_PRESENT_1", 0);
}

}  // namespace
