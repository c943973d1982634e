// The story top and its lists on the sample pack, through the touch dispatch: a main stage
// read to its end with its reward, a personal stage opened with story points and read, and
// the event and side lists' rules on the pack's own stages.
#include <gtest/gtest.h>

#include "StoryTopFixture.h"
#include "data/user/UserDb.h"
#include "engine/Label.h"
#include "scenes/story/NodeGameStoryMainChapterList.h"
#include "scenes/story/NodeGameStoryMainStageList.h"
#include "scenes/story/NodeGameStoryEventChapterList.h"
#include "scenes/story/NodeGameStoryEventStageList.h"
#include "scenes/story/NodeGameStorySideChapterList.h"
#include "scenes/story/NodeGameStorySideStageList.h"
#include "scenes/story/NodeGameStoryPersonalProfile.h"
#include "scenes/story/NodeGameStoryTop.h"

namespace {

class StoryTop : public StoryTopFixture {};

}  // namespace

TEST_F(StoryTop, a_main_stage_is_read_to_its_end_and_its_reward_granted_once) {
  // The song select opens stage 1 once its lives are played and works towards stage 2.
  openMainStage(1, 1);
  DataUser* user = DataUser::getInstance();
  FieldMap progress = user->userMainStoryProgress_get();
  progress["CURRENT_ID"] = "2";
  progress["CURRENT_STAGE"] = "2";
  user->userMainStoryProgress_update(progress);
  openTop();
  EXPECT_NE(label("第1話：はじまりのステージ"), nullptr);

  tap(picture("image/story/btn_main.png"));
  slides();
  ASSERT_NE(top()->mainChapterList, nullptr);
  EXPECT_FALSE(top()->topPanel->isVisible());
  tap(picture("image/story/btn_main1.png"));
  slides();
  ASSERT_NE(top()->mainStageList, nullptr);
  EXPECT_NE(label("ライブをあと1回プレイで開放"), nullptr);
  tap(label("第1話：はじまりのステージ"));
  readToTheEnd();

  EXPECT_EQ(status(user->userMainStoryStatus_get(1, 1)), 3);
  EXPECT_EQ(user->userStoryPoint, 50);
  ASSERT_NE(top()->getChildByTag(overlay::kPopupTag), nullptr);
  tapPopupButton();
  // Reading it again grants nothing and shows no popup.
  tap(label("第1話：はじまりのステージ"));
  readToTheEnd();
  EXPECT_EQ(top()->getChildByTag(overlay::kPopupTag), nullptr);
  EXPECT_EQ(user->userStoryPoint, 50);

  tap(picture("image/system/btn_back.png"));
  slides();
  tap(picture("image/system/btn_back.png"));
  slides();
  EXPECT_TRUE(top()->topPanel->isVisible());
  EXPECT_EQ(top()->mainChapterList, nullptr);
}

TEST_F(StoryTop, a_personal_stage_opens_with_story_points_and_plays) {
  DataUser* user = DataUser::getInstance();
  user->userStoryPoint = 15;
  user->updateUserStatus();
  openTop();
  tap(picture("image/story/btn_personal.png"));
  slides();
  ASSERT_NE(top()->personalChapterList, nullptr);
  tap(picture("image/story/btn_girl1.png"));
  slides();
  ASSERT_NE(top()->personalStageList, nullptr);
  // Stage 1 waits for 10 points, stage 2 for stage 1; stage 3 waits for its login day and is
  // not shown.
  EXPECT_NE(label("第1話：朝倉ひよりのものがたり 1"), nullptr);
  EXPECT_EQ(label("第3話：朝倉ひよりのものがたり 3"), nullptr);
  tap(label("10"));
  tapPopupButton(1);

  EXPECT_EQ(user->userStoryPoint, 5);
  EXPECT_EQ(status(user->userPersonalStoryStatus_get(1, 1)), 1);
  // The unlock animation holds every touch until it ends.
  settle(170);
  tap(label("第1話：朝倉ひよりのものがたり 1"));
  readToTheEnd();
  EXPECT_EQ(status(user->userPersonalStoryStatus_get(1, 1)), 3);
  EXPECT_EQ(user->userStoryPoint, 25);
  ASSERT_NE(top()->getChildByTag(overlay::kPopupTag), nullptr);
  tapPopupButton();
  // Stage 2 now waits only for its points, which are short: the shortage popup.
  user->userStoryPoint = 0;
  tap(label("20"));
  ASSERT_NE(top()->getChildByTag(overlay::kPopupTag), nullptr);
  EXPECT_EQ(status(user->userPersonalStoryStatus_get(1, 2)), -1);
}

