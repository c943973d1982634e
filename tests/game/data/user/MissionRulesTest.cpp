// The mission rules on a real database: what each task kind counts in each period, first
// sights, receipts granted once, the daily completion bonus, and the daily and weekly resets
// at local midnight and Monday 00:00.
#include "UserFixture.h"
#include "engine/Clock.h"
#include "engine/Ref.h"
#include "scenes/social/MissionCounters.h"
#include "scenes/social/NodeGameMissionTop.h"

namespace {

// PLAY_COUNT is 9 in each row while the clears vary, so a counter that added up plays instead of
// clears would miss the expected numbers.
FieldMap record(int music, int difficulty, int clears, int fullCombos, int highScore) {
  return {{"MUSIC_ID", std::to_string(music)}, {"DIFFICULTY", std::to_string(difficulty)}, {"PLAY_COUNT", "9"},
          {"HIGH_SCORE", std::to_string(highScore)}, {"MAX_COMBO", "0"}, {"FULL_COMBO_COUNT", std::to_string(fullCombos)},
          {"CELAR_COUNT", std::to_string(clears)}, {"MISSION_CLEAR", "0"}, {"OTHER", "0"}};
}

class MissionRulesTest : public UserFixture {
 protected:
  void SetUp() override {
    newDatabase();
    prime("master_music.json", R"([{"ID":1,"TYPE":1},{"ID":2,"TYPE":3}])");
    // Cards are looked up by their place in the table: ids 10 and 11 stand tenth and eleventh.
    std::string cards = "[";
    for (int id = 1; id <= 9; ++id) cards += R"({"ID":)" + std::to_string(id) + R"(,"NO":1,"RARE":1},)";
    prime("master_chara.json", cards + R"({"ID":10,"NO":2,"RARE":3},{"ID":11,"NO":5,"RARE":1}])");
    prime("master_event_mission_master.json",
          R"([{"ID":4,"START_YEAR":2026,"START_MONTH":12,"START_DAY":1,"END_YEAR":2027,"END_MONTH":1,"END_DAY":10}])");
  }
  static int count(const MissionCounters& counters, int period, int main, int sub) { return counters.counter(period, main, sub); }
  // A panel of the full visit without its screen: the rules alone.
  NodeGameMissionTop* rules() {
    // Creation has already filled the lists, the count and the first-sight history when it
    // returns; countOnly is set after that. The panel belongs to the autorelease pool, so the
    // pointer holds until the pool is drained.
    auto* panel = NodeGameMissionTop::createWithParent(nullptr, 1);
    panel->countOnly = true;
    return panel;
  }
};

}  // namespace

