/*
 * Checks song records, the full combo repair and the login counts of missions, with a new database
 * for each test. A play is written to the lifetime record and to the daily and weekly ones, and
 * the tests read each back through its getter. The weekly test stores a last access, fixes the
 * clock, runs the check and reads the rows again; the event test moves the clock between checks
 * instead.
 */
#include "UserFixture.h"
#include "engine/Clock.h"

namespace {

class MusicAndMissionsTest : public UserFixture {
 protected:
  void SetUp() override { newDatabase(); }
  FieldMap record(int music, int difficulty, int maxCombo, const char* fullCombos) {
    return {{"MUSIC_ID", std::to_string(music)}, {"DIFFICULTY", std::to_string(difficulty)}, {"PLAY_COUNT", "0"},
            {"HIGH_SCORE", "0"}, {"MAX_COMBO", std::to_string(maxCombo)}, {"FULL_COMBO_COUNT", fullCombos},
            {"CELAR_COUNT", "0"}, {"MISSION_CLEAR", "0"}, {"OTHER", "0"}};
  }
};

}  // namespace

TEST_F(MusicAndMissionsTest, a_play_counts_in_the_lifetime_and_period_records) {
  user().setMusicPlayCount(1, 2, 2);
  EXPECT_EQ(fieldOf(user().userMusic_get(1, 2), "PLAY_COUNT").asString(), "2");
  EXPECT_EQ(fieldOf(user().userMusic_get_by_type(1, 2, 1), "PLAY_COUNT").asString(), "2");
  user().setMusicPlayCount(1, 2, 1);
  // The last argument picks the table, 1 for daily and 2 for weekly. The weekly row holds both
  // plays, 2 + 1 = 3.
  EXPECT_EQ(fieldOf(user().userMusic_get_by_type(1, 2, 2), "PLAY_COUNT").asString(), "3");
  EXPECT_TRUE(user().userMusic_get_by_type(3).empty());

  const FieldMap missing = user().userMusic_get(5, 3);
  EXPECT_EQ(missing.size(), 9u);
  // A missing record comes back as nine filled fields, not as an empty map, so empty() cannot tell
  // it apart. Its MUSIC_ID reads as 0 when taken as a number, which the checks below rely on.
  EXPECT_EQ(fieldOf(missing, "MUSIC_ID").asString(), "(null)");
  user().setMusicPlayCount(5, 3, 1);
  EXPECT_EQ(fieldOf(user().userMusic_get(5, 3), "MUSIC_ID").asInt(), 0);

  user().addClearCount(7, 5, -1);
  EXPECT_EQ(fieldOf(user().userMusic_get(7, 5), "MUSIC_ID").asInt(), 0);
  user().addClearCount(7, 5, 1);
  bool sevenOpen = false;
  for (const FieldMap& row : user().userMusic_getOpened()) sevenOpen = sevenOpen || fieldOf(row, "MUSIC_ID").asInt() == 7;
  EXPECT_FALSE(sevenOpen);
}

TEST_F(MusicAndMissionsTest, full_combo_repair_counts_one_for_a_reached_full_combo) {
  prime("master_music.json", R"([{"ID":30,"FULL_COMBO_1":100,"FULL_COMBO_2":200},{"ID":31},)"
                             R"({"ID":32,"FULL_COMBO_1":300}])");
  struct Case {
    int music, difficulty, maxCombo;
    const char* before;
    const char* after;
  };
  // A best combo equal to the song's full combo counts as reached, and the repair adds one to the
  // stored count: 300 of 300 turns 3 into 4.
  const Case cases[] = {{30, 1, 100, "0", "1"},   // reached: one full combo, not two
                        {30, 2, 150, "0", "0"},   // not reached: 0 stays 0
                        {31, 1, 500, "0", "0"},   // no full combo known for the song
                        {32, 1, 300, "3", "4"}};
  for (const Case& c : cases) user().userMusic_insert(record(c.music, c.difficulty, c.maxCombo, c.before));
  user().checkFullComboCountByMaxCombo();
  for (const Case& c : cases) {
    EXPECT_EQ(fieldOf(user().userMusic_get(c.music, c.difficulty), "FULL_COMBO_COUNT").asString(), c.after)
        << c.music << "/" << c.difficulty;
  }
}

