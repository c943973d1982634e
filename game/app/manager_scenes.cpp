// Scene table and scene switching: every change of screen goes through here.
#include <algorithm>
#include <array>

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Transition.h"
#include "framework/Base.h"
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

namespace {

// The name is passed on unchecked: the debug screens have an empty one and are reported with it.
void reportScreen(const std::string& screenName) {
  NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "showScreen", screenName.c_str(), 1, 0, 0);
}

constexpr float kTransitionSeconds = 0.5f;
constexpr int kMusicSelectSceneId = 10;
constexpr int kTutorialPhaseKeepingMusic = 1;
// pushScene stores the name of the current track under this key, and popScene reads it to bring
// that track back.
constexpr const char* kPreBgmKey = "SAVED_KEY_PRE_BGM";
constexpr const char* kTitleBgm = "bgm_title";
constexpr const char* kStoryScreenName = "STORY";
constexpr int kBgmSoundKind = Manager::kSoundBgm;

// What a change of screen does to the music. Only Play reads the row's bgm field; Title picks its
// own file, and Tutorial pauses unless the tutorial is in the phase that keeps the music.
enum class Music { Play, Stop, Unchanged, Title, Tutorial };

// One screen of the game. Several ids may share a create function and differ in subMode: 40 and 42
// both open GameStoryTopScene, with sub modes 0 and 1. A new screen needs a row here, or its id
// opens the home screen.
struct SceneRow {
  int id;
  engine::Scene* (*create)();
  int subMode;
  Music music;
  const char* bgm;
  const char* screenName;
  int eventType;  // event tops: the event type they select; 0 elsewhere
};

// Row 0 is the home screen, shown for every id not in the table.
constexpr std::array kSceneTable = {
    SceneRow{0, Top::createScene, 0, Music::Play, "bgm_top", "TOP", 0},
    SceneRow{1, TitleScene::createScene, 0, Music::Title, "", "TITLE", 0},
    SceneRow{2, LoginScene::createScene, 0, Music::Play, "bgm_top", "LOGIN", 0},
    SceneRow{3, TutorialScene::createScene, 0, Music::Tutorial, "", "TUTORIAL", 0},
    SceneRow{4, LoginEventScene::createScene, 0, Music::Play, "bgm_top", "LOGIN_EVENT", 0},
    SceneRow{5, MovieScene::createScene, 0, Music::Stop, "", "MOVIE", 0},
    SceneRow{10, GameLiveSelectScene::createScene, 0, Music::Stop, "", "LIVE_SELECT", 0},
    SceneRow{20, GameLiveScene::createScene, 0, Music::Stop, "", "LIVE", 0},
    SceneRow{30, GameLiveResultScene::createScene, 0, Music::Unchanged, "", "LIVE_RESULT", 0},
    SceneRow{40, GameStoryTopScene::createScene, 0, Music::Play, "bgm_story", "STORY_TOP", 0},
    SceneRow{42, GameStoryTopScene::createScene, 1, Music::Play, "bgm_story", "STORY_MAIN_TOP", 0},
    SceneRow{43, GameStoryTopScene::createScene, 2, Music::Play, "bgm_story", "STORY_PERSONAL_TOP", 0},
    SceneRow{44, GameStoryTopScene::createScene, 3, Music::Play, "bgm_story", "STORY_EVENT_TOP", 0},
    SceneRow{45, GameStoryTopScene::createScene, 4, Music::Play, "bgm_story", "STORY_SIDE_TOP", 0},
    SceneRow{50, GameGachaTopScene::createScene, 0, Music::Play, "bgm_gacha", "GACHA_TOP", 0},
    SceneRow{51, GameGachaAnimationScene::createScene, 0, Music::Play, "bgm_gacha_animation", "GACHA_ANIMATION", 0},
    SceneRow{52, GameGachaResultScene::createScene, 0, Music::Play, "bgm_gacha", "GACHA_RESULT", 0},
    SceneRow{60, GameLessonTopScene::createScene, 0, Music::Play, "bgm_lesson", "LESSON_TOP", 0},
    SceneRow{62, GameLessonTopScene::createScene, 2, Music::Play, "bgm_lesson", "LESSON_BASE", 0},
    SceneRow{63, GameLessonTopScene::createScene, 3, Music::Play, "bgm_lesson", "LESSON_EVOLVE", 0},
    SceneRow{64, GameLessonTopScene::createScene, 4, Music::Play, "bgm_lesson", "LESSON_LIMIT_BREAK", 0},
    SceneRow{70, ScoutScene::createScene, 0, Music::Play, "bgm_gacha", "SCOUT_TOP", 0},
    SceneRow{200, GamePresentListScene::createScene, 0, Music::Play, "bgm_top", "GAME_PRESENT", 0},
    SceneRow{210, GameFriendTopScene::createScene, 0, Music::Play, "bgm_another", "FRIEND_TOP", 0},
    SceneRow{220, GameShopTopScene::createScene, 0, Music::Play, "bgm_another", "SHOP_TOP", 0},
    SceneRow{230, GameMenuTopScene::createScene, 0, Music::Play, "bgm_top", "MENU_TOP", 0},
    SceneRow{233, GameMenuTopScene::createScene, 3, Music::Play, "bgm_top", "MENU_ALBUM", 0},
    SceneRow{234, GameMenuTopScene::createScene, 4, Music::Play, "bgm_top", "MENU_SETTINGS", 0},
    SceneRow{236, GameMenuTopScene::createScene, 6, Music::Play, "bgm_top", "MENU_PROFILE", 0},
    SceneRow{240, GameMissionTopScene::createScene, 0, Music::Play, "bgm_top", "MISSION_TOP", 0},
    SceneRow{250, GamePanelMissionTopScene::createScene, 0, Music::Play, "bgm_top", "PANEL_MISSION_TOP", 0},
    SceneRow{260, MemorialStoryScene::createScene, 0, Music::Play, "bgm_another", "MEMORIAL_STORY", 0},
    SceneRow{300, HakoniwaDormScene::createScene, 0, Music::Play, "bgm_story_play2", "HAKONIWA_DORM", 0},
    SceneRow{901, DebugScene::createScene, 0, Music::Unchanged, "", "", 0},
    SceneRow{999, ResourceManageScene::createScene, 0, Music::Stop, "", "RESOURCE_MANAGE", 0},
    SceneRow{1000, GameScoreEventTopScene::createScene, 0, Music::Stop, "", "SCORE_EVENT_TOP", 1},
    SceneRow{2000, GameExchangeEventTopScene::createScene, 0, Music::Stop, "", "EXCHANGE_EVENT_TOP", 2},
    SceneRow{3000, GameTeamScoreEventTopScene::createScene, 0, Music::Stop, "", "TEAM_SCORE_EVENT_TOP", 3},
    SceneRow{4000, GameLevelUpEventTopScene::createScene, 0, Music::Stop, "", "LEVELUP_EVENT_TOP", 4},
    SceneRow{10000, PvpTopScene::createScene, 0, Music::Stop, "", "PVP_TOP", 5},
    SceneRow{40001, VevevedaShootingScene::createScene, 0, Music::Stop, "", "VEVEVEDA_SHOOTING", 0},
};