TEST_F(MissionRulesTest, each_task_kind_counts_its_records_in_its_own_periods) {
  user().userMusic_insert(record(1, 2, 4, 1, 300000));
  user().userMusic_insert(record(2, 5, 3, 0, 500000));
  user().userMusic_insert(record(7, 1, 2, 2, 100));  // a song the master does not know
  // In this call 1 stands for the daily table and 2 for the weekly one, one more than the D and W
  // periods below.
  user().userMusic_insert_by_type(record(1, 3, 2, 1, 200000), 1);
  user().userMusic_insert_by_type(record(2, 3, 6, 0, 50), 2);
  // The new database fills the album with its starter cards. They go first, so that the album
  // counters see just cards 10 and 11.
  exec("DELETE FROM userAlbum2");
  user().userAlbum_update({{"CHARA_ID", "10"}, {"STATUS", "1"}, {"STATUS_EVO_LV_MAX", "1"}, {"STATUS_EVO_LOVE_MAX", "0"}});
  user().userAlbum_update({{"CHARA_ID", "11"}, {"STATUS", "0"}, {"STATUS_EVO_LV_MAX", "0"}, {"STATUS_EVO_LOVE_MAX", "0"}});
  user().userGacha_insert({{"GACHA_ID", "1"}, {"GACHA_TYPE", "0"}, {"GACHA_COUNT", "10"}});
  user().userGacha_insert({{"GACHA_ID", "2"}, {"GACHA_TYPE", "1"}, {"GACHA_COUNT", "1"}});
  FieldMap info = user().userInfo_get();
  info["USER_FRIEND_MAX"] = "3";
  info["LAST_LOGIN_DAY"] = "12";
  user().userInfo_update(info);
  FieldMap sub = user().userMissionSubInfo_get();
  sub["WEEKLAY_LOGIN_COUNT"] = "4";
  sub["EVENT_ID_LOGIN_COUNT"] = "2";
  user().userMissionSubInfo_update(sub);
  const MissionCounters counters = MissionCounters::all();
  enum { D = 0, W = 1, N = 2, E = 3 };
  struct Case {
    int period, main, sub, expected;
  };
  // Main 1 adds up clears: sub 0 gives 4 + 3 + 2 = 9 and includes unknown song 7, sub 3 keeps
  // songs of type 3, and 10 plus a difficulty keeps that difficulty, so 15 finds the 3 clears of
  // song 2. Main 2 takes a song id as sub. Main 5 gives the best score, not a sum. An unknown main
  // gives 0 instead of failing.
  const Case cases[] = {
      {N, 1, 0, 9},       {N, 1, 1, 4},      {N, 1, 3, 3},  {N, 1, 15, 3}, {N, 1, 11, 2}, {N, 1, 4, 0},   // clears, split
      {D, 1, 0, 2},       {W, 1, 3, 6},      {E, 1, 0, 0},                                                 // period blocks
      {N, 2, 1, 4},       {D, 2, 1, 2},      {N, 2, 7, 2},                                                 // one song
      {N, 3, 0, 3},       {D, 3, 13, 1},     {N, 4, 0, 2},  {D, 4, 0, 0},                                  // full combos
      {N, 5, 0, 500000},  {N, 5, 12, 300000}, {W, 5, 0, 50},                                               // high scores
      {W, 6, 3, 4},       {E, 6, 3, 2},      {N, 6, 3, 12}, {D, 6, 3, 0},  {N, 6, 2, 3},                   // logins, figures
      {N, 7, 0, 2},       {N, 7, 3, 1},      {N, 7, 10, 1}, {N, 7, 11, 1}, {N, 7, 12, 0}, {N, 7, 1002, 1}, // album
      {W, 7, 0, 0},       {N, 9, 0, 11},     {N, 9, 1, 10}, {N, 9, 2, 1},  {N, 99, 0, 0},                  // draws, unknown
  };
  for (const Case& c : cases) {
    EXPECT_EQ(count(counters, c.period, c.main, c.sub), c.expected) << c.period << " " << c.main << "/" << c.sub;
  }
}

