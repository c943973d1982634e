// Panel missions as a player meets them on the sample pack: the home button's badge counts the
// tasks achieved since the last visit, the board clears them one after the other with a
// reward popup each, the rewards wait in the present box, and the last task completes the board
// once, after which the next board is the open one.
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "framework/Ui.h"
#include "scenes/social/GamePanelMissionTopScene.h"
#include "scenes/social/NodeGamePanelMissionTop.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"

namespace {

constexpr int kFirstBoard = 1;
constexpr int kTasks = 9;
constexpr const char* kPresentEvent = "PANEL_MISSION_1";

class PanelMissionJourney : public GameJourney {
 protected:
  static NodeGamePanelMissionTop* board() {
    auto* scene = running<GamePanelMissionTopScene>();
    return scene ? scene->panel : nullptr;
  }
  static int taskStatus(int board, int task) {
    return fieldOf(DataUser::getInstance()->userPanelMissionHistory_get(board, task), "STATUS").asInt();
  }
  // The count on home's panel-mission button ("" without a badge).
  static std::string homeBadge() {
    engine::Node* item = ui::buttonItem(running<Top>()->panelMissionButton);
    engine::Node* badge = item ? item->getChildByTag(Manager::kCountBadgeTag) : nullptr;
    auto* label = badge && badge->getChildrenCount() > 0 ? dynamic_cast<engine::Label*>(badge->getChildren().front()) : nullptr;
    return label ? label->getString() : "";
  }
  // Home built again, as after any screen.
  bool rebuildHome() {
    Top* before = running<Top>();
    Manager::gotoScene(0);
    return stepUntil([before] { return running<Top>() && running<Top>() != before && running<Top>()->presentButton; }) &&
           (settle(), true);
  }
  static FieldMapList presentsOf(int task) { return DataUser::getInstance()->userPresent_get(kPresentEvent, std::to_string(task)); }
  // Tasks 1 to 3: a draw, a comment of one's own and three days in a row.
  static void meetTheFirstThreeTasks() {
    DataUser* user = DataUser::getInstance();
    const std::string now = std::to_string(engine::Clock::now());
    user->userGacha_insert({{"GACHA_ID", "1"}, {"GACHA_TYPE", "1"}, {"GACHA_COUNT", "1"}, {"USE_ITEM_TYPE", "0"},
                            {"USE_ITEM_COUNT", "0"}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}});
    FieldMap info = user->userInfo_get();
    info["COMMENT"] = "はじめまして";
    info["LOGIN_CONTINUE_COUNT_MAX"] = "3";
    user->userInfo_update(info);
  }
  static void markCleared(int board, int task) {
    FieldMap row = DataUser::getInstance()->userPanelMissionHistory_get(board, task);
    row["STATUS"] = "3";
    DataUser::getInstance()->userPanelMissionHistory_update(row);
  }
  // From home (going there first from the board) to the board.
  bool openBoardFromHome() {
    if (board() && (!tapPicture("image/system/btn_home.png") || !reach<Top>())) return false;
    if (!homeStands() || !running<Top>()->panelMissionButton) return false;
    return tapPicture("image/home/new/btn_first_mission.png") && stepUntil([] { return board() != nullptr; });
  }
  static bool popupShown() { return board()->getChildByTag(NodeGamePanelMissionTop::kPopupTag) != nullptr; }
  bool rewardPopupShown() const { return popupShown() && hasText("ミッションクリア"); }
  // The next clear's reward popup (after its stamp), taken with OK once it has grown.
  bool takeRewardPopup() {
    if (!stepUntil([this] { return rewardPopupShown(); }, Seconds(20))) return false;
    settle(20);
    return tapPicture("image/system/btn_ok.png");
  }
};

}  // namespace

