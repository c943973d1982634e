/*
 * Covers the three story kinds, personal, event and side, from stored stage rows through progress
 * and rewards to the daily release of stages. A stage's STATUS runs from -1 (locked) over 0
 * (openable) and 1 (opened) to 2 (read) and 3 (reward taken). SetUp makes a new database and
 * primes small master tables; tests then insert user rows, call the DataUser operations and read
 * the rows back. The day-open tests add campaign tables of their own, and the login checks turn a
 * day count into newly openable stages.
 */
#include <functional>

#include "UserFixture.h"
#include "engine/Clock.h"

namespace {

class StoryKindsTest : public UserFixture {
 protected:
  void SetUp() override {
    newDatabase();
    // Girl 1 has stages 1 and 3 in the ordinary chain (DAY_OPEN 0) and stage 2 as a day stage; the
    // progress test depends on this gap. The row IDs matter too, since the day-open details name a
    // stage by its ID here and not by girl and stage. Reward numbers differ between kinds (4, 6
    // and 2), so a sum shows which rewards were paid.
    prime("master_personal_story.json",
          R"([{"ID":1,"GIRL":1,"STAGE":1,"DAY_OPEN":0,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":4},)"
          R"({"ID":2,"GIRL":1,"STAGE":2,"DAY_OPEN":1,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":4},)"
          R"({"ID":3,"GIRL":1,"STAGE":3,"DAY_OPEN":0,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":4},)"
          R"({"ID":4,"GIRL":2,"STAGE":1,"DAY_OPEN":2,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":4}])");
    prime("master_event_story.json",
          R"([{"ID":1,"EVENT_ID":5,"STAGE":1,"OPEN_POINT":10,"DAY_OPEN":0,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":6},)"
          R"({"ID":2,"EVENT_ID":5,"STAGE":2,"OPEN_POINT":10,"DAY_OPEN":1,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":6}])");
    prime("master_side_story.json",
          R"([{"SUB_ID":1,"STORY":1,"STAGE":1,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":2},)"
          R"({"SUB_ID":1,"STORY":1,"STAGE":2,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":2}])");
  }

  // The key column is a parameter because event rows are keyed by EVENT_ID, while personal and
  // side rows use STORY_ID.
  static FieldMap row(const char* storyKey, int story, int stage, int status) {
    return {{storyKey, story}, {"STAGE_ID", stage}, {"STATUS", status}, {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}};
  }
  static FieldMap sideRow(int story, int stage, int status) {
    FieldMap side = row("STORY_ID", story, stage, status);
    side["SUB_ID"] = 1;
    return side;
  }
  static int status(const FieldMap& stageRow) { return fieldOf(stageRow, "STATUS").asInt(); }
  // A day-open campaign open since the start of the month, for every rank.
  static std::string campaign(int id) {
    return "{\"ID\":" + std::to_string(id) +
           ",\"RANK\":0,\"START_YEAR\":2026,\"START_MONTH\":12,\"START_DAY\":1,\"FIN_YEAR\":0,\"FIN_MONTH\":0,\"FIN_DAY\":0}";
  }
};

}  // namespace

TEST_F(StoryKindsTest, a_stage_without_a_row_reads_locked_and_rows_round_trip) {
  // The whole map is compared: a missing row gives STATUS alone, with no key columns, so callers
  // can't pass such a result on as a full row.
  EXPECT_EQ(user().userPersonalStoryStatus_get(1, 1), (FieldMap{{"STATUS", -1}}));
  EXPECT_EQ(user().userEventStoryStatus_get(5, 1), (FieldMap{{"STATUS", -1}}));
  EXPECT_EQ(user().userSideStoryStatus_get(1, 1, 1), (FieldMap{{"STATUS", -1}}));

  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 1, 0));
  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 2, 2));
  // The update takes the complete row as it was read, with only STATUS changed, so that the key
  // columns are still there to find it by.
  FieldMap first = user().userPersonalStoryStatus_get(1, 1);
  first["STATUS"] = "1";
  user().userPersonalStoryStatus_update(first);
  EXPECT_EQ(fieldOf(user().userPersonalStoryStatus_get(1, 1), "STATUS").asString(), "1");
  // Only stages opened (1, 2 or 3) count, not the openable ones.
  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 3, 0));
  EXPECT_EQ(user().userPersonalStoryStatus_get_opend(1).size(), 2u);

  // Stage 2 goes in before stage 1 to show that the chapter list comes back ordered by stage and
  // not by insertion.
  user().userSideStoryStatus_insert(sideRow(1, 2, 1));
  user().userSideStoryStatus_insert(sideRow(1, 1, 1));
  const FieldMapList chapter = user().userSideStoryStatus_get(1, 1);
  ASSERT_EQ(chapter.size(), 2u);
  EXPECT_EQ(fieldOf(chapter[0], "STAGE_ID").asInt(), 1);
}

