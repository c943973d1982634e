// The computer-made rivals of an event's rankings: their points grow with the event's time
// and stand still after its end; players rank among them.
#include <gtest/gtest.h>

#include "server/EventRankings.h"

using devserver::EventEntry;
using devserver::EventRankings;
using devserver::EventWindow;

// The window opens at 1000 and its points stop growing at 2000. At 1000 the list is still empty,
// while at 1500 it already holds every rival, so growth after that comes from points alone.
TEST(EventRankings, rivals_grow_over_the_event_and_stand_still_after_its_end) {
  const EventWindow window{1000, 2000, 5000};
  const auto sumAt = [&](long long now) { return EventRankings(1, window, {}, {}, now).totalPoints(); };
  EXPECT_EQ(sumAt(900), 0);
  EXPECT_TRUE(EventRankings(1, window, {}, {}, 1000).byPoints(0).empty());
  EXPECT_LT(sumAt(1200), sumAt(1800));
  EXPECT_EQ(sumAt(2000), sumAt(4000));
  EXPECT_EQ(EventRankings(1, window, {}, {}, 1500).byPoints(0).size(), static_cast<size_t>(EventRankings::kRivalCount));
}

TEST(EventRankings, players_rank_among_rivals_and_teams_sum_their_members) {
  const EventWindow window{0, 100, 200};
  EventEntry player;
  player.userId = "100000000001";
  player.total = 50000;
  player.highScore = 999999999;
  player.teamId = 2;
  const EventRankings rankings(1, window, {1, 2, 3}, {player}, 150);
  const auto points = rankings.byPoints(0);
  const int rank = EventRankings::rankOf(points, player.userId);
  ASSERT_GT(rank, 1);
  // Ranks count from 1 and the list from 0, so the entry just ahead of the player sits at rank -
  // 2: for rank 5 that is index 3. The assertion before it keeps rank 1 from wrapping the unsigned
  // index.
  EXPECT_GT(points[static_cast<size_t>(rank) - 2].entry.total, player.total);
  EXPECT_EQ(EventRankings::rankOf(rankings.byHighScore(), player.userId), 1);
  for (const auto& entry : rankings.byPoints(2)) EXPECT_EQ(entry.entry.teamId, 2);
  // Rank 0 means absent: the player belongs to team 2, so team 1's list lacks it.
  EXPECT_EQ(EventRankings::rankOf(rankings.byPoints(1), player.userId), 0);
  long long teamSum = 0;
  for (const auto& team : rankings.teams()) teamSum += team.total;
  EXPECT_EQ(teamSum, rankings.totalPoints());
  EXPECT_EQ(rankings.teams().front().rank, 1);
}
