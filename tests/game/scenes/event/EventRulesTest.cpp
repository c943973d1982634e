// The paging of the server's rankings and the brackets of the reward tables, on their own
// functions.
#include <gtest/gtest.h>

#include "widgets/event/EventRules.h"

namespace er = eventrules;

// Offsets count entries from 0 and mark the first entry of a page, so the pages of twenty start at
// 0, 20, 40 and so on.
TEST(EventRules, ranking_pages_move_by_twenty_and_a_hundred_within_the_total) {
  EXPECT_EQ(er::pageLeft(0), 0);
  EXPECT_EQ(er::pageLeft(40), 20);
  // With 40 entries the last one lies at offset 39, so a page at 40 would be empty; the 41st entry
  // makes it exist.
  EXPECT_EQ(er::pageRight(20, 40), 20) << "the page after the last entry is never asked for";
  EXPECT_EQ(er::pageRight(20, 41), 40);
  EXPECT_EQ(er::pageRight(40, 40), 40);
  EXPECT_EQ(er::pageLeft2(60), 0);
  // A jump past the end lands on the last page that holds an entry: 40 + 100 passes 95 entries,
  // whose last page starts at 80. An offset already past the total, 40 of 30, stays where it is.
  struct Case {
    int offset, total, expected;
  } right2[] = {{0, 45, 40}, {40, 45, 40}, {40, 95, 80}, {40, 30, 40}, {0, 500, 100}, {0, 100, 80}, {0, 40, 20}};
  for (const Case& c : right2) EXPECT_EQ(er::pageRight2(c.offset, c.total), c.expected) << c.offset << " " << c.total;
  // Ranks count from 1, so rank 20 still belongs to the first page and 45 gives (45 - 1) / 20 * 20
  // = 40. A page size of 0 gives offset 0.
  struct Own {
    int rank, count, offset;
  } own[] = {{0, 20, 0}, {21, 20, 20}, {20, 20, 0}, {45, 20, 40}, {7, 0, 0}};
  for (const Own& c : own) EXPECT_EQ(er::ownPageOffset(c.rank, c.count), c.offset) << c.rank;
  EXPECT_EQ(er::pageNumber(40, 20), 3) << "a page past the end still has its number";
  EXPECT_EQ(er::pageNumber(40, 0), 1);
  EXPECT_EQ(er::ownPageNumber(15, 20), 1);
  EXPECT_EQ(er::ownPageNumber(0, 20), 0);
}

TEST(EventRules, brackets_cover_the_ranks_after_the_previous_one_the_last_included) {
  FieldMapList rows;
  // A row holds only the last rank of its bracket; the two rows for rank 2 share one, so five rows
  // make four brackets.
  for (int rank : {1, 2, 2, 10, 100}) rows.push_back({{"RANK_NUM", rank}});
  const auto brackets = er::bracketsOf(rows);
  // The loop indexes the expected table by bracket, so the count must hold first.
  ASSERT_EQ(brackets.size(), 4u);
  const int expected[][3] = {{1, 1, 1}, {2, 2, 2}, {3, 10, 1}, {11, 100, 1}};
  for (size_t i = 0; i < brackets.size(); ++i) {
    EXPECT_EQ(brackets[i].firstRank, expected[i][0]);
    EXPECT_EQ(brackets[i].lastRank, expected[i][1]);
    EXPECT_EQ(static_cast<int>(brackets[i].rows.size()), expected[i][2]);
  }
}

TEST(EventRules, the_next_reward_is_the_first_above_the_points) {
  const FieldMapList rewards = {{{"POINT", 100}, {"ITEM_TYPE", 1}}, {{"POINT", 500}, {"ITEM_TYPE", 7}}, {{"POINT", 900}, {"ITEM_TYPE", 1}}};
  EXPECT_EQ(fieldOf(er::nextReward(rewards, 100), "POINT").asInt(), 500) << "reached at equal points";
  // Only the 500 point row has item type 7 and it is already passed, so the empty result reads as
  // 0.
  EXPECT_EQ(fieldOf(er::nextReward(rewards, 600, 7), "POINT").asInt(), 0);
  EXPECT_TRUE(er::nextReward(rewards, 900).empty());
}

TEST(EventRules, paging_names_move_the_offset_by_the_page_header) {
  // The own rank 45 is looked up under the field name passed last, which puts MyPage at 40.
  const FieldMap header = {{"totalcount", 95}, {"count", 20}, {"pointranking", 45}};
  struct Case {
    const char* action;
    int offset, expected;
  } cases[] = {{"Left", 0, 0},   {"Right", 80, 80},  {"Right", 60, 80}, {"Left2", 40, 0},
               {"Right2", 40, 80}, {"MyPage", 0, 40}, {"Top", 60, 0}};
  for (const Case& c : cases) EXPECT_EQ(er::pagedOffset(c.action, c.offset, header, "pointranking"), c.expected) << c.action;
  EXPECT_FALSE(er::pagedOffset("Left3", 40, header, "pointranking")) << "the team arrows are the scene's own";
}

TEST(EventRules, team_rank_rewards_stand_under_the_bar_of_their_team_ranks) {
  struct Row {
    int team, rank;
  };
  const auto teamsOf = [](std::initializer_list<Row> rows) {
    FieldMapList table;
    for (const Row& row : rows) table.push_back({{"TEAM_RANK_NUM", row.team}, {"RANK_NUM", row.rank}});
    return er::teamBracketsOf(table);
  };
  // Team ranks bracket like player ranks, so the row for 3 after 1 covers 2 to 3, while the player
  // ranks start again at 1 within each team.
  const auto teams = teamsOf({{1, 10}, {1, 50}, {3, 10}, {3, 50}});
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(er::teamCaptionOf(teams[0]), "1位チーム");
  EXPECT_EQ(er::teamCaptionOf(teams[1]), "2〜3位チーム");
  for (const auto& team : teams) {
    ASSERT_EQ(team.brackets.size(), 2u);
    EXPECT_EQ(team.brackets[0].firstRank, 1);
    EXPECT_EQ(team.brackets[0].lastRank, 10);
    EXPECT_EQ(team.brackets[1].firstRank, 11);
    EXPECT_EQ(team.brackets[1].lastRank, 50);
  }
  // A team whose first bracket ends at the rank the previous team's last one did still
  // gets its own bar and bracket.
  const auto same = teamsOf({{1, 10}, {2, 10}});
  ASSERT_EQ(same.size(), 2u);
  // A bar covering a single team rank names it alone, without a range.
  EXPECT_EQ(er::teamCaptionOf(same[1]), "2位チーム");
  EXPECT_EQ(same[1].brackets.size(), 1u);
  EXPECT_EQ(same[1].brackets[0].rows.size(), 1u);
}