TEST_F(StoryKindsTest, progress_counts_only_chain_stages_the_master_lists) {
  // Stage 2 is opened but is a day stage, so progress stays at 1 until chain stage 3 is opened as
  // well.
  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 1, 3));
  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 2, 1));  // a day stage
  EXPECT_EQ(fieldOf(user().userPersonalStoryProgress_get(1), "CURRENT_STAGE").asInt(), 1);
  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 3, 1));
  EXPECT_EQ(fieldOf(user().userPersonalStoryProgress_get(1), "CURRENT_STAGE").asInt(), 3);

  user().userSideStoryStatus_insert(sideRow(1, 9, 1));  // a stage the master no longer has
  EXPECT_EQ(fieldOf(user().userSideStoryProgress_get(1, 1), "CURRENT_STAGE").asInt(), 0);
  // Stage 1 has no row here, yet progress becomes 2: it is the highest opened stage, not the
  // length of an unbroken run.
  user().userSideStoryStatus_insert(sideRow(1, 2, 1));
  EXPECT_EQ(fieldOf(user().userSideStoryProgress_get(1, 1), "CURRENT_STAGE").asInt(), 2);
}

TEST_F(StoryKindsTest, a_read_stage_grants_its_reward_once_in_every_kind) {
  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 1, 2));
  user().userEventStoryStatus_insert(row("EVENT_ID", 5, 1, 2));
  user().userSideStoryStatus_insert(sideRow(1, 1, 2));
  user().userSideStoryStatus_insert(sideRow(1, 2, 1));
  // Rewards are measured against the starting points, so the test doesn't depend on what a new
  // database grants.
  const int points = user().userStoryPoint;

  // Taking a reward needs STATUS 2 and moves it to 3, which is what makes the second round of
  // calls below return false. The three rewards add 4 + 6 + 2 = 12 points.
  EXPECT_TRUE(user().toReceivePersonalStoryPresent(1, 1));
  EXPECT_TRUE(user().toReceiveEventStoryPresent(5, 1));
  EXPECT_TRUE(user().toReceiveSideStoryPresent(1, 1, 1));
  EXPECT_EQ(user().userStoryPoint, points + 4 + 6 + 2);
  EXPECT_FALSE(user().toReceivePersonalStoryPresent(1, 1));
  EXPECT_FALSE(user().toReceiveEventStoryPresent(5, 1));
  EXPECT_FALSE(user().toReceiveSideStoryPresent(1, 1, 1));
  // Unread, or without a row: nothing.
  EXPECT_FALSE(user().toReceiveSideStoryPresent(1, 1, 2));
  EXPECT_FALSE(user().toReceivePersonalStoryPresent(2, 1));
  EXPECT_EQ(user().userStoryPoint, points + 12);
  EXPECT_EQ(status(user().userEventStoryStatus_get(5, 1)), 3);
}