// Returns a reference into the constant table, so it stays valid for the whole run. Ids must be
// unique, since the first match wins. For example, id 41 has no row and gives row 0.
const SceneRow& rowOf(int id) {
  const auto row = std::find_if(kSceneTable.begin(), kSceneTable.end(), [id](const SceneRow& r) { return r.id == id; });
  return row == kSceneTable.end() ? kSceneTable.front() : *row;
}

// With a jump target the event top opens that event; without one the fields stay as set.
// Either way the event is the one the player opened last.
void selectEvent(int eventType) {
  DataUser* user = DataUser::getInstance();
  // With jumpTargetId 12 on the way to scene 1000, eventType becomes 1 and eventId 12, and
  // eventListId is taken from the "ID" field of that event's master row.
  if (user->jumpTargetId > 0) {
    user->eventType = eventType;
    user->eventId = user->jumpTargetId;
    user->eventListId = fieldOf(DataMaster::getInstance()->getEvent(eventType, user->eventId), "ID").asInt();
    // The target is used up here, so the next visit to an event top does not jump again. A change
    // to a screen that is no event top does not come through here and leaves the target waiting.
    user->jumpTargetId = 0;
  }
  user->openedEventListId = user->eventListId;
}

// The title music of the period when its file is on the device, else "bgm_title".
void playTitleMusic() {
  const FieldMap row = DataMaster::getInstance()->getOpenTitleBgm();
  if (!row.empty()) {
    const std::string file = fieldOf(row, "BGM").asString();
    if (engine::FileUtils::getInstance().isFileExist(Manager::getPathServerSound("sound/bgm/" + file))) {
      // The track name is the file name up to its first dot: "spring.acb" gives "spring", and a
      // name without a dot is used whole.
      Manager::playBGM(file.substr(0, file.find('.')), false, true);
      return;
    }
  }
  // Reached when no title track is set for the period or its file is not on the device. The second
  // argument of playBGM is true only when the file of "bgm_title" is absent as well; the other
  // calls here pass false.
  const bool present = engine::FileUtils::getInstance().isFileExist(Manager::soundPath(kTitleBgm, kBgmSoundKind, false));
  Manager::playBGM(kTitleBgm, !present, true);
}