TEST_F(PanelMissionJourney, tasks_achieved_since_the_last_visit_clear_in_order_and_their_rewards_wait_in_the_box) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  meetTheFirstThreeTasks();
  ASSERT_TRUE(rebuildHome());
  EXPECT_EQ(homeBadge(), "3") << "home counts the tasks waiting to be marked";
  ASSERT_TRUE(openBoardFromHome());
  EXPECT_EQ(board()->panelMissionId, kFirstBoard);
  ASSERT_EQ(static_cast<int>(board()->tasks.size()), kTasks);
  for (int task = 1; task <= 3; ++task) {
    ASSERT_TRUE(stepUntil([this] { return rewardPopupShown(); }, Seconds(20)));
    EXPECT_EQ(board()->checkIndex, task - 1) << "the tasks clear in their order";
    EXPECT_EQ(taskStatus(kFirstBoard, task), 3) << "written before the animation";
    EXPECT_EQ(presentsOf(task).size(), 1u);
    ASSERT_TRUE(takeRewardPopup()) << "task " << task;
  }
  settle(30);
  EXPECT_EQ(board()->getChildByTag(NodeGamePanelMissionTop::kPopupTag), nullptr);
  EXPECT_EQ(board()->checkIndex, kTasks);
  for (int task = 4; task <= kTasks; ++task) EXPECT_EQ(taskStatus(kFirstBoard, task), 0) << task;
  EXPECT_EQ(taskStatus(kFirstBoard, 0), 0) << "the board is not complete";
  EXPECT_EQ(fieldOf(presentsOf(1).front(), "ITEM_NUM").asInt(), 1000);
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->panelMissionButton; }));
  EXPECT_EQ(homeBadge(), "") << "nothing waits once marked";

  // A panel cleared on an earlier visit no longer opens; an open one shows its task.
  ASSERT_TRUE(openBoardFromHome());
  ASSERT_TRUE(stepUntil([] { return !board()->boardBusy; }));
  settle(20);
  EXPECT_EQ(presentsOf(1).size(), 1u) << "a cleared task is never granted again";
  EXPECT_EQ(board()->panelButtons[0]->getTag(), NodeGamePanelMissionTop::kClearedButtonTag);
  ASSERT_TRUE(tapPicture(NodeGamePanelMissionTop::panelPicture(kFirstBoard, 1, true)));
  EXPECT_EQ(board()->getChildByTag(NodeGamePanelMissionTop::kPopupTag), nullptr);
  ASSERT_TRUE(tapPicture(NodeGamePanelMissionTop::panelPicture(kFirstBoard, 6, false)));
  ASSERT_NE(board()->getChildByTag(NodeGamePanelMissionTop::kPopupTag), nullptr);
  EXPECT_TRUE(hasText("フレンドを作る"));
  ASSERT_TRUE(tapPicture("image/panel_mission/btn_close.png"));
  EXPECT_EQ(board()->getChildByTag(NodeGamePanelMissionTop::kPopupTag), nullptr);
}

TEST_F(PanelMissionJourney, the_last_task_completes_the_board_once_and_the_next_board_opens) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  for (int task = 1; task < kTasks; ++task) markCleared(kFirstBoard, task);
  // Task 9: an evolved card in the album.
  DataUser::getInstance()->userAlbum_update({{"CHARA_ID", "1"}, {"STATUS", "1"}, {"STATUS_EVO_LV_MAX", "0"}, {"STATUS_EVO_LOVE_MAX", "0"}});
  ASSERT_EQ(fieldOf(DataMaster::getInstance()->getPanelMissionSummary(), "NEW_CLEAR_COUNT").asInt(), 1);
  ASSERT_TRUE(openBoardFromHome());
  ASSERT_TRUE(takeRewardPopup());
  ASSERT_TRUE(stepUntil(popupShown)) << "the completion picture follows the last reward";
  EXPECT_EQ(taskStatus(kFirstBoard, 0), 3);
  EXPECT_EQ(presentsOf(kTasks).size(), 1u);
  const FieldMapList completion = presentsOf(0);
  ASSERT_EQ(completion.size(), 1u);
  EXPECT_EQ(fieldOf(completion.front(), "TITLE").asString(), "パネル達成報酬");
  ASSERT_TRUE(tapPicture("image/panel_mission/btn_close.png"));

  ASSERT_TRUE(openBoardFromHome());
  EXPECT_EQ(board()->panelMissionId, 2) << "the next board of the list";
  EXPECT_EQ(presentsOf(0).size(), 1u) << "the completion reward is granted once";
}

TEST_F(PanelMissionJourney, without_an_open_board_the_screen_sends_the_player_home_and_home_has_no_button) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  for (const FieldMap& row : DataMaster::getInstance()->getPanelMission()) markCleared(fieldOf(row, "ID").asInt(), 0);
  Top* before = running<Top>();
  Manager::gotoScene(250);
  ASSERT_TRUE(stepUntil([before] { return running<Top>() && running<Top>() != before && running<Top>()->presentButton; }));
  EXPECT_EQ(running<Top>()->panelMissionButton, nullptr);
}