TEST_F(StoryTop, the_profile_uncovers_its_masks_in_order_for_story_points) {
  DataUser* user = DataUser::getInstance();
  user->userStoryPoint = 10;
  user->updateUserStatus();
  const int coins = user->userCoin;
  openTop();
  tap(picture("image/story/btn_personal.png"));
  slides();
  tap(picture("image/story/btn_girl1.png"));
  slides();
  tap(picture("image/story/btn_prof.png"));
  slides();
  NodeGameStoryPersonalProfile* profile = top()->personalProfile;
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->totalMasks, 9);
  EXPECT_EQ(profile->percentLabel->getString(), "0");

  // Frame 2's first mask costs exactly the 10 points held.
  tap(picture("image/story/profile/girl1/frame2.png"));
  settle(kPopupFrames);
  ASSERT_NE(profile->getChildByTag(NodeGameStoryPersonalProfile::kOpenPopupTag), nullptr);
  EXPECT_NE(label("趣味"), nullptr);
  tap(picture("image/system/btn_yes.png"));
  EXPECT_EQ(fieldOf(user->userPersonalProfileProgress_get(1, 2), "PROGRESS").asInt(), 1);
  EXPECT_EQ(user->userStoryPoint, 0);
  EXPECT_EQ(profile->percentLabel->getString(), "11");
  settle(70);
  ASSERT_NE(top()->getChildByTag(overlay::kPopupTag), nullptr) << "the reward popup after the mask faded";
  tapPopupButton();

  // The next mask of that frame is short of points: the shortage popup, nothing written.
  tap(picture("image/story/profile/girl1/frame2.png"));
  settle(kPopupFrames);
  EXPECT_EQ(profile->getChildByTag(NodeGameStoryPersonalProfile::kOpenPopupTag), nullptr);
  EXPECT_NE(label("ストーリーPtが不足しています"), nullptr);
  tapPopupButton();
  EXPECT_EQ(fieldOf(user->userPersonalProfileProgress_get(1, 2), "PROGRESS").asInt(), 1);
  EXPECT_EQ(user->userCoin, coins);

  // The costumes go round: stand2, 3, 4, then 1 again.
  for (int i = 0; i < 4; ++i) tap(picture("image/story/profile/btn_change.png"));
  EXPECT_EQ(profile->costumeIndex, 0);
  tap(picture("image/system/btn_ok.png"));
  slides();
  EXPECT_EQ(top()->personalProfile, nullptr);
  EXPECT_NE(top()->personalStageList, nullptr);
}

// What the store cannot keep is not paid for: a stage opened, a mask uncovered with points
// keep the points, and the player is told the storage is full.
TEST_F(StoryTop, points_paid_for_what_the_store_cannot_keep_stay_with_the_player) {
  DataUser* user = DataUser::getInstance();
  user->userStoryPoint = 15;
  user->updateUserStatus();
  userdb::Connection db;
  // The stage's row is inserted, the mask's progress updated.
  for (const char* refused : {"INSERT ON userPersonalStoryStatus", "UPDATE ON userPersonalProfileProgress"}) {
    ASSERT_TRUE(db.exec(std::string("CREATE TRIGGER \"refuse ") + refused + "\" BEFORE " + refused +
                        " BEGIN SELECT RAISE(ABORT, 'full'); END"));
  }
  openTop();
  tap(picture("image/story/btn_personal.png"));
  slides();
  tap(picture("image/story/btn_girl1.png"));
  slides();
  tap(label("10"));
  tapPopupButton(1);
  EXPECT_NE(top()->getChildByTag(overlay::kAlertTag), nullptr);
  EXPECT_EQ(status(user->userPersonalStoryStatus_get(1, 1)), -1);
  EXPECT_EQ(user->userStoryPoint, 15);
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_STORY_POINT").asInt(), 15);
  top()->closeAlertPopup();

  tap(picture("image/story/btn_prof.png"));
  slides();
  NodeGameStoryPersonalProfile* profile = top()->personalProfile;
  ASSERT_NE(profile, nullptr);
  tap(picture("image/story/profile/girl1/frame2.png"));
  settle(kPopupFrames);
  tap(picture("image/system/btn_yes.png"));
  EXPECT_NE(top()->getChildByTag(overlay::kAlertTag), nullptr);
  EXPECT_EQ(fieldOf(user->userPersonalProfileProgress_get(1, 2), "PROGRESS").asInt(), 0);
  EXPECT_EQ(user->userStoryPoint, 15);
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_STORY_POINT").asInt(), 15);
}

