/*
 * Drives the scene router over the built screens and checks what a switch leaves behind.
 * Manager::gotoScene replaces the running screen, pushScene lays a story over it and popScene
 * uncovers it again. Tests seed the shared singletons (DataUser, AppData, DataMaster), ask for a
 * switch, step the frames it needs and then read the running screen, the saved music and the
 * recorded events. That state outlives a single switch, so the loops over several cases set their
 * starting values anew in each pass. A RecordingScreen stands in where a test must see which
 * events a screen was sent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/Transition.h"
#include "framework/OverlayTags.h"
#include "framework/PlaceholderScreen.h"
#include "framework/Ui.h"
#include "scenes/dorm/HakoniwaDormScene.h"
#include "scenes/dorm/VevevedaShootingScene.h"
#include "scenes/entry/DebugScene.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/ResourceManageScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/event/GameExchangeEventTopScene.h"
#include "scenes/event/GameLevelUpEventTopScene.h"
#include "scenes/event/GameScoreEventTopScene.h"
#include "scenes/event/GameTeamScoreEventTopScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/gacha/GameGachaAnimationScene.h"
#include "scenes/gacha/GameGachaResultScene.h"
#include "scenes/gacha/GameGachaTopScene.h"
#include "scenes/gacha/GameShopTopScene.h"
#include "scenes/gacha/ScoutScene.h"
#include "scenes/lesson/GameLessonTopScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/pvp/PvpTopScene.h"
#include "scenes/social/GameFriendTopScene.h"
#include "scenes/social/GameMissionTopScene.h"
#include "scenes/social/GamePanelMissionTopScene.h"
#include "scenes/social/GamePresentListScene.h"
#include "scenes/story/DebugStoryScene.h"
#include "scenes/story/GameStoryScene.h"
#include "scenes/story/GameStoryTopScene.h"
#include "scenes/story/MemorialStoryScene.h"
#include "scenes/top/Top.h"
#include "support/Files.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"

namespace {

// A marker for the table and no music name: the row test swaps it for kBefore before comparing.
constexpr const char* kUnchanged = "(unchanged)";
// Seeded as the current music ahead of each row's switch. No row names it, so finding it
// afterwards proves that the switch left the music alone.
constexpr const char* kBefore = "bgm_before";

// One expected outcome of gotoScene(id). screenClass is the name runningScreenName() gives,
// screenName the part after "showScreen/" in the analytics event.
struct Row {
  int id;
  const char* screenClass;
  int subMode;
  const char* bgm;  // "" stops the music
  const char* screenName;
};

// Ids 7 and -3 are here because they have no scene of their own: they land on Top, while
// currentSceneId still keeps the number asked for. The sub mode follows the last digit only for
// the story top, the lesson top and the menu, so 45 gives 4 and 236 gives 6, while 52 gives 0
// because the draw's result is a scene class of its own.
const Row kRows[] = {
    {0, "Top", 0, "bgm_top", "TOP"},
    {7, "Top", 0, "bgm_top", "TOP"},
    {-3, "Top", 0, "bgm_top", "TOP"},
    {1, "TitleScene", 0, "bgm_title", "TITLE"},
    {2, "LoginScene", 0, "bgm_top", "LOGIN"},
    {3, "TutorialScene", 0, "", "TUTORIAL"},
    {4, "LoginEventScene", 0, "bgm_top", "LOGIN_EVENT"},
    {5, "MovieScene", 0, "", "MOVIE"},
    {10, "GameLiveSelectScene", 0, "", "LIVE_SELECT"},
    {20, "GameLiveScene", 0, "", "LIVE"},
    // The switch leaves the music to the result screen, which starts its own at once.
    {30, "GameLiveResultScene", 0, "bgm_after_live1", "LIVE_RESULT"},
    {40, "GameStoryTopScene", 0, "bgm_story", "STORY_TOP"},
    {42, "GameStoryTopScene", 1, "bgm_story", "STORY_MAIN_TOP"},
    {43, "GameStoryTopScene", 2, "bgm_story", "STORY_PERSONAL_TOP"},
    {44, "GameStoryTopScene", 3, "bgm_story", "STORY_EVENT_TOP"},
    {45, "GameStoryTopScene", 4, "bgm_story", "STORY_SIDE_TOP"},
    {50, "GameGachaTopScene", 0, "bgm_gacha", "GACHA_TOP"},
    {51, "GameGachaAnimationScene", 0, "bgm_gacha_animation", "GACHA_ANIMATION"},
    {52, "GameGachaResultScene", 0, "bgm_gacha", "GACHA_RESULT"},
    {60, "GameLessonTopScene", 0, "bgm_lesson", "LESSON_TOP"},
    {62, "GameLessonTopScene", 2, "bgm_lesson", "LESSON_BASE"},
    {63, "GameLessonTopScene", 3, "bgm_lesson", "LESSON_EVOLVE"},
    {64, "GameLessonTopScene", 4, "bgm_lesson", "LESSON_LIMIT_BREAK"},
    {70, "ScoutScene", 0, "bgm_gacha", "SCOUT_TOP"},
    {200, "GamePresentListScene", 0, "bgm_top", "GAME_PRESENT"},
    {210, "GameFriendTopScene", 0, "bgm_another", "FRIEND_TOP"},
    {220, "GameShopTopScene", 0, "bgm_another", "SHOP_TOP"},
    {230, "GameMenuTopScene", 0, "bgm_top", "MENU_TOP"},
    {233, "GameMenuTopScene", 3, "bgm_top", "MENU_ALBUM"},
    {234, "GameMenuTopScene", 4, "bgm_top", "MENU_SETTINGS"},
    {236, "GameMenuTopScene", 6, "bgm_top", "MENU_PROFILE"},
    {240, "GameMissionTopScene", 0, "bgm_top", "MISSION_TOP"},
    {250, "GamePanelMissionTopScene", 0, "bgm_top", "PANEL_MISSION_TOP"},
    {260, "MemorialStoryScene", 0, "bgm_another", "MEMORIAL_STORY"},
    {300, "HakoniwaDormScene", 0, "bgm_story_play2", "HAKONIWA_DORM"},
    {901, "DebugScene", 0, kUnchanged, ""},
    {999, "ResourceManageScene", 0, "", "RESOURCE_MANAGE"},
    {1000, "GameScoreEventTopScene", 0, "", "SCORE_EVENT_TOP"},
    {2000, "GameExchangeEventTopScene", 0, "", "EXCHANGE_EVENT_TOP"},
    {3000, "GameTeamScoreEventTopScene", 0, "", "TEAM_SCORE_EVENT_TOP"},
    {4000, "GameLevelUpEventTopScene", 0, "", "LEVELUP_EVENT_TOP"},
    // The PvP top pauses the music on the switch and starts the top's own as it enters.
    {10000, "PvpTopScene", 0, "bgm_top", "PVP_TOP"},
    {40001, "VevevedaShootingScene", 0, "", "VEVEVEDA_SHOOTING"},
};

// Names the running screen by trying its type against each known class. Placeholders come first,
// as they carry their own name; a built class needs a line here, or it reads "(none)", as does
// having no running screen at all, since dynamic_cast of a null pointer gives null.
std::string runningScreenName() {
  Base* base = Base::getRunningBase();
  if (auto* screen = dynamic_cast<PlaceholderScreen*>(base)) return screen->getScreenName();
  if (dynamic_cast<GameLiveSelectScene*>(base)) return "GameLiveSelectScene";
  if (dynamic_cast<GameLiveScene*>(base)) return "GameLiveScene";
  if (dynamic_cast<GameLiveResultScene*>(base)) return "GameLiveResultScene";
  if (dynamic_cast<TitleScene*>(base)) return "TitleScene";
  if (dynamic_cast<LoginScene*>(base)) return "LoginScene";
  if (dynamic_cast<MovieScene*>(base)) return "MovieScene";
  if (dynamic_cast<ResourceManageScene*>(base)) return "ResourceManageScene";
  if (dynamic_cast<HakoniwaDormScene*>(base)) return "HakoniwaDormScene";
  if (dynamic_cast<VevevedaShootingScene*>(base)) return "VevevedaShootingScene";
  if (dynamic_cast<GameStoryScene*>(base)) return "GameStoryScene";
  if (dynamic_cast<TutorialScene*>(base)) return "TutorialScene";
  if (dynamic_cast<DebugScene*>(base)) return "DebugScene";
  if (dynamic_cast<GameStoryTopScene*>(base)) return "GameStoryTopScene";
  if (dynamic_cast<GameLessonTopScene*>(base)) return "GameLessonTopScene";
  if (dynamic_cast<GameMenuTopScene*>(base)) return "GameMenuTopScene";
  if (dynamic_cast<MemorialStoryScene*>(base)) return "MemorialStoryScene";
  if (dynamic_cast<DebugStoryScene*>(base)) return "DebugStoryScene";
  if (dynamic_cast<GamePresentListScene*>(base)) return "GamePresentListScene";
  if (dynamic_cast<GameFriendTopScene*>(base)) return "GameFriendTopScene";
  if (dynamic_cast<GameMissionTopScene*>(base)) return "GameMissionTopScene";
  if (dynamic_cast<GamePanelMissionTopScene*>(base)) return "GamePanelMissionTopScene";
  if (dynamic_cast<GameScoreEventTopScene*>(base)) return "GameScoreEventTopScene";
  if (dynamic_cast<GameExchangeEventTopScene*>(base)) return "GameExchangeEventTopScene";
  if (dynamic_cast<GameLevelUpEventTopScene*>(base)) return "GameLevelUpEventTopScene";
  if (dynamic_cast<GameTeamScoreEventTopScene*>(base)) return "GameTeamScoreEventTopScene";
  if (dynamic_cast<LoginEventScene*>(base)) return "LoginEventScene";
  if (dynamic_cast<GameShopTopScene*>(base)) return "GameShopTopScene";
  if (dynamic_cast<GameGachaTopScene*>(base)) return "GameGachaTopScene";
  if (dynamic_cast<GameGachaAnimationScene*>(base)) return "GameGachaAnimationScene";
  if (dynamic_cast<GameGachaResultScene*>(base)) return "GameGachaResultScene";
  if (dynamic_cast<ScoutScene*>(base)) return "ScoutScene";
  if (dynamic_cast<Top*>(base)) return "Top";
  if (dynamic_cast<PvpTopScene*>(base)) return "PvpTopScene";
  return "(none)";
}

// Built screens without the placeholders' home button: the title, the login bonus, its movie,
// the resource manager, the live and its result.
// The common home button; the dorm has its own, the menu its close button, the present box
// and the missions their back buttons, the shooting game and the memorial list none; the PvP
// top shows it once the server's event summary is in; the draw animation and its result lead
// on by themselves.
bool hasHomeButton(int id) {
  // Of the table's rows with an id above 0 and other than 7, this lets through 10, 40 to 45, 50,
  // the four lesson ids, 70, 210 and 250. The range test drops the whole menu, 230 to 236, at
  // once.
  return id != 1 && id != 2 && id != 3 && id != 4 && id != 5 && id != 901 && id != 20 && id != 30 && id != 200 && id != 240 && id != 260 && id != 300 && id != 999 &&
         id != 10000 &&
         id != 40001 && (id < 230 || id > 236) && id != 220 && id != 51 && id != 52 && id != 1000 && id != 2000 && id != 3000 && id != 4000;
}

class SceneSwitch : public ScreenFixture {
 protected:
  // An open panel-mission board, else its screen goes home at once. The title and the
  // download screens reload the master data, so it is laid again before each switch.
  static void openPanelMissionBoard() {
    // ASSERT_TRUE leaves only this helper when it fails; the test that called it is marked as
    // failed but runs on. The leading empty object is the shape of each master table laid in these
    // tests.
    ASSERT_TRUE(DataMaster::getInstance()->primeTable("master_panel_mission.json", R"([{}, {"ID": 1}])"));
  }
};

}  // namespace

// Runs the whole table in one test, one gotoScene per row, with SCOPED_TRACE naming the id of a
// row that fails. The set-up before the loop keeps the movie and login event screens from moving
// on by themselves before they are looked at.
TEST_F(SceneSwitch, every_id_reaches_its_scene_with_its_music_sub_mode_and_screen_view) {
  // A movie on the device that plays (the pack's title movie), so that the movie scene stays
  // while it plays.
  const std::string pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "no sample pack built";
  ASSERT_TRUE(unpackArchive(pack + "/packages/1_movie.zip", writable.path() + "resource/"));
  // This form of rename throws if the movie is not there, so a pack without it ends the test here
  // and not later at the movie's row.
  std::filesystem::rename(writable.path() + "resource/image/chara/large/title_movie.mp4",
                          writable.path() + "resource/image/chara/large/opening.mp4");
  DataUser::getInstance()->titleMovieName = "opening.mp4";
  // A stamp of today on a page on the device, else the login event's card moves on at once.
  ASSERT_TRUE(DataMaster::getInstance()->primeTable(
      "master_login_event_detail_1.json", R"([{}, {"DAY": 1, "PAGE": 1, "BG": "bg_stamp.png", "X": 100, "Y": 100}])"));
  // The path must match the BG named in the stamp row above, under image/bg.
  addSound("image/bg/bg_stamp.png");
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.id);
    openPanelMissionBoard();
    // The analytics check below expects exactly one event, so the records of the row before must
    // be gone.
    HostActivity::getInstance().reset();
    AppData::setString("SAVED_KEY_CURRENT_BGM", kBefore);
    // 99 is no row's id. Finding it in previousSceneId therefore shows that this switch moved the
    // old id over, and that it is no leftover from the row before.
    DataUser::getInstance()->currentSceneId = 99;
    DataUser::getInstance()->loginEventInfo = {{"DAY", 1}, {"START_ID", 1}, {"EVENT_ID", 1}};
    Manager::gotoScene(row.id);
    DataUser* user = DataUser::getInstance();
    // Read before any frame is stepped, so gotoScene itself must set the sub mode. The checks
    // after the frame see the new screen once it has entered, which the result screen and the PvP
    // top need, as they start their own music.
    EXPECT_EQ(user->sceneSubMode, row.subMode);
    backend.stepFrames(1);
    EXPECT_EQ(runningScreenName(), row.screenClass);
    EXPECT_EQ(user->currentSceneId, row.id);
    EXPECT_EQ(user->previousSceneId, 99);
    // Wrapping kUnchanged in std::string makes this compare the texts; two bare const char
    // pointers would be compared by address.
    EXPECT_EQ(currentBgm(), row.bgm == std::string(kUnchanged) ? kBefore : row.bgm);
    // The debug scene's empty name still sends an event, so its row expects "showScreen/" and not
    // an empty list.
    EXPECT_EQ(analytics(), std::vector<std::string>{std::string("showScreen/") + row.screenName});
  }
}

// Scenes 0 and 200 share bgm_top, so the second switch must not start it again: a restart would
// put bgm_top.mp3 into the played list twice. Scene 50 has other music and adds the second entry.
// No frame is stepped, so the music has to change within gotoScene.
TEST_F(SceneSwitch, the_same_music_keeps_playing_and_another_replaces_it) {
  addSound("sound/bgm/bgm_top.mp3");
  addSound("sound/bgm/bgm_gacha.mp3");
  Manager::gotoScene(0);
  Manager::gotoScene(200);
  EXPECT_EQ(currentBgm(), "bgm_top");
  Manager::gotoScene(50);
  EXPECT_EQ(currentBgm(), "bgm_gacha");
  EXPECT_EQ(played("sound/bgm/"), (std::vector<std::string>{"bgm_top.mp3", "bgm_gacha.mp3"}));
}

TEST_F(SceneSwitch, the_tutorial_keeps_the_music_only_in_phase_one) {
  for (const int phase : {0, 1, 2, 5}) {
    SCOPED_TRACE(phase);
    // Laid again for each phase, because phase 0 has just emptied it; without this, phase 1 would
    // find nothing to keep.
    AppData::setString("SAVED_KEY_CURRENT_BGM", "bgm_top");
    DataUser::getInstance()->tutorialPhase = phase;
    Manager::gotoScene(3);
    EXPECT_EQ(currentBgm(), phase == 1 ? "bgm_top" : "");
  }
}

// The flag has to fall in the call itself: no frame is stepped, so the fade has not brought the
// song select in yet.
TEST_F(SceneSwitch, the_song_select_clears_its_set_up_flag) {
  DataUser::getInstance()->isMusicSelectSetUp = true;
  Manager::gotoScene(10, Manager::kTransitionFade);
  EXPECT_FALSE(DataUser::getInstance()->isMusicSelectSetUp);
}

// Both master rows have EVENT_ID 12 and differ in TYPE, so the event id alone does not name a row.
// The scene asked for settles the type: 1000 takes type 1 and list id 31, 2000 takes type 2 and
// list id 32. The starting values 4, 5 and 6 match neither row, so a change to the fields cannot
// go unseen.
TEST_F(SceneSwitch, an_event_top_with_a_jump_target_selects_that_event) {
  ASSERT_TRUE(DataMaster::getInstance()->primeTable(
      "master_events.json", R"([{}, {"ID": 31, "TYPE": 1, "EVENT_ID": 12}, {"ID": 32, "TYPE": 2, "EVENT_ID": 12}])"));
  DataUser* user = DataUser::getInstance();
  user->eventType = 4;
  user->eventId = 5;
  user->eventListId = 6;
  Manager::gotoScene(1000);
  EXPECT_EQ(user->eventType, 4) << "no jump target: the fields stay";
  EXPECT_EQ(user->eventId, 5);
  EXPECT_EQ(user->eventListId, 6);

  user->jumpTargetId = 12;
  Manager::gotoScene(1000);
  EXPECT_EQ(user->eventType, 1);
  EXPECT_EQ(user->eventId, 12);
  EXPECT_EQ(user->eventListId, 31);
  EXPECT_EQ(user->jumpTargetId, 0);

  // The jump before used the target up and set it to 0, so it has to be given again; without it
  // the fields would stay on list id 31.
  user->jumpTargetId = 12;
  Manager::gotoScene(2000);
  EXPECT_EQ(user->eventType, 2);
  EXPECT_EQ(user->eventListId, 32);
}

// Covers the three named transitions and the bare value 9. While a transition runs, the drawn
// scene is a TransitionScene wrapped around the incoming one, so the last check makes sure that
// the wrapper itself is gone and the new scene is drawn directly.
TEST_F(SceneSwitch, transitions_replace_the_scene_once_they_end) {
  for (const int transition : {Manager::kTransitionFade, Manager::kTransitionSlideFromLeft,
                               Manager::kTransitionSlideFromRight, 9}) {
    SCOPED_TRACE(transition);
    // A fresh screen for each pass. If the second pass began on the gacha top left by the first,
    // the name check would hold even when nothing was replaced.
    RecordingScreen* before = runRecordingScreen();
    ASSERT_NE(before, nullptr);
    Manager::gotoScene(50, transition);
    backend.stepFrames(45);
    EXPECT_EQ(runningScreenName(), "GameGachaTopScene");
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getDrawnScene()), nullptr);
  }
}

// getRunningBase() has to answer with the incoming screen while the director still draws the
// transition. An event sent to the outgoing screen would be lost with it once the fade ends.
TEST_F(SceneSwitch, events_for_the_running_screen_reach_the_incoming_one_during_a_transition) {
  runRecordingScreen();
  engine::Scene* next = RecordingScreen::createScene();
  auto* incoming = dynamic_cast<RecordingScreen*>(Base::baseOf(next));
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, next));
  backend.stepFrames(5);
  // Guards the test's own premise: had the fade already ended after five frames, the checks below
  // would say nothing about a transition.
  ASSERT_NE(dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getDrawnScene()), nullptr);
  EXPECT_EQ(Base::getRunningBase(), incoming);
  Base::getRunningBase()->eventFromView("applicationDidEnterBackground", nullptr);
  EXPECT_EQ(incoming->events, std::vector<std::string>{"applicationDidEnterBackground"});
}

// The plain node goes in at order -1, beneath the screen, so a lookup that trusts the scene's
// lowest child would miss the screen. baseOf also has to take a null scene and answer null.
TEST_F(SceneSwitch, the_running_screen_is_found_also_when_a_node_sits_below_it) {
  RecordingScreen* screen = runRecordingScreen();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  scene->addChild(engine::Node::create(), -1);
  EXPECT_EQ(Base::getRunningBase(), screen);
  EXPECT_EQ(Base::baseOf(nullptr), nullptr);
}

// Pushing moves the current music to SAVED_KEY_PRE_BGM and clears the current key; popping brings
// it back. The event list is compared whole, so a second onEndStory would fail the test, and its
// sender must be null. Here 1 is an argument of pushScene and has nothing to do with the title's
// id in gotoScene.
TEST_F(SceneSwitch, a_popped_story_restores_the_music_and_tells_the_revealed_screen_once) {
  RecordingScreen* home = runRecordingScreen();
  AppData::setString("SAVED_KEY_CURRENT_BGM", "bgm_top");
  HostActivity::getInstance().reset();
  Manager::pushScene(1);
  backend.stepFrames(1);
  EXPECT_EQ(AppData::getString("SAVED_KEY_PRE_BGM"), "bgm_top");
  EXPECT_EQ(currentBgm(), "");
  EXPECT_EQ(runningScreenName(), "GameStoryScene");
  EXPECT_EQ(analytics(), std::vector<std::string>{"showScreen/STORY"});
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 0) << "pushing leaves the routing fields";

  // No frame is stepped after the pop, so the uncovered screen, its music and its event must all
  // be in place when popScene returns.
  Manager::popScene();
  EXPECT_EQ(Base::getRunningBase(), home);
  EXPECT_EQ(currentBgm(), "bgm_top");
  EXPECT_EQ(home->events, std::vector<std::string>{"onEndStory"});
  EXPECT_EQ(home->senders, std::vector<engine::Ref*>{nullptr});
}

// The two keys start with different music, which shows who writes what. The viewer's push touches
// neither, so bgm_top is still current while it is open. popScene restores from the saved key for
// the viewer too, so the current music ends as bgm_story.
TEST_F(SceneSwitch, the_debug_story_viewer_leaves_the_saved_music_alone) {
  RecordingScreen* home = runRecordingScreen();
  AppData::setString("SAVED_KEY_PRE_BGM", "bgm_story");
  AppData::setString("SAVED_KEY_CURRENT_BGM", "bgm_top");
  HostActivity::getInstance().reset();
  Manager::pushScene(Manager::kDebugStorySceneId);
  backend.stepFrames(1);
  EXPECT_EQ(runningScreenName(), "DebugStoryScene");
  EXPECT_EQ(currentBgm(), "bgm_top");
  EXPECT_EQ(analytics(), std::vector<std::string>{"showScreen/"});
  Manager::popScene();
  EXPECT_EQ(currentBgm(), "bgm_story");
  EXPECT_EQ(home->events, std::vector<std::string>{"onEndStory"});
}

// With nothing pushed, popScene must not take away the only screen, nor send it an onEndStory for
// a story that never ran.
TEST_F(SceneSwitch, popping_without_a_pushed_story_changes_nothing) {
  RecordingScreen* home = runRecordingScreen();
  Manager::popScene();
  backend.stepFrames(1);
  EXPECT_EQ(Base::getRunningBase(), home);
  EXPECT_TRUE(home->events.empty());
}

TEST_F(SceneSwitch, every_placeholder_screen_goes_home_from_its_home_button) {
  // The story top's help shows once, over its home button.
  AppData::setBool("IS_SHOW_TUTORIAL_100", true);
  // A player past the tutorial (the live select has no home button during it) with one song
  // open (with none its no-song popup would stand over the button).
  DataUser::getInstance()->isTutorialEnd = true;
  DataMaster::getInstance()->primeTable("master_title.json", R"([{}, {"ID": 1, "LEVEL": 1, "TITLE": "song", "MUSIC": "song_1"}])");
  DataUser::getInstance()->userMusic_insert({{"MUSIC_ID", 1}, {"DIFFICULTY", 1}, {"HIGH_SCORE", 0}, {"PLAY_COUNT", 0}});
  // After the skips, the rows tried here are 40, 42 to 45, 50, 70 and 250. Each pass ends on the
  // home screen, and the next gotoScene starts from there.
  for (const Row& row : kRows) {
    // The lesson hub, the friends menu and the live select are built: they ask the server on
    // entry (their journeys go home).
    if (row.id <= 0 || row.id == 7 || !hasHomeButton(row.id) || row.screenClass == std::string("GameLessonTopScene") ||
        row.screenClass == std::string("GameFriendTopScene") || row.screenClass == std::string("GameLiveSelectScene")) {
      continue;
    }
    SCOPED_TRACE(row.id);
    openPanelMissionBoard();
    Manager::gotoScene(row.id);
    backend.stepFrames(2);
    Base* screen = Base::getRunningBase();
    ASSERT_NE(screen, nullptr);
    engine::Node* home = screen->getChildByTag(overlay::kHomeButtonTag);
    ASSERT_NE(home, nullptr);
    // That is (1036, 597) with the normal width. On a wide screen the button stands 40 further in,
    // at 996, and at the same height, as 640 - 43 is 597 too.
    EXPECT_EQ(home->getPosition(), engine::Vec2(1136 - 100, 277 + 320));
    // The tap replaces the screen, so the outer screen and home pointers are not used after it.
    // The wait at the end of the pass captures a new pointer, also called screen, which is the
    // home screen that will show the alert.
    backend.tap(home->getPosition());
    backend.stepFrames(1);
    EXPECT_EQ(runningScreenName(), "Top");
    EXPECT_EQ(DataUser::getInstance()->currentSceneId, 0);
    // No server answers here: the home screen's first request ends in its alert, which must
    // not land on the next screen.
    EXPECT_TRUE(stepUntilWithin([screen = Base::getRunningBase()] { return screen->getChildByTag(overlay::kAlertTag); },
                                std::chrono::seconds(30)));
  }
}

TEST_F(SceneSwitch, the_home_button_tells_the_screen_before_it_goes_home) {
  RecordingScreen* screen = runRecordingScreen();
  // Set before the button is shown, so that it is placed for the wide screen.
  DataUser::getInstance()->isWideScreen = 1;
  screen->showHomeBtn();
  // The repeated call must not add a second button. One left over could still take the tap after
  // the first is hidden, and the check for no events would fail.
  screen->showHomeBtn();
  engine::Node* home = screen->getChildByTag(overlay::kHomeButtonTag);
  EXPECT_EQ(home->getPosition(), engine::Vec2(1136 - 140, 640 - 43));
  screen->setHomeBtnVisible(false);
  backend.tap(home->getPosition());
  EXPECT_TRUE(screen->events.empty()) << "a hidden button takes no tap";
  screen->setHomeBtnVisible(true);
  backend.tap(home->getPosition());
  // The screen hears onHomeBtn during the tap, while it is still there to hear it; the change to
  // Top is looked for only after the next frame.
  EXPECT_EQ(screen->events, std::vector<std::string>{"onHomeBtn"});
  backend.stepFrames(1);
  EXPECT_EQ(runningScreenName(), "Top");
}

// The pop is called from a button that belongs to the story being popped, so the story's screen
// and the button must last until the callback has returned. The two frames after the tap give any
// late clean-up time to show a fault.
TEST_F(SceneSwitch, the_story_can_pop_itself_from_its_own_button) {
  RecordingScreen* home = runRecordingScreen();
  Manager::pushScene(1);
  backend.stepFrames(1);
  Base* story = Base::getRunningBase();
  engine::Node* close = ui::imageButton("image/story/btn_close.png", [](engine::Ref*) { Manager::popScene(); });
  close->setPosition(300, 300);
  story->addChild(close, 10);
  backend.tap({300, 300});
  backend.stepFrames(2);
  EXPECT_EQ(Base::getRunningBase(), home);
  EXPECT_EQ(home->events, std::vector<std::string>{"onEndStory"});
}