// The user's row wins once a stage is opened: status 1, 2 or 3 is reported as it stands, even with
// an open point of -1. Below that the master decides. A negative open point or day-open value
// reports -1 even over a stored 0, a day stage (10, 1) without a row stays locked until its day
// releases it, and an ordinary stage (10, 0) without a row becomes openable and gets its row
// written during the call.
TEST_F(StoryKindsTest, event_stage_state_follows_open_point_day_open_and_the_users_row) {
  struct Case {
    int openPoint, dayOpen, userStatus, status;
    bool opened, openable, rowAfter;
  };
  // userStatus -1: no row; -2: a row below -1.
  const Case cases[] = {
      {-1, 0, -1, -1, false, false, false}, {-1, 0, 0, -1, false, false, true}, {-1, 0, 2, 2, true, true, true},
      {10, 1, -1, -1, false, false, false}, {10, 1, 0, 0, false, true, true},   {10, 1, 3, 3, true, true, true},
      {10, 0, -1, 0, false, true, true},    {0, 0, -1, 0, false, true, true},    {0, 0, 1, 1, true, true, true},
      {10, -1, 0, -1, false, false, true},  {10, 0, -2, -1, false, false, true},
  };
  int stage = 0;
  for (const Case& c : cases) {
    // Each case uses its own stage number, so a row inserted or created by one case can't
    // influence the next.
    ++stage;
    if (c.userStatus != -1) user().userEventStoryStatus_insert(row("EVENT_ID", 9, stage, c.userStatus));
    const FieldMap master = {{"OPEN_POINT", c.openPoint}, {"DAY_OPEN", c.dayOpen}};
    const FieldMap state = user().getEventStageStatus(master, 9, stage);
    EXPECT_EQ(status(state), c.status) << "case " << stage;
    EXPECT_EQ(fieldOf(state, "IS_OPEND").asBool(), c.opened) << "case " << stage;
    EXPECT_EQ(fieldOf(state, "ENABLE_OPEN").asBool(), c.openable) << "case " << stage;
    EXPECT_EQ(fieldOf(state, "DAY_OPEN").asInt(), c.dayOpen) << "case " << stage;
    // A missing row reads as -1, so any other value proves that a row exists. The -2 case passes
    // because its stored status is left alone, although the state reports -1.
    EXPECT_EQ(status(user().userEventStoryStatus_get(9, stage)) != -1, c.rowAfter) << "case " << stage;
  }
}

TEST_F(StoryKindsTest, personal_day_count_releases_each_days_stage_once) {
  prime("master_personal_story_dayopen.json", "[" + campaign(1) + "," + campaign(2) + "]");
  // OPEN_ID points at the ID in the personal story table: 2 is girl 1 stage 2, 4 is girl 2 stage
  // 1, and 1 is girl 1 stage 1.
  prime("master_dayopen_detail.json", R"([{"ID":1,"DAY":1,"OPEN_ID":2},{"ID":2,"DAY":1,"OPEN_ID":4},{"ID":2,"DAY":2,"OPEN_ID":1}])");
  user().userRank = 1;
  user().personalStoryLoginCheck();
  EXPECT_EQ(status(user().userPersonalStoryStatus_get(1, 2)), 0);
  EXPECT_EQ(status(user().userPersonalStoryStatus_get(2, 1)), 0);
  // Both campaigns release a stage in this one check, and the notice holds the later one, campaign
  // 2.
  EXPECT_EQ(fieldOf(user().personalStoryDayOpen, "ID").asInt(), 2);

  // Day 2 of campaign 2 names stage 1 of girl 1, already bought: nothing changes, no notice.
  user().userPersonalStoryStatus_insert(row("STORY_ID", 1, 1, 1));
  // The clock has not moved, yet this call counts day 2: the personal count advances with each
  // check, unlike the event count, which goes by the date.
  user().personalStoryLoginCheck();
  EXPECT_EQ(status(user().userPersonalStoryStatus_get(1, 1)), 1);
  EXPECT_TRUE(user().personalStoryDayOpen.empty());
  EXPECT_EQ(sql("SELECT LAST_LOGIN_DAY FROM userPersonalStoryLogin WHERE ID = 2")[0].at("LAST_LOGIN_DAY").asInt(), 2);
}

