// Missions as a player meets them on the sample pack: a live cleared from home makes the
// day's first mission receivable, its reward is received once through the popup, and the
// tabs show the week's, the permanent and the event period's missions.
#include <gtest/gtest.h>

#include "data/user/DataUser.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/social/GameMissionTopScene.h"
#include "scenes/social/NodeGameMissionTop.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"

namespace {

constexpr int kFirstLiveMission = 1;
constexpr int kRewardPopupTag = 99999993;

class MissionJourney : public GameJourney {
 protected:
  static NodeGameMissionTop* missions() {
    auto* scene = running<GameMissionTopScene>();
    return scene ? scene->panel : nullptr;
  }
  bool homeReady() {
    return homeStands() && running<Top>()->missionButton;
  }
  // A live on the first song from home, played to its end and back home.
  void clearALive() {
    ASSERT_TRUE(homeReady());
    ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
    ASSERT_TRUE(reach<GameLiveSelectScene>());
    ASSERT_TRUE(chooseNormalSongs());
    ASSERT_TRUE(startLiveOnSong());
    ASSERT_TRUE(reach<GameLiveScene>());
    ASSERT_TRUE(playLiveToTheEnd());
    ASSERT_TRUE(reach<GameLiveResultScene>());
    // Through the result's panels, closing a rank-up popup on the way.
    ASSERT_TRUE(stepUntil([this] {
      if (!tapPicture("image/system/btn_ok.png")) tapAt({568, 320});
      return running<GameLiveSelectScene>() != nullptr;
    }));
    settle(60);
    ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
    ASSERT_TRUE(reach<Top>());
  }
};

TEST_F(MissionJourney, a_live_clears_the_days_first_mission_and_its_reward_is_received_once) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_NO_FATAL_FAILURE(clearALive());
  ASSERT_TRUE(homeReady());
  ASSERT_TRUE(tapPicture("image/home/new/btn_mission.png"));
  ASSERT_TRUE(stepUntil([] { return missions() != nullptr; }));
  settle(40);
  const FieldMapList& daily = missions()->lists[0];
  ASSERT_FALSE(daily.empty());
  EXPECT_EQ(fieldOf(daily.front(), "ID").asInt(), kFirstLiveMission) << "the receivable mission heads the list";
  EXPECT_NE(NodeGameMissionTop::cellState(daily.front()), 0);
  DataUser* user = DataUser::getInstance();
  user->setUserStatus();
  const int jewels = user->userFreeCandy;
  ASSERT_TRUE(tapPicture("image/mission/btn_receive.png", 0));
  ASSERT_TRUE(stepUntil([] { return missions()->getChildByTag(kRewardPopupTag) != nullptr; }, Seconds(10)));
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  EXPECT_EQ(missions()->getChildByTag(kRewardPopupTag), nullptr);
  user->setUserStatus();
  EXPECT_EQ(user->userFreeCandy, jewels + 5);
  EXPECT_EQ(fieldOf(user->userMissionHistory_get(0, 0, kFirstLiveMission), "STATUS").asInt(), 3);
  EXPECT_EQ(NodeGameMissionTop::cellState(missions()->lists[0].back()), 3) << "received missions go last";

  ASSERT_TRUE(tapPicture("image/mission/tab_mission_3_off.png"));
  EXPECT_TRUE(missions()->normalListBuilt);
  EXPECT_TRUE(missions()->tabLayers[2]->isVisible());
  EXPECT_TRUE(tapText("はじめてのガチャ"));
  ASSERT_TRUE(tapPicture("image/mission/tab_mission_4_off.png"));
  EXPECT_TRUE(tapText("期間ライブ5回"));
}

}  // namespace
