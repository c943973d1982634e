// The social screens as a player opens them from home (the present box, missions, friends),
// photographed for the gallery and held against the pack.
#include <gtest/gtest.h>

#include <algorithm>

#include "GalleryWalk.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "scenes/social/GameMissionTopScene.h"
#include "scenes/social/GamePanelMissionTopScene.h"
#include "scenes/social/GamePresentListScene.h"
#include "scenes/social/NodeGameMissionTop.h"
#include "scenes/social/NodeGamePanelMissionTop.h"
#include "scenes/social/NodeGamePresentList.h"
#include "scenes/top/Top.h"

namespace {

// Seeds rows in the player's data, walks from home to a social screen by tapping its pictures,
// waits until the scene has built its panel, and only then takes the photograph. The tests work on
// two shared things, the DataUser singleton and the running scene, so rows go in before the screen
// that shows them opens. Panels are looked up afresh through small getters, because a scene change
// or a reload replaces them and an older pointer would go stale. Waits return a bool, and the
// ASSERT around them ends the test before a later step touches a screen that never came.
class SocialGallery : public GalleryWalk {
 protected:
  // Adds one present with STATUS 0, the state in which the box offers it for receiving. Numbers
  // are turned into strings because the row's fields are given as text. Both time fields share one
  // value, 7200 behind the engine's clock, so the present already lies in the past when the box
  // opens.
  void give(int type, int id, int num, const std::string& title) {
    const std::string now = std::to_string(engine::Clock::now() - 7200);
    DataUser::getInstance()->userPresent_insert({{"EVENT", "DEBUG"}, {"EVENT_ID", "0"}, {"TITLE", title}, {"MESSAGE", "イベントの報酬です"},
                                                 {"ITEM_TYPE", std::to_string(type)}, {"ITEM_ID", std::to_string(id)},
                                                 {"ITEM_NUM", std::to_string(num)}, {"STATUS", "0"},
                                                 {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}});
  }
  bool reachHome() {
    // Top can be running before its present button exists, so both are awaited, the scene first so
    // that a null is not followed. The comma expression settles the screen only after the wait
    // succeeds and then yields true; a wait that gives up returns false at once.
    return stepUntil([] { return running<Top>() && running<Top>()->presentButton; }) && (settle(), true);
  }
  // Null while another scene runs or the list scene has no panel yet, which lets the waits poll it
  // at any moment.
  static NodeGamePresentList* box() {
    auto* scene = running<GamePresentListScene>();
    return scene ? scene->panel : nullptr;
  }
  // Tells a new box from the old one by address, so the caller has to keep the old one alive
  // through its RefPtr. Given a null before, a standing box is enough.
  bool reloadedBox(const engine::RefPtr<NodeGamePresentList>& before) {
    return stepUntil([&before] { return box() && box() != before.get(); }) && (settle(40), true);
  }
  // The words of each shown stamp stand inside the tile it lies on.
  void expectStampsOnTheirTiles(const std::string& stamp, const std::vector<engine::Node*>& tiles) const {
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    int stamped = 0;
    for (engine::Node* node : picturesShown(stamp)) {
      const engine::Rect box = worldBox(node);
      // The stamp's centre picks the tile, so a stamp hanging over an edge still belongs to one;
      // the first match in the list counts. Null entries are passed over.
      const auto tile = std::find_if(tiles.begin(), tiles.end(), [&](engine::Node* t) { return t && worldBox(t).containsPoint({box.getMidX(), box.getMidY()}); });
      // Leaves this helper before the end iterator could be dereferenced below.
      ASSERT_NE(tile, tiles.end()) << "the stamp at " << describe(box) << " lies on no tile";
      for (const ShownText& text : texts) {
        // Texts of the whole scene were gathered once; those carried by this very node are the
        // stamp's words.
        if (text.picture != node) continue;
        ++stamped;
        EXPECT_TRUE(inside(text.box, worldBox(*tile))) << "\"" << text.text << "\" at " << describe(text.box) << " stands off its tile at " << describe(worldBox(*tile));
      }
    }
    // Without this count the check would pass with nothing compared, when no stamp is shown or
    // none carries words.
    EXPECT_GT(stamped, 0) << "no stamp's words are shown";
  }
};

TEST_F(SocialGallery, the_present_box_its_pages_a_receipt_the_history_and_the_empty_box) {
  // A fatal failure inside a helper ends only that helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  for (int i = 0; i < 12; ++i) give(0, 1, 1000, "コイン×1000");
  give(1, 1, 2, "スタミナドリンク×2");
  give(0, 2, 50, "ジュエル×50");
  ASSERT_TRUE(reachHome());
  ASSERT_TRUE(tapPicture("image/home/new/btn_present.png"));
  ASSERT_TRUE(stepUntil([] { return box() != nullptr; }));
  settle(40);
  shoot(960, "present-box", "first-page");
  ASSERT_TRUE(tapPicture("image/present/btn_receive.png", 0));
  shoot(961, "present-box", "received-one");
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  ASSERT_TRUE(reloadedBox(nullptr));
  ASSERT_TRUE(tapPicture("image/present/btn_receive_ago.png"));
  // A box already stands before the tap, so its presence alone proves nothing: the tab kept in
  // DataUser tells that the history (1) or the list to receive (0) is chosen.
  ASSERT_TRUE(stepUntil([] { return box() && DataUser::getInstance()->presentListTab == 1; }));
  settle(40);
  shoot(962, "present-box", "history");
  ASSERT_TRUE(tapPicture("image/present/btn_to_receive.png"));
  ASSERT_TRUE(stepUntil([] { return box() && DataUser::getInstance()->presentListTab == 0; }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/present/btn_receive_all.png"));
  // Held until the reloaded box stands, so the new one cannot take its address.
  const engine::RefPtr<NodeGamePresentList> full(box());
  // Closing the receipt brings the reloaded box, so the old one had to be taken before this tap.
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  ASSERT_TRUE(reloadedBox(full));
  shoot(963, "present-box", "empty");
  expectNothingMissing();
}

TEST_F(SocialGallery, the_mission_tabs_and_a_reward_popup) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  // Two lives cleared today, one of them with a full combo.
  DataUser::getInstance()->userMusic_insert_by_type({{"MUSIC_ID", "1"}, {"DIFFICULTY", "1"}, {"PLAY_COUNT", "2"}, {"HIGH_SCORE", "120000"},
                                                     {"MAX_COMBO", "100"}, {"FULL_COMBO_COUNT", "1"}, {"CELAR_COUNT", "2"},
                                                     {"MISSION_CLEAR", "0"}, {"OTHER", "0"}},
                                                    1);
  ASSERT_TRUE(reachHome());
  ASSERT_TRUE(tapPicture("image/home/new/btn_mission.png"));
  // Asked anew at each use, and null until the mission scene has built its panel.
  const auto panel = [] {
    auto* scene = running<GameMissionTopScene>();
    return scene ? scene->panel : nullptr;
  };
  ASSERT_TRUE(stepUntil([&] { return panel() != nullptr; }));
  settle(40);
  shoot(970, "missions", "daily");
  // A coin reward goes by the name the header and its icon give coins.
  EXPECT_TRUE(hasText("コイン×1000"));
  ASSERT_TRUE(tapPicture("image/mission/btn_receive.png", 0));
  // The popup is recognised by its tag on the panel; the shot waits until it is attached and has
  // settled.
  ASSERT_TRUE(stepUntil([&] { return panel()->getChildByTag(99999993) != nullptr; }));
  settle(30);
  shoot(971, "missions", "reward-popup");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  // A tab is found by the picture it wears while unselected, so the tabs are tapped in turn,
  // starting from the daily one that is open on arrival.
  ASSERT_TRUE(tapPicture("image/mission/tab_mission_2_off.png"));
  shoot(972, "missions", "weekly");
  ASSERT_TRUE(tapPicture("image/mission/tab_mission_3_off.png"));
  shoot(973, "missions", "normal");
  ASSERT_TRUE(tapPicture("image/mission/tab_mission_4_off.png"));
  shoot(974, "missions", "event");
  expectNothingMissing();
}

TEST_F(SocialGallery, the_panel_mission_board_a_clear_its_reward_a_task_and_the_completion) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  // Reads the stored row first and changes STATUS alone, so that the update writes the other
  // fields back as they were.
  const auto markCleared = [user](int task) {
    FieldMap row = user->userPanelMissionHistory_get(1, task);
    row["STATUS"] = "3";
    user->userPanelMissionHistory_update(row);
  };
  // Every task but 5 and 9 cleared before; an evolved card in the album achieves task 9.
  for (int task = 1; task <= 8; ++task) {
    // Clears tasks 1 to 4 and 6 to 8, seven in all; task 9, achieved through the album, makes the
    // eight stamps awaited on the board.
    if (task != 5) markCleared(task);
  }
  user->userAlbum_update({{"CHARA_ID", "1"}, {"STATUS", "1"}, {"STATUS_EVO_LV_MAX", "0"}, {"STATUS_EVO_LOVE_MAX", "0"}});
  ASSERT_TRUE(reachHome());
  // Kept only to compare addresses with the next home; it is not followed once the scene has
  // changed.
  Top* before = running<Top>();
  Manager::gotoScene(0);  // home counts what is waiting as it is built
  // A null also differs from before, so the second test is needed ahead of the button.
  ASSERT_TRUE(stepUntil([before] { return running<Top>() != before && running<Top>() && running<Top>()->presentButton; }));
  ASSERT_TRUE(homeStands());
  shoot(940, "home", "panel-mission-badge");
  const auto board = [] {
    auto* scene = running<GamePanelMissionTopScene>();
    return scene ? scene->panel : nullptr;
  };
  ASSERT_TRUE(tapPicture("image/home/new/btn_first_mission.png"));
  ASSERT_TRUE(stepUntil([&] { return board() != nullptr; }));
  // The stamp of the clear just made drops from above the board onto its tile: the board
  // is shown once it has landed, every stamp on its own tile.
  const std::string stamp = "image/panel_mission/icon_mission.png";
  ASSERT_TRUE(stepUntil([&] {
    const std::vector<engine::Node*> stamps = picturesShown(stamp);
    // The count comes first because all_of is true for an empty list. Scale 1 and full opacity
    // mark a stamp that has finished its drop.
    return stamps.size() == 8 && std::all_of(stamps.begin(), stamps.end(), [](engine::Node* s) { return s->getScale() == 1 && s->getOpacity() == 255; });
  }));
  // It blinks for 0.6 s before the reward shows (with the frames the camera settles).
  constexpr int kBlinkFrames = 20;
  backend.stepFrames(kBlinkFrames);
  shoot(941, "panel-missions", "board");
  expectStampsOnTheirTiles(stamp, board()->panelButtons);
  ASSERT_TRUE(stepUntil([this] { return hasText("ミッションクリア"); }, Seconds(20)));
  settle(30);
  shoot(942, "panel-missions", "reward-popup");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  shoot(943, "panel-missions", "cleared");
  // A copy, so that adding the stamps leaves the board's own list of buttons alone.
  std::vector<engine::Node*> tiles = board()->panelButtons;
  // The loop variable hides the string of the same name, which is why the path is written out
  // again.
  for (engine::Node* stamp : picturesShown("image/panel_mission/icon_mission.png")) tiles.push_back(stamp);
  expectLaidOnPaper(tiles);
  // Task 5 is the one tile of the nine still uncleared, so it is looked up by its uncleared
  // picture.
  ASSERT_TRUE(tapPicture(NodeGamePanelMissionTop::panelPicture(1, 5, false)));
  settle(30);
  shoot(944, "panel-missions", "task-popup");
  ASSERT_TRUE(tapPicture("image/panel_mission/btn_close.png"));

  // The last task cleared elsewhere: the next visit completes the board.
  markCleared(5);
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_TRUE(reachHome());
  ASSERT_TRUE(tapPicture("image/home/new/btn_first_mission.png"));
  // The board is tested for null first, since the scene is being built anew while this polls.
  ASSERT_TRUE(stepUntil([&] { return board() && board()->getChildByTag(NodeGamePanelMissionTop::kPopupTag); }, Seconds(20)));
  settle(40);
  shoot(945, "panel-missions", "complete");
  expectNothingMissing();
}

}  // namespace
