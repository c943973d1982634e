// The team-score event on the sample pack against the local game server, from its home
// banner: the team chosen once (the history row first, then the server through an empty
// score post), the event's own live from its top, its points counted on the gain panel, on
// the top panel and in the team's ranking, the teams' ranking and the reward tabs; once the
// results are out, their animation and the settlement once.
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "net/DataServer.h"
#include "scenes/event/GameTeamScoreEventTopScene.h"
#include "scenes/event/NodeGameScoreEventResultAnimation.h"
#include "scenes/event/NodeGameTeamScoreEventTop.h"
#include "scenes/live/GameLiveSelectScene.h"

#include "EventLiveJourney.h"

namespace {

constexpr int kTeamEventBanner = 7;
constexpr int kTeamEventSong = 5;

class TeamScoreEventJourney : public EventLiveJourney {
 protected:
  // A walk may move the clock on to the results.
  void TearDown() override {
    engine::Clock::release();
    EventLiveJourney::TearDown();
  }
  static GameTeamScoreEventTopScene* scene() { return running<GameTeamScoreEventTopScene>(); }
  static NodeGameTeamScoreEventTop* top() { return scene() ? scene()->topPanel : nullptr; }
  bool openEvent() {
    return tapHomeBanner(kTeamEventBanner) && reach<GameTeamScoreEventTopScene>() &&
           stepUntil([] { return top() != nullptr || (scene() && scene()->teamSelect != nullptr); });
  }
  static int historyTeam() { return fieldOf(DataUser::getInstance()->userTeamScoreEventHistory_get(1), "TEAM_ID").asInt(); }
  int presentsOf(const std::string& kind) {
    int count = 0;
    for (const FieldMap& present : DataUser::getInstance()->userPresent_get()) {
      if (fieldOf(present, "EVENT").asString() == kind) ++count;
    }
    return count;
  }
  int settledPresents() {
    return presentsOf("TEAM_SCORE_EVENT_TOP") + presentsOf("TEAM_SCORE_EVENT_POINT_RANK") +
           presentsOf("TEAM_SCORE_EVENT_ALL_POINT_RANK") + presentsOf("TEAM_SCORE_EVENT_HIGHS_CORE_RANK");
  }
};

// Results out (after the delivery, before the event closes) from the first day after it.
int64_t resultsOutTime() { return engine::Clock::fromLocalDate({2036, 1, 3, 12, 0}); }

}  // namespace

TEST_F(TeamScoreEventJourney, a_team_picked_once_then_its_points_and_rankings) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(openEvent());
  ASSERT_NE(scene()->teamSelect, nullptr) << "no team yet while the event runs";
  settle();
  ASSERT_TRUE(tapPicture("image/event/team_score/1/tap_to_start.png"));
  settle(30);
  // A team asked and declined, then another confirmed: only the last reaches the scene.
  ASSERT_TRUE(tapPicture("image/event/team_score/1/btn_team1.png"));
  EXPECT_TRUE(hasText("チームは\n「チームさくら」で\nよろしいですか？"));
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  EXPECT_EQ(historyTeam(), 0);
  ASSERT_TRUE(tapPicture("image/event/team_score/1/btn_team2.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  EXPECT_EQ(historyTeam(), 2) << "the history row holds the team before the post is answered";
  // The post's answer enters the scene anew, now with the top panel.
  ASSERT_TRUE(stepUntil([] { return top() != nullptr; }));
  settle();
  EXPECT_EQ(fieldOf(DataServer::getInstance()->getTeamScoreEventSummaryData(), "teamid").asInt(), 2);
  EXPECT_EQ(top()->phase, 0);
  EXPECT_TRUE(hasText("チームあおい") || hasText("チームさくら")) << "the first teams on the board";
  // The day's participation bonus.
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);

  ASSERT_TRUE(tapPicture("image/event/team_score/1/btn_go_event1.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  EXPECT_EQ(DataUser::getInstance()->liveType, 2);
  EXPECT_EQ(DataUser::getInstance()->eventType, 3) << "the team-score event's songs, not the first open event's";
  const CountedPoints counted = playEventLive(kTeamEventSong, "team-score-event");
  EXPECT_EQ(counted.start, 0) << "the gain panel counted";
  EXPECT_GT(counted.gained, 0);
  EXPECT_EQ(counted.total, counted.start + counted.gained);
  ASSERT_TRUE(comeHome());

  ASSERT_TRUE(openEvent());
  ASSERT_NE(top(), nullptr) << "the team is kept";
  settle();
  const int points = top()->points;
  EXPECT_EQ(points, counted.total) << "the live's points, held by the server";
  ASSERT_GT(points, 0);
  EXPECT_TRUE(hasText(Manager::getCommaFormat(points))) << "the points on the top panel";
  EXPECT_GT(top()->pointRank, 0);
  EXPECT_GT(top()->allPointRank, 0);

  // The teams' ranking first; the point tab shows the first team, the arrows step to ours.
  ASSERT_TRUE(tapPicture("image/event/btn_ranking.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->rankingList != nullptr; }));
  settle();
  EXPECT_TRUE(hasText("チームあおい"));
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_ranking_top_2_off.png"));
  ASSERT_TRUE(waitWhileLoading());
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_right.png"));
  ASSERT_TRUE(waitWhileLoading());
  settle();
  EXPECT_EQ(scene()->teamIndex, 1);
  const int ownRank = fieldOf(DataServer::getInstance()->getTeamScoreEventPointRankingMetaData(), "pointranking").asInt();
  ASSERT_GT(ownRank, 0);
  if (ownRank > 20) {
    ASSERT_TRUE(tapPicture("image/event/btn_ranking_change1.png"));
    ASSERT_TRUE(waitWhileLoading());
    settle();
  }
  EXPECT_TRUE(hasText(Manager::getCommaFormat(points) + " Pt")) << "the points in the team's ranking";
  EXPECT_TRUE(hasText(Manager::getCommaFormat(ownRank) + "位"));
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_ranking_top_3_off.png"));
  ASSERT_TRUE(waitWhileLoading());
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->rankingList == nullptr; }));
  settle();

  ASSERT_TRUE(tapPicture("image/event/btn_reward.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->rewardList != nullptr; }));
  settle();
  // The showcased reward card's information.
  ASSERT_TRUE(tapPicture("image/event/btn_card_info.png"));
  const int card = fieldOf(DataMaster::getInstance()->getTeamScoreEventRewardMain(1).front(), "IMG").asInt();
  EXPECT_TRUE(hasText(fieldOf(DataMaster::getInstance()->getCharaData(card), "NAME").asString()));
  ASSERT_TRUE(tapPicture("image/gacha/btn_info_close.png"));
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_reward_top_3_off.png"));
  EXPECT_TRUE(hasText("1位チーム"));
  EXPECT_TRUE(hasText("2〜3位チーム"));
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->rewardList == nullptr; }));
}