void switchMusic(const SceneRow& row) {
  // There is no default case, so a value added to Music leaves the music alone until it gets a
  // case of its own.
  switch (row.music) {
    case Music::Play:
      Manager::playBGM(row.bgm, false, true);
      break;
    case Music::Stop:
      Manager::pauseBGM();
      break;
    case Music::Title:
      playTitleMusic();
      break;
    case Music::Tutorial:
      if (DataUser::getInstance()->tutorialPhase != kTutorialPhaseKeepingMusic) {
        Manager::pauseBGM();
      }
      break;
    case Music::Unchanged:
      break;
  }
}

// A transition value without a case gives the scene back unwrapped, so it replaces the old one
// directly. The scene must not be null; gotoScene checks that first.
engine::Scene* wrapInTransition(engine::Scene* scene, int transition) {
  switch (transition) {
    case Manager::kTransitionFade:
      return engine::TransitionFade::create(kTransitionSeconds, scene);
    case Manager::kTransitionSlideFromLeft:
      return engine::TransitionSlideIn::create(kTransitionSeconds, scene, engine::TransitionSlideIn::From::Left);
    case Manager::kTransitionSlideFromRight:
      return engine::TransitionSlideIn::create(kTransitionSeconds, scene, engine::TransitionSlideIn::From::Right);
    default:
      return scene;
  }
}

}  // namespace

void Manager::gotoScene(int id) { gotoScene(id, kTransitionNone); }

// The create functions take no arguments, so everything a new screen may want to know, such as its
// id, sub mode and event, is put into DataUser before the scene is created. Keep that order when
// adding a field.
void Manager::gotoScene(int id, int transition) {
  DataUser* user = DataUser::getInstance();
  // Must come before the next line overwrites the current id. Going to the screen already shown
  // makes both ids equal.
  user->previousSceneId = user->currentSceneId;
  // The id is stored as it was asked for, even when rowOf falls back to the home row: after
  // gotoScene(41) the current id is 41 although the home screen is shown.
  user->currentSceneId = id;
  user->sceneSubMode = 0;

  const SceneRow& row = rowOf(id);
  user->sceneSubMode = row.subMode;
  if (row.eventType != 0) {
    selectEvent(row.eventType);
  }
  // The scene is created before the music changes, so its creation still runs under the old
  // screen's track.
  engine::Scene* scene = row.create();
  switchMusic(row);
  if (row.id == kMusicSelectSceneId) {
    // Cleared after the scene exists, so whatever its creation did to the flag, the song select
    // starts with it false.
    user->isMusicSelectSetUp = false;
  }
  if (!scene) {
    return;
  }
  reportScreen(row.screenName);
  engine::Director::getInstance()->replaceScene(wrapInTransition(scene, transition));
}

// Puts a story on top of the running screen, which stays on the stack for popScene to return to.
// The scene table is not consulted: any id but the debug story's opens GameStoryScene. The scene
// ids in DataUser are left alone, so they still name the screen below.
void Manager::pushScene(int id) {
  engine::Scene* scene = nullptr;
  std::string screenName;
  if (id == kDebugStorySceneId) {
    scene = DebugStoryScene::createScene();
  } else {
    scene = GameStoryScene::createScene();
    // Saved before the pause, so the stored name does not depend on what pausing does to the
    // current one. There is a single slot: a later story overwrites it.
    AppData::setString(kPreBgmKey, AppData::getString(kCurrentBgmKey));
    Manager::pauseBGM();
    screenName = kStoryScreenName;
  }
  if (!scene) {
    return;
  }
  reportScreen(screenName);
  engine::Director::getInstance()->pushScene(scene);
}

void Manager::popScene() {
  engine::Director* director = engine::Director::getInstance();
  // Without a pushed story there is no scene below to hand "onEndStory" to.
  if (director->getSceneStackSize() < 2) {
    return;
  }
  // The track is asked for by its saved name, because the story may have played others in the
  // meantime.
  Manager::playBGM(AppData::getString(kPreBgmKey), false, true);
  director->popScene();
  // Drawing a frame between the pop and the lookup lets the director finish the change, so that
  // getRunningBase finds the uncovered screen and "onEndStory" does not go to the story that just
  // ended.
  director->drawScene();
  if (Base* base = Base::getRunningBase()) {
    base->eventFromView("onEndStory", nullptr);
  }
}
