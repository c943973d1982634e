// A player's way through the events on the sample pack against the local game server: from
// the home banner into each event, an event live played for it, its points on the top and in
// the ranking, the rewards they reached granted once, and the ended event's results, listed
// among the profile's past ranks once the event has closed.
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/event/GameScoreEventTopScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/event/NodeGameScoreEventRankingList.h"
#include "scenes/event/NodeGameScoreEventResultAnimation.h"
#include "scenes/event/NodeGameScoreEventTop.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/top/Top.h"

#include "EventLiveJourney.h"
#include "support/RankingWalk.h"

namespace {

constexpr int kScoreEventBanner = 5;
constexpr int kEndedEventBanner = 9;
constexpr int kScoreEventSong = 4;
constexpr int kScoreEvent = 1;
constexpr int kEndedEvent = 3;
constexpr int64_t kMinute = 60;

class EventJourney : public RankingWalk<EventLiveJourney> {
 protected:
  void TearDown() override {
    engine::Clock::release();
    EventLiveJourney::TearDown();
  }
  void tapBanner(int bannerId) { ASSERT_TRUE(tapHomeBanner(bannerId)); }
  NodeGameScoreEventTop* scoreTop() {
    auto* scene = running<GameScoreEventTopScene>();
    return scene ? scene->topPanel : nullptr;
  }
  int presentsOf(const std::string& kind) {
    int count = 0;
    for (const FieldMap& present : DataUser::getInstance()->userPresent_get()) {
      if (fieldOf(present, "EVENT").asString() == kind) ++count;
    }
    return count;
  }
  // The score event's personal reward lines above from and up to to that make a present.
  static int rewardLinesPassed(int from, int to) {
    int lines = 0;
    for (const FieldMap& row : DataMaster::getInstance()->getScoreEventRewardPersonal(kScoreEvent)) {
      const int point = fieldOf(row, "POINT").asInt();
      const bool present = fieldOf(row, "ITEM_TYPE").asInt() != 0 || fieldOf(row, "ITEM_ID").asInt() != 0;
      if (present && from < point && point <= to) ++lines;
    }
    return lines;
  }
};

}  // namespace

TEST_F(EventJourney, a_score_event_from_the_banner_its_live_points_ranking_and_rewards) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  // Points of earlier lives, just short of the first reward line: this live passes it.
  constexpr int kEarlier = 95;
  server->setEventStanding(fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(), "scoreevent",
                           kScoreEvent, kEarlier, 0, 0);
  ASSERT_NO_FATAL_FAILURE(tapBanner(kScoreEventBanner));
  ASSERT_TRUE(reach<GameScoreEventTopScene>());
  // The event song is fetched first, then the summary builds the top.
  ASSERT_TRUE(stepUntil([this] { return scoreTop() != nullptr; }));
  settle();
  EXPECT_EQ(scoreTop()->phase, 0);
  EXPECT_EQ(scoreTop()->points, kEarlier);
  EXPECT_GT(scoreTop()->allPoints, 0) << "the rivals' points";
  // The day's participation bonus is shown once.
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);

  ASSERT_TRUE(tapPicture("image/event/score/1/btn_go_event1.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  EXPECT_EQ(DataUser::getInstance()->liveType, 2);
  const CountedPoints counted = playEventLive(kScoreEventSong, "score-event");
  EXPECT_EQ(counted.start, kEarlier) << "the gain panel counted";
  EXPECT_GT(counted.gained, 0);
  const int total = fieldOf(DataServer::getInstance()->getScoreEventData(), "totaleventpoint").asInt();
  ASSERT_GT(total, kEarlier);
  EXPECT_EQ(counted.total, total) << "counted up to the server's total";
  const int rewards = presentsOf("SCORE_EVENT_PERSONAL");
  ASSERT_GE(rewardLinesPassed(kEarlier, total), 1);
  EXPECT_EQ(rewards, rewardLinesPassed(kEarlier, total)) << "the point lines the live passed, each once";

  // Back home and in again: the top shows the server's points.
  ASSERT_TRUE(comeHome());
  ASSERT_NO_FATAL_FAILURE(tapBanner(kScoreEventBanner));
  ASSERT_TRUE(reach<GameScoreEventTopScene>());
  ASSERT_TRUE(stepUntil([this] { return scoreTop() != nullptr; }));
  settle();
  EXPECT_EQ(scoreTop()->points, total);
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userScoreEventHistory_get(1), "TEMP_TOTAL_EVENT_POINT").asInt(), total);
  EXPECT_EQ(presentsOf("SCORE_EVENT_PERSONAL"), rewards) << "granted once";
  EXPECT_TRUE(hasText(Manager::getCommaFormat(total))) << "the points on the top panel";

  // The ranking opens on its first page; the jump leads to the player's own page.
  ASSERT_TRUE(tapPicture("image/event/btn_ranking.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->rankingList != nullptr; }));
  settle();
  const int ownRank = scoreTop()->pointRank;
  ASSERT_GT(ownRank, 0);
  if (ownRank > 20) {
    ASSERT_TRUE(tapPicture("image/event/btn_ranking_change1.png"));
    ASSERT_TRUE(waitWhileLoading());
    settle();
  }
  EXPECT_EQ(running<GameScoreEventTopScene>()->pointRankingOffset, (ownRank - 1) / 20 * 20);
  EXPECT_TRUE(hasText(Manager::getCommaFormat(ownRank) + "位"));
  EXPECT_TRUE(hasText(Manager::getCommaFormat(total) + " Pt"));
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->rankingList == nullptr; }));
  settle();

  ASSERT_TRUE(tapPicture("image/event/btn_reward.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->rewardList != nullptr; }));
  settle();
  ASSERT_TRUE(tapPicture("image/event/btn_reward_top_2_off.png"));
  EXPECT_TRUE(hasText("1位〜1位")) << "the point ranks' page";
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->rewardList == nullptr; }));
}