TEST_F(TeamScoreEventJourney, once_the_results_are_out_home_leads_to_them_once_and_they_settle_once) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(openEvent());
  settle();
  ASSERT_TRUE(tapPicture("image/event/team_score/1/tap_to_start.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/team_score/1/btn_team1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(stepUntil([] { return top() != nullptr; }));
  // The player's lives while the event ran; the top keeps them in the history row.
  const std::string self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  server->setEventStanding(self, "teamscoreevent", 1, 30000, 900000, 1);
  ASSERT_TRUE(stepUntil([this] { return tapPicture("image/system/btn_home.png"); }));
  ASSERT_NE(waitForHome(backend), nullptr);
  ASSERT_TRUE(openEvent());
  settle();
  ASSERT_TRUE(stepUntil([this] { return tapPicture("image/system/btn_home.png"); }));
  ASSERT_NE(waitForHome(backend), nullptr);

  engine::Clock::fix(static_cast<double>(resultsOutTime()));
  Manager::gotoScene(0);
  ASSERT_TRUE(passHomeChecksUntil([] { return scene() != nullptr; })) << "home leads to the results";
  ASSERT_TRUE(stepUntil([] { return top() != nullptr; }));
  EXPECT_EQ(top()->phase, 2);
  EXPECT_NE(findNode<NodeGameTeamScoreEventResultAnimation>(), nullptr) << "the teams' result animation";
  ASSERT_TRUE(watchResultAnimation());
  const FieldMap history = DataUser::getInstance()->userTeamScoreEventHistory_get(1);
  EXPECT_EQ(fieldOf(history, "PRESENT_STATUS").asInt(), 1);
  EXPECT_EQ(fieldOf(history, "FINAL_TOTAL_EVENT_POINT").asInt(), 30000);
  const int settled = settledPresents();
  EXPECT_GT(settled, 0) << "the rank rewards";

  // The final ranking of the teams; home leads there no more, and nothing is granted again.
  ASSERT_TRUE(tapPicture("image/event/btn_ranking.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->rankingList != nullptr; }));
  settle();
  EXPECT_TRUE(hasText("チームさくら"));
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->rankingList == nullptr; }));
  ASSERT_TRUE(stepUntil([this] { return tapPicture("image/system/btn_home.png"); }));
  ASSERT_NE(waitForHome(backend), nullptr) << "no second redirect once settled";
  EXPECT_EQ(settledPresents(), settled);
}