TEST_F(MusicAndMissionsTest, weekly_counts_restart_on_monday) {
  struct Case {
    int64_t last;
    int64_t now;
    int countAfter;
    bool restarted;
  };
  // The count starts at 3 and rises to 4 within a week or goes to 1 in a new one. The first row
  // shows why there are two expected fields: with no earlier access the count becomes 1, yet the
  // history and the weekly records stay.
  const Case cases[] = {
      {0, tokyoTime(2026, 12, 23, 12), 1, false},                               // first check ever, a Wednesday
      {tokyoTime(2026, 12, 27, 23, 59), tokyoTime(2026, 12, 28, 0), 1, true},   // Sunday night, then Monday
      {tokyoTime(2026, 12, 28, 0), tokyoTime(2027, 1, 3, 23, 59), 4, false},    // within the same week
      {tokyoTime(2026, 12, 28, 0), tokyoTime(2027, 1, 4, 0), 1, true},          // Monday to the next Monday
  };
  for (const Case& c : cases) {
    FieldMap info = user().userMissionSubInfo_get();
    info["WEEKLAY_LOGIN_COUNT"] = "3";
    info["WEEKLY_ACCESS_TIME"] = std::to_string(c.last);
    user().userMissionSubInfo_update(info);
    user().userMissionHistory_insert({{"TYPE", "1"}, {"EVENT_ID", "0"}, {"MISSION_ID", "4"}, {"STATUS", "3"},
                                      {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
    user().userMusic_insert_by_type(record(1, 1, 0, "0"), 2);
    engine::Clock::fix(static_cast<double>(c.now));
    user().weeklyMissonLoginCheck();
    const bool restarted = c.restarted;
    EXPECT_EQ(fieldOf(user().userMissionSubInfo_get(), "WEEKLAY_LOGIN_COUNT").asInt(), c.countAfter);
    EXPECT_EQ(user().userMissionHistory_get(1, 0, 4).empty(), restarted);
    EXPECT_EQ(user().userMusic_get_by_type(2).empty(), restarted);
    // The first and third cases keep their rows, so these are removed before the next case inserts
    // the same ones.
    exec("DELETE FROM userMissionHistory");
    exec("DELETE FROM userWeeklyMusic");
  }
}

TEST_F(MusicAndMissionsTest, event_mission_days_count_once_per_local_day) {
  prime("master_event_mission_master.json",
        R"([{"ID":5,"START_YEAR":2026,"START_MONTH":12,"START_DAY":1,"START_HOUR":0,"START_MINUTE":0,)"
        R"("END_YEAR":2027,"END_MONTH":1,"END_DAY":31,"END_HOUR":0,"END_MINUTE":0}])");
  // Before the tutorial has ended the check takes up no event, so the event id stays 0.
  user().eventMissonLoginCheck();
  EXPECT_EQ(fieldOf(user().userMissionSubInfo_get(), "EVENT_ID").asInt(), 0);
  user().isTutorialEnd = true;
  auto days = [&] { return fieldOf(user().userMissionSubInfo_get(), "EVENT_ID_LOGIN_COUNT").asInt(); };
  user().eventMissonLoginCheck();
  user().eventMissonLoginCheck();
  EXPECT_EQ(days(), 1);
  engine::Clock::advance(86400);
  user().eventMissonLoginCheck();
  EXPECT_EQ(days(), 2);
  // This sets the clock to the day before the first counted one. Going back to an earlier day adds
  // nothing, so the count is still 2.
  engine::Clock::advance(-2 * 86400);
  user().eventMissonLoginCheck();
  EXPECT_EQ(days(), 2);
  user().isTutorialEnd = false;
}

TEST_F(MusicAndMissionsTest, a_panel_mission_row_is_made_on_first_read) {
  EXPECT_EQ(fieldOf(user().userPanelMissionHistory_get(3, 7), "STATUS").asString(), "0");
  // The first read has stored a row with status 0; the second has to find it and not add another.
  user().userPanelMissionHistory_get(3, 7);
  EXPECT_EQ(sql("SELECT * FROM userPanelMissionHistory").size(), 1u);
}