TEST_F(StoryKindsTest, event_day_count_moves_once_per_local_day) {
  prime("master_event_story_dayopen.json", "[" + campaign(3) + "]");
  prime("master_event_dayopen_detail.json", R"([{"ID":3,"DAY":1,"OPEN_ID":2}])");
  user().userRank = 1;
  // The first check stamps today: day 0 opens nothing.
  for (int run = 0; run < 3; ++run) user().eventStoryOpenCheck();
  EXPECT_EQ(status(user().userEventStoryStatus_get(5, 2)), -1);

  // Only 12 hours and 1 minute have passed since the fixture's noon, but the date in Tokyo has
  // changed while the UTC date has not. The count must therefore follow the local calendar day,
  // not elapsed time or UTC.
  engine::Clock::fix(static_cast<double>(tokyoTime(2026, 12, 24, 0, 1)));
  for (int run = 0; run < 3; ++run) user().eventStoryOpenCheck();
  EXPECT_EQ(status(user().userEventStoryStatus_get(5, 2)), 0);
  // Three checks on the new day add one day in total, because the first of them stamps the date.
  EXPECT_EQ(sql("SELECT LAST_LOGIN_DAY FROM userEventStoryLogin WHERE ID = 3")[0].at("LAST_LOGIN_DAY").asInt(), 1);
  // The notice was taken on the first run of the day; the later runs found the row there.
  EXPECT_TRUE(user().eventStoryDayOpen.empty());
}

TEST_F(StoryKindsTest, profile_progress_is_created_at_zero_on_first_read) {
  EXPECT_EQ(fieldOf(user().userPersonalProfileProgress_get(3, 2), "PROGRESS").asInt(), 0);
  // The read itself wrote the row. The update below then changes that row, so the count stays at
  // 1.
  EXPECT_EQ(sql("SELECT * FROM userPersonalProfileProgress").size(), 1u);
  user().userPersonalProfileProgress_update({{"GIRL_ID", 3}, {"FRAME_ID", 2}, {"PROGRESS", 2}});
  EXPECT_EQ(fieldOf(user().userPersonalProfileProgress_get(3, 2), "PROGRESS").asString(), "2");
  EXPECT_EQ(sql("SELECT * FROM userPersonalProfileProgress").size(), 1u);
}

// The day counters' own operations: a missing counter is created at day 0, an update moves
// only its campaign's, an insert adds one as given; the two kinds keep separate tables.
TEST_F(StoryKindsTest, day_counters_are_created_at_zero_and_kept_per_campaign) {
  // Bundles one kind's table and operations so that the same checks run on both, with the table
  // name printed on failure to tell them apart.
  struct Kind {
    const char* table;
    std::function<FieldMap(int)> get;
    std::function<void(const FieldMap&)> insert;
    std::function<void(const FieldMap&)> update;
  };
  const Kind kinds[] = {
      {"userPersonalStoryLogin", [this](int id) { return user().userPersonalStoryLogin_get(id); },
       [this](const FieldMap& r) { user().userPersonalStoryLogin_insert(r); },
       [this](const FieldMap& r) { user().userPersonalStoryLogin_update(r); }},
      {"userEventStoryLogin", [this](int id) { return user().userEventStoryLogin_get(id); },
       [this](const FieldMap& r) { user().userEventStoryLogin_insert(r); },
       [this](const FieldMap& r) { user().userEventStoryLogin_update(r); }},
  };
  for (const Kind& kind : kinds) {
    // Reading counter 5 creates it, which the update relies on to have a row to change. Counter 6
    // is inserted directly, and the final count of 2 shows that reading it back added no further
    // row.
    FieldMap counter = kind.get(5);
    EXPECT_EQ(fieldOf(counter, "LAST_LOGIN_DAY").asInt(), 0) << kind.table;
    counter["LAST_LOGIN_DAY"] = 4;
    kind.update(counter);
    kind.insert({{"ID", 6}, {"LAST_LOGIN_DAY", 2}, {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}});
    EXPECT_EQ(fieldOf(kind.get(5), "LAST_LOGIN_DAY").asString(), "4") << kind.table;
    EXPECT_EQ(fieldOf(kind.get(6), "LAST_LOGIN_DAY").asString(), "2") << kind.table;
    EXPECT_EQ(sql(std::string("SELECT ID FROM ") + kind.table).size(), 2u) << kind.table;
  }
  // An inserted row must be found by the next read, which would otherwise create one at 0.
  user().userPersonalProfileProgress_insert({{"GIRL_ID", 1}, {"FRAME_ID", 1}, {"PROGRESS", 3}});
  EXPECT_EQ(fieldOf(user().userPersonalProfileProgress_get(1, 1), "PROGRESS").asString(), "3");
}