TEST_F(StoryTop, event_stages_open_by_points_by_day_or_by_the_event_only) {
  openTop();
  EXPECT_NE(label("未開放ストーリー 2"), nullptr);
  // The last entry stands half below the list's window: its upper part is tapped.
  const engine::Rect entry = picture("image/story/btn_event.png")->getWorldBoundingBox();
  backend.tap({entry.getMidX(), entry.getMaxY() - 20});
  slides();
  ASSERT_NE(top()->eventChapterList, nullptr);
  // The newest event first.
  EXPECT_EQ(fieldOf(top()->eventChapterList->events.front(), "EVENT_ID").asInt(), 2);
  tap(picture("image/story/btn_event1.png"));
  slides();
  ASSERT_NE(top()->eventStageList, nullptr);
  DataUser* user = DataUser::getInstance();
  // Stages without a login day become openable at first sight; the day stage waits; the
  // event's own stage opens only through its reward.
  EXPECT_EQ(status(user->userEventStoryStatus_get(1, 1)), 0);
  EXPECT_EQ(status(user->userEventStoryStatus_get(1, 2)), 0);
  EXPECT_EQ(status(user->userEventStoryStatus_get(1, 3)), -1);
  EXPECT_NE(label("Coming soon"), nullptr);
  EXPECT_NE(label("イベントで解放"), nullptr);
  // A free stage asks too, and opens for 0 points.
  tap(label("第1話：イベントのはじまり"));
  tapPopupButton(1);
  EXPECT_EQ(status(user->userEventStoryStatus_get(1, 1)), 1);
  ASSERT_NE(top()->eventStageList->getChildByTag(StoryStageList::kBlockerTag), nullptr);
  settle(170);
  EXPECT_EQ(top()->eventStageList->getChildByTag(StoryStageList::kBlockerTag), nullptr);
  EXPECT_EQ(user->userStoryPoint, 0);
}

TEST_F(StoryTop, side_stages_open_one_after_the_other) {
  DataUser* user = DataUser::getInstance();
  user->userStoryPoint = 100;
  user->updateUserStatus();
  openTop();
  tap(picture("image/story/btn_side.png"));
  slides();
  ASSERT_NE(top()->sideChapterList, nullptr);
  tap(picture("image/story/side/btn_side1_1.png"));
  slides();
  ASSERT_NE(top()->sideStageList, nullptr);
  // The second stage waits for the first: its tap does nothing.
  tap(label("第2話：サイド 1-2"));
  settle(kPopupFrames);
  EXPECT_EQ(top()->getChildByTag(overlay::kPopupTag), nullptr);
  tap(label("第1話：サイド 1-1"));
  tapPopupButton(1);
  EXPECT_EQ(status(user->userSideStoryStatus_get(1, 1, 1)), 1);
  EXPECT_EQ(user->userStoryPoint, 90);
  settle(170);
  tap(label("第2話：サイド 1-2"));
  settle(kPopupFrames);
  EXPECT_NE(top()->getChildByTag(overlay::kPopupTag), nullptr);
}

TEST_F(StoryTop, the_help_shows_its_three_pages_on_the_first_visit_only) {
  AppData::setBool("IS_SHOW_TUTORIAL_100", false);
  openTop();
  for (int page = 1; page <= GameStoryTopScene::kHelpPages; ++page) {
    ASSERT_NE(top()->getChildByTag(GameStoryTopScene::kHelpTag), nullptr) << page;
    EXPECT_EQ(DataUser::getInstance()->tutorialStep, page);
    tap(picture("image/tutorial/btn_tutorial_next.png"));
    settle(2);
  }
  EXPECT_EQ(top()->getChildByTag(GameStoryTopScene::kHelpTag), nullptr);
  Manager::gotoScene(40);
  settle(2);
  EXPECT_EQ(top()->getChildByTag(GameStoryTopScene::kHelpTag), nullptr);
}