TEST_F(MissionRulesTest, a_first_sight_is_kept_the_bonus_waits_for_every_daily_mission_and_comes_once) {
  // Mission 1 needs one clear, mission 2 opens after it and needs five, and row 3, with main task
  // 0, holds the bonus of 3000 coins.
  prime("master_daily_mission.json", R"([
    {"ID":1,"TASK_ID_MAIN":1,"TASK_ID_SUB":0,"TASK_NUM":1,"ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100,"OPEN_ID":0,"CLEAR_INVISIBLE":0},
    {"ID":2,"TASK_ID_MAIN":1,"TASK_ID_SUB":0,"TASK_NUM":5,"ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100,"OPEN_ID":1,"CLEAR_INVISIBLE":0},
    {"ID":3,"TASK_ID_MAIN":0,"TASK_ID_SUB":0,"TASK_NUM":0,"ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":3000,"OPEN_ID":0,"CLEAR_INVISIBLE":0}])");
  user().userMusic_insert_by_type(record(1, 1, 1, 0, 10), 1);
  NodeGameMissionTop* panel = rules();
  ASSERT_EQ(panel->lists[0].size(), 1u) << "mission 2 waits for mission 1; the bonus row is no mission";
  EXPECT_EQ(fieldOf(user().userMissionHistory_get(0, 0, 1), "STATUS").asInt(), 1) << "achieved at first sight";
  // With the daily records gone the counter is 0 of 1, so a new panel can find the mission ready
  // just from the status stored in its history row.
  exec("DELETE FROM userDailyMusic");
  EXPECT_EQ(rules()->receivableDailyCount, 1) << "stays receivable with a lower counter";

  user().setUserStatus();
  const int coins = user().userCoin;
  panel->dailyBonusState = 1;
  panel->currentReward = panel->lists[0].front();
  // The master row has no TYPE or EVENT_ID, and together with the ID they name the history row,
  // here (0, 0, 1).
  panel->currentReward["TYPE"] = 0;
  panel->currentReward["EVENT_ID"] = 0;
  panel->onReceive();
  panel->onReceive();
  EXPECT_EQ(user().userCoin, coins + 100) << "received once";
  panel->dailyMissionCheck();
  EXPECT_EQ(panel->dailyBonusState, 1) << "mission 2, shown now, keeps the bonus back";
  panel->currentReward = panel->lists[0].front();
  panel->currentReward["TYPE"] = 0;
  panel->currentReward["EVENT_ID"] = 0;
  ASSERT_EQ(fieldOf(panel->currentReward, "ID").asInt(), 2);
  panel->onReceive();
  // The coins are read from the database before dailyMissionCheck runs again: 100 for each of the
  // two missions and 3000 for the bonus have been stored by then.
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_COIN").asInt(), coins + 200 + 3000)
      << "the day's last receipt pays the bonus with it: a stop before its popup loses nothing";
  panel->dailyMissionCheck();
  panel->dailyMissionCheck();
  EXPECT_EQ(panel->dailyBonusState, 2);
  EXPECT_EQ(user().userCoin, coins + 200 + 3000) << "the bonus once a visit";
  EXPECT_EQ(rules()->dailyBonusState, 0) << "a later visit with nothing received grants nothing";
  engine::AutoreleasePool::drain();
}

TEST_F(MissionRulesTest, daily_records_reset_at_local_midnight_and_weekly_ones_at_monday_midnight) {
  struct Case {
    const char* what;
    int64_t last, now;
    bool dailyReset, weeklyReset;
  };
  // 28 December 2026 is a Monday: one minute before it still belongs to the old week, and on
  // Sunday 3 January the week is the same although the year has changed. The last row goes from a
  // Wednesday to a Wednesday two weeks on, which a comparison of weekdays alone would take for no
  // change.
  const Case cases[] = {
      {"same day", tokyoTime(2026, 12, 23, 0, 0), tokyoTime(2026, 12, 23, 23, 59), false, false},
      {"Wednesday to Thursday midnight", tokyoTime(2026, 12, 23, 23, 59), tokyoTime(2026, 12, 24, 0, 0), true, false},
      {"Saturday to Sunday", tokyoTime(2026, 12, 26, 12, 0), tokyoTime(2026, 12, 27, 23, 59), true, false},
      {"Sunday night to Monday 00:00", tokyoTime(2026, 12, 27, 23, 59), tokyoTime(2026, 12, 28, 0, 0), true, true},
      {"Monday to the Sunday after", tokyoTime(2026, 12, 28, 0, 0), tokyoTime(2027, 1, 3, 23, 59), true, false},
      {"a week skipped", tokyoTime(2026, 12, 23, 12, 0), tokyoTime(2027, 1, 6, 12, 0), true, true},
  };
  // The flag is put back after the loop, which works because the loop uses just EXPECT: a failed
  // ASSERT would return before that line.
  user().isTutorialEnd = true;
  for (const Case& c : cases) {
    // The login time is stored as the Tokyo midnight of the last day: adding 9 hours makes the
    // remainder count from local midnight. For 23:59 the remainder is 86340 seconds, and taking it
    // off gives 00:00 of the same day.
    exec("UPDATE userInfo SET LAST_LOGIN_TIME = '" + std::to_string(c.last - (c.last + 9 * 3600) % 86400) + "'");
    FieldMap sub = user().userMissionSubInfo_get();
    sub["WEEKLY_ACCESS_TIME"] = std::to_string(c.last);
    user().userMissionSubInfo_update(sub);
    for (int type : {0, 1}) {
      user().userMissionHistory_insert({{"TYPE", std::to_string(type)}, {"EVENT_ID", "0"}, {"MISSION_ID", "1"}, {"STATUS", "3"},
                                        {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
      user().userMusic_insert_by_type(record(1, 1, 1, 0, 10), type + 1);
    }
    engine::Clock::fix(static_cast<double>(c.now));
    user().loginCheck();
    EXPECT_EQ(user().userMissionHistory_get(0, 0, 1).empty(), c.dailyReset) << c.what;
    EXPECT_EQ(user().userMusic_get_by_type(1).empty(), c.dailyReset) << c.what;
    EXPECT_EQ(user().userMissionHistory_get(1, 0, 1).empty(), c.weeklyReset) << c.what;
    EXPECT_EQ(user().userMusic_get_by_type(2).empty(), c.weeklyReset) << c.what;
    // Rows that a case rightly kept, such as all four on the same day, would otherwise still be
    // there for the next case.
    exec("DELETE FROM userMissionHistory");
    exec("DELETE FROM userDailyMusic");
    exec("DELETE FROM userWeeklyMusic");
  }
  user().isTutorialEnd = false;
}