TEST_F(EventJourney, the_ended_event_settles_once_plays_its_results_and_is_a_past_rank_once_closed) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  // The player took part while the event ran.
  server->setEventStanding(self, "scoreevent", kEndedEvent, 25000, 910000, 0);
  ASSERT_NO_FATAL_FAILURE(tapBanner(kEndedEventBanner));
  ASSERT_TRUE(reach<GameScoreEventTopScene>());
  ASSERT_TRUE(stepUntil([this] { return scoreTop() != nullptr; }));
  EXPECT_EQ(scoreTop()->phase, 2);
  ASSERT_TRUE(watchResultAnimation());
  const FieldMap event = DataMaster::getInstance()->getEvent(DataUser::getInstance()->eventListId);
  const FieldMap history = DataUser::getInstance()->userScoreEventHistory_get(kEndedEvent);
  EXPECT_EQ(fieldOf(history, "PRESENT_STATUS").asInt(), 1);
  EXPECT_EQ(fieldOf(history, "FINAL_TOTAL_EVENT_POINT").asInt(), 25000);
  const int finalRewards = presentsOf("SCORE_EVENT_POINT_RANK") + presentsOf("SCORE_EVENT_SUM");
  EXPECT_GT(finalRewards, 0);
  EXPECT_EQ(presentsOf("SCORE_EVENT_HIGHS_CORE_RANK"), 1) << "the best score of all";

  // The final ranking, and no second settlement on the next visit.
  ASSERT_TRUE(tapPicture("image/event/btn_ranking.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->rankingList != nullptr; }));
  settle();
  EXPECT_TRUE(hasText("1位"));
  ASSERT_TRUE(comeHome());
  ASSERT_NO_FATAL_FAILURE(tapBanner(kEndedEventBanner));
  ASSERT_TRUE(stepUntil([this] { return scoreTop() != nullptr; }));
  settle();
  EXPECT_EQ(findNode<NodeGameScoreEventResultAnimation>(), nullptr);
  EXPECT_EQ(presentsOf("SCORE_EVENT_POINT_RANK") + presentsOf("SCORE_EVENT_SUM"), finalRewards);

  // The profile's past ranks list it only once it has closed.
  ASSERT_TRUE(comeHome());
  ASSERT_NO_FATAL_FAILURE(openPastRanks());
  EXPECT_TRUE(pastRankPanel()->rows.empty()) << "its results are still out";
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return pastRankPanel() == nullptr; }));
  settle(30);
  const int64_t closed = engine::Clock::fromLocalDate(
      {fieldOf(event, "COMPLETE_YEAR").asInt(), fieldOf(event, "COMPLETE_MONTH").asInt(), fieldOf(event, "COMPLETE_DAY").asInt(),
       fieldOf(event, "COMPLETE_HOUR").asInt(), fieldOf(event, "COMPLETE_MINUTE").asInt(), 0});
  engine::Clock::fix(static_cast<double>(closed + kMinute));
  ASSERT_TRUE(tapPicture("image/another/btn_rank.png"));
  ASSERT_TRUE(waitWhileLoading());
  ASSERT_TRUE(stepUntil([] { return pastRanksShown(); }));
  settle(30);
  ASSERT_EQ(pastRankPanel()->rows.size(), 1u);
  EXPECT_EQ(fieldOf(pastRankPanel()->rows[0], "EVENT_ID").asInt(), kEndedEvent);
  EXPECT_TRUE(hasText("25,000 Pt"));
  EXPECT_TRUE(hasText("910,000"));
  EXPECT_TRUE(hasText(Manager::getCommaFormat(fieldOf(history, "FINAL_TOTAL_EVENT_POINT_RANK").asInt()) + "r"));
  EXPECT_TRUE(hasText("1/1 0:00〜6/1 0:00")) << "the event's time";
}

TEST_F(EventJourney, the_login_events_stamp_cards_come_one_after_the_other_then_home) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  // A first day of the first open login event, then the next day's check as home runs it.
  DataUser* user = DataUser::getInstance();
  user->loginEventCheck(0);
  const int granted = presentsOf("LOGIN_EVENT");
  user->loginEventInfo = user->loginEventCheck(0);
  const int day = fieldOf(user->loginEventInfo, "DAY").asInt();
  ASSERT_GT(day, 1);
  Manager::gotoScene(4);
  ASSERT_TRUE(reach<LoginEventScene>());
  LoginEventScene* first = running<LoginEventScene>();
  EXPECT_EQ(first->pageRows.size(), static_cast<size_t>(day)) << "the page's earlier days and today";
  EXPECT_TRUE(fieldOf(first->pageRows.front(), "IS_PAST").asBool());
  EXPECT_FALSE(fieldOf(first->pageRows.back(), "IS_PAST").asBool());
  EXPECT_TRUE(user->loginEventInfo.empty());
  tapAt({568, 320});
  EXPECT_EQ(running<LoginEventScene>(), first) << "no tap moves on before the reward is seen";
  ASSERT_TRUE(stepUntil([this] { return hasText("新春ログインスタンプ"); }));
  EXPECT_TRUE(hasText("×" + std::to_string(5 * day)));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  tapAt({568, 320});
  // The next open login event's check runs now: its card, then home.
  ASSERT_TRUE(stepUntil([this] { return hasText("はじめてスタンプ"); }));
  EXPECT_FALSE(hasText("新春ログインスタンプ"));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  tapAt({568, 320});
  ASSERT_NE(waitForHome(backend), nullptr);
  EXPECT_EQ(presentsOf("LOGIN_EVENT"), granted + 2) << "one present per event and day";
}
