// Event windows, daily events, stories, missions, title looks and the dorm schedule.
#include <filesystem>
#include <memory>

#include "FakeUserRows.h"
#include "MasterFixture.h"

namespace {

// Builds the five date columns of one instant as a JSON fragment, without braces or a trailing
// comma, so the caller joins the pieces. With END, 2026, 6, 8, 15 it gives
// "END_YEAR":2026,"END_MONTH":6,"END_DAY":8,"END_HOUR":15,"END_MINUTE":0.
std::string instant(const char* prefix, int year, int month, int day, int hour, int minute = 0) {
  const std::string p = std::string("\"") + prefix;
  return p + "_YEAR\":" + std::to_string(year) + "," + p + "_MONTH\":" + std::to_string(month) + "," + p +
         "_DAY\":" + std::to_string(day) + "," + p + "_HOUR\":" + std::to_string(hour) + "," + p +
         "_MINUTE\":" + std::to_string(minute);
}

class CalendarTest : public MasterFixture {
 public:
  // The test and the master hold the same player object, so fields a test changes later are seen
  // by the next getter call.
  CalendarTest() : player(std::make_shared<FakeUserRows>()) { master().setUserRows(player); }
  // Fixes the clock at a local date and time. It stays there until it is fixed again, so a test
  // moves time on by calling this once more.
  static void at(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    engine::Clock::fix(static_cast<double>(localInstant(year, month, day, hour, minute, second)));
  }
  std::shared_ptr<FakeUserRows> player;
};

// Primes two events: row 1 is open all through 2026, and row 3 runs for one week in June, followed
// by a delivery and a completion instant. Counts taken in June 2026 therefore include row 1 as a
// constant 1.
class EventsTest : public CalendarTest {
 public:
  EventsTest() {
    prime("master_events.json",
          "[{\"ID\":1,\"TYPE\":5,\"EVENT_ID\":3," + instant("START", 2026, 1, 1, 0) + "," + instant("END", 2027, 1, 1, 0) +
              "," + instant("COMPLETE", 2027, 1, 2, 0) + "},{\"ID\":3,\"TYPE\":1,\"EVENT_ID\":9," +
              instant("START", 2026, 6, 1, 15) + "," + instant("END", 2026, 6, 8, 15) + "," +
              instant("DELIVERY", 2026, 6, 9, 15) + "," + instant("COMPLETE", 2026, 6, 10, 15) + "}]");
  }
};

TEST_F(EventsTest, windows_open_at_their_start_and_close_at_their_end) {
  struct Case {
    int day, hour, second;
    size_t open, alive, past;
  };
  // The start is included and the end is not: row 3 is open at 15:00 on the 1st and closed at
  // 15:00 on the 8th. It still counts as alive until its completion on the 10th at 15:00, and
  // becomes past one second after that, so at the exact instant it is in none of the three counts.
  for (const Case c : {Case{1, 14, 59, 1, 1, 0}, Case{1, 15, 0, 2, 2, 0}, Case{8, 15, 0, 1, 2, 0}, Case{10, 15, 0, 1, 1, 0},
                       Case{10, 15, 1, 1, 1, 1}}) {
    // A second of 59 also sets the minute to 59, so the first case runs at 14:59:59; the other
    // cases run at minute 0.
    at(2026, 6, c.day, c.hour, c.second == 59 ? 59 : 0, c.second);
    EXPECT_EQ(master().getOpenEvents().size(), c.open) << c.day << " " << c.hour;
    EXPECT_EQ(master().getOpenEventsCompleteFinish().size(), c.alive) << c.day << " " << c.hour;
    EXPECT_EQ(master().getPastRankingMaster().size(), c.past) << c.day << " " << c.hour;
  }
  // The loop leaves the clock just after row 3 completed, so the one open event is of type 5 and a
  // filter on type 1 finds nothing.
  EXPECT_EQ(master().getOpenEvents(1).size(), 0u);
}

TEST_F(EventsTest, the_board_describes_the_first_boardable_event_and_its_phase) {
  at(2026, 6, 8, 14);
  // Both events are open at this time, but the board takes row 3 of type 1 and passes over row 1
  // of type 5.
  FieldMap board = master().getEventOpenData();
  EXPECT_EQ(board.at("eventType").asInt(), 1);
  EXPECT_EQ(board.at("eventStatus").asInt(), 1);
  EXPECT_EQ(board.at("termStr1").asString(), "あと1時間");
  EXPECT_EQ(board.at("termStr2").asString(), " 6月8日15:00まで");

  // At the end instant the status goes from 1 to 2 and the countdown turns to the delivery
  // instant, 15:00 on the 9th, which is one day away. Once that is reached the status is 3 and
  // there is no time left to show.
  at(2026, 6, 8, 15);
  board = master().getEventOpenData();
  EXPECT_EQ(board.at("eventStatus").asInt(), 2);
  EXPECT_EQ(board.at("termStr1").asString(), "あと1日");
  at(2026, 6, 9, 15);
  board = master().getEventOpenData();
  EXPECT_EQ(board.at("eventStatus").asInt(), 3);
  EXPECT_EQ(board.at("termStr1").asString(), "");

  // Row 3 is complete by now and row 1 is not boardable, so the type is 0. The board still has its
  // five fields, so it is not an empty row.
  at(2026, 7, 1, 0);
  board = master().getEventOpenData();
  EXPECT_EQ(board.at("eventType").asInt(), 0);
  EXPECT_EQ(board.size(), 5u);
  // The lookup goes by type and EVENT_ID, here 5 and 3, and not by the row's own ID, which is 1.
  EXPECT_EQ(master().getEvent(5, 3).at("ID").asInt(), 1);
}

TEST_F(EventsTest, instants_are_local_time) {
  // 10:00 UTC is before a 15:00 start read in UTC, and after it read in Tokyo (19:00).
  engine::Clock::setTimeZone("UTC");
  // The clock is fixed once and only the zone changes afterwards, so window instants kept from the
  // first call would still give 1 at the second check.
  engine::Clock::fix(static_cast<double>(localInstant(2026, 6, 1, 10)));
  EXPECT_EQ(master().getOpenEvents().size(), 1u);
  engine::Clock::setTimeZone("Asia/Tokyo");
  EXPECT_EQ(master().getOpenEvents().size(), 2u);
}

TEST_F(EventsTest, team_rewards_fall_through_to_the_next_rank_with_rows) {
  prime("master_team_score_event_reward_point_r.json",
        R"([{"ID":1,"TEAM_RANK_NUM":1},{"ID":1,"TEAM_RANK_NUM":2},{"ID":1,"TEAM_RANK_NUM":5,"MARK":"five"}])");
  // Ranks 3 and 4 have no rows, so the search climbs to rank 5. From rank 6 there is nothing
  // further up, and the list is empty.
  EXPECT_EQ(master().getTeamScoreEventRewardPointRankWithRank(1, 3).at(0).at("MARK").asString(), "five");
  EXPECT_TRUE(master().getTeamScoreEventRewardPointRankWithRank(1, 6).empty());
  prime("master_levelup_event_gain_exp.json",
        R"([{"EASY_LV":1,"MOTHER_LV":15},{"EASY_LV":2},{"EASY_LV":3},{"EASY_LV":4},{"EASY_LV":5}])");
  // 15 stands only in the first row and 5 only in the fifth, so the second argument counts rows
  // from the end: 5 reads the first row and 1 the fifth. The first argument chooses the column, 4
  // for MOTHER_LV and 0 for EASY_LV.
  EXPECT_EQ(master().getLevelUpEventExpNum(4, 5), 15);
  EXPECT_EQ(master().getLevelUpEventExpNum(0, 1), 5);
  EXPECT_EQ(master().getPvpRankBonus(1, 2).at("BONUS").asInt(), 0);
}

TEST_F(EventsTest, event_songs_get_their_zero_play_records_once) {
  prime("master_title_score_event.json", R"([{"EVENT_ID":9,"ID":1,"LEVEL":1},{"EVENT_ID":9,"ID":1,"LEVEL":2}])");
  EXPECT_EQ(master().getMusicTitleScoreEventCanSelect(9).size(), 2u);
  // The first call inserted a record for each of the two levels, and the fake now returns them, so
  // this call must add none. Without that check the count below would be 4.
  master().getMusicTitleScoreEventCanSelect(9);
  EXPECT_EQ(player->inserted.size(), 2u);
}

class DailyTest : public CalendarTest {};

TEST_F(DailyTest, the_players_share_comes_from_the_last_four_digits) {
  prime("master_event_daily.json", R"([{"ID":1,"USER_DIV":4,"USER_REST":3},{"ID":2,"USER_DIV":4,"USER_REST":1},
                                       {"ID":3,"USER_DIV":0,"USER_REST":0}])");
  // The last four digits, 0123, leave 123 % 4 = 3, which matches row 1 and not row 2. Row 3 has a
  // divisor of 0 and must be left out before any remainder is taken.
  player->info = {{"USER_ID", "9990123"}};
  const FieldMapList mine = master().getAllDailyEventDataByUserId();
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].at("ID").asInt(), 1);
}

TEST_F(DailyTest, one_effect_per_group_by_priority_and_weekday_flags_ignore_the_window) {
  // Saturday is missing here on purpose of the rows below, which each set OPEN_SAT themselves.
  const std::string weekdays = R"("OPEN_MON":0,"OPEN_TUE":0,"OPEN_WED":0,"OPEN_THU":0,"OPEN_FRI":0,"OPEN_SUN":0)";
  const std::string old = instant("START", 2020, 1, 1, 0) + "," + instant("END", 2020, 2, 1, 0);
  const std::string common = R"("USER_DIV":1,"USER_REST":0,"MUSIC_ID":0,"MUSIC_TYPE":-1,"TIME_TABLE":0,)" + weekdays;
  // Rows 1 and 2 share group 2, and the lower PRIORITY wins, so row 2 stays. Its window ended in
  // 2020, but the Saturday flag opens it anyway. Row 3 has neither flag nor current window. Row 4
  // is inside its window but tied to song 7. A USER_DIV of 1 with rest 0 fits every player.
  prime("master_event_daily.json", "[{\"ID\":1,\"GROUP_ID\":2,\"PRIORITY\":5,\"OPEN_SAT\":1," + common + "," + old +
                                       "},{\"ID\":2,\"GROUP_ID\":2,\"PRIORITY\":1,\"OPEN_SAT\":1," + common + "," + old +
                                       "},{\"ID\":3,\"GROUP_ID\":3,\"PRIORITY\":0,\"OPEN_SAT\":0," + common + "," + old +
                                       "},{\"ID\":4,\"GROUP_ID\":4,\"PRIORITY\":0,\"OPEN_SAT\":0,\"MUSIC_ID\":7," +
                                       R"("USER_DIV":1,"USER_REST":0,"MUSIC_TYPE":-1,"TIME_TABLE":0,)" + weekdays + "," +
                                       instant("START", 2026, 1, 1, 0) + "," + instant("END", 2027, 1, 1, 0) + "}]");
  player->info = {{"USER_ID", "0"}};
  at(2026, 12, 26, 10);  // a Saturday
  FieldMapList effects = master().getEnableDailyEventDataByUserId();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].at("ID").asInt(), 2);
  EXPECT_TRUE(effects[0].at("IS_WDAY_OPEN").asBool());
  // Asking for song 7 adds row 4 to the general effect of row 2, which makes two.
  EXPECT_EQ(master().getEnableDailyEventDataByUserIdAndMusicId(7, 0).size(), 2u);

  // This pass belongs to group 2 as well, and its effect carries priority -1, so it replaces row
  // 2, whose priority is 1. It expires an hour after the fixed clock and is therefore still valid.
  player->passes[1] = {{{"DAILY_TYPE", 5}, {"DAILY_GROUP_ID", 2}, {"DAILY_VALUE", 10},
                        {"EXPIRE_AT", static_cast<double>(engine::Clock::now() + 3600)}}};
  effects = master().getEnableDailyEventDataByUserId();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].at("IS_PREMIUM").asInt(), 1);
  EXPECT_EQ(effects[0].at("PRIORITY").asInt(), -1);
}

TEST_F(DailyTest, the_next_slot_starts_strictly_later_or_comes_from_tomorrows_table) {
  prime("master_event_daily.json", R"([{"ID":1,"USER_DIV":1,"USER_REST":0,"TIME_TABLE":5,"MUSIC_ID":0,
                                       "MUSIC_TYPE":-1,"GROUP_ID":0,"PRIORITY":0}])");
  std::string slots = "[";
  // All five tables get the same slot from 12:00 to 13:00, so the result does not depend on which
  // table a date selects.
  for (int table = 1; table <= 5; ++table) {
    slots += "{\"ID\":" + std::to_string(table) + R"(,"SUB_ID":1,"START_HOUR":12,"START_MINUTE":0,"END_HOUR":13,"END_MINUTE":0},)";
  }
  // Turns the comma left by the last loop turn into the closing bracket, which makes the text
  // valid JSON.
  slots.back() = ']';
  prime("master_time_table.json", slots);
  player->info = {{"USER_ID", "0"}};
  at(2026, 12, 26, 12, 0);
  FieldMap next = master().getNextDailyTimeTableEventDataByUserId();
  // At exactly 12:00 today's slot has already started, so the next one is tomorrow's, shown by
  // START_DAY 1, while the effect itself is already enabled. One minute earlier the same slot is
  // still ahead and START_DAY is 0.
  EXPECT_EQ(next.at("START_DAY").asInt(), 1);
  EXPECT_EQ(master().getEnableDailyEventDataByUserId().size(), 1u);
  at(2026, 12, 26, 11, 59);
  next = master().getNextDailyTimeTableEventDataByUserId();
  EXPECT_EQ(next.at("START_DAY").asInt(), 0);
  EXPECT_EQ(next.at("START_HOUR").asInt(), 12);
}

class StoriesAndMissionsTest : public CalendarTest {};

TEST_F(StoriesAndMissionsTest, main_stories_walk_in_file_order) {
  prime("master_main_new_story.json", R"([{"STORY":1,"STAGE":1,"STORY_CSV":"s1"},{"STORY":1,"STAGE":2,"STORY_CSV":"s2"}])");
  EXPECT_EQ(master().getNextMainStory(1, 1).at("STAGE").asInt(), 2);
  // Stage 2 is the last row, so the walk stays on it instead of running off the end. A story
  // without rows gives an empty row.
  EXPECT_EQ(master().getNextMainStory(1, 2).at("STAGE").asInt(), 2);
  EXPECT_TRUE(master().getNextMainStory(3, 1).empty());
  // Only stage 2 gets a record. For stage 1 the fake answers STATUS -1, and that stage is left out
  // of the list.
  player->mainStory[{1, 2}] = {{"STATUS", "2"}};
  const FieldMapList list = master().getMainStoryList(1, 10);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].at("STATUS").asInt(), 2);
  // The STORY_CSV value of a stage names the table with its lines, so "s2" leads to
  // master_s2.json.
  prime("master_s2.json", R"([{"LINE":"hello"}])");
  EXPECT_EQ(master().getMainStoryDetail(1, 2).size(), 1u);
}

TEST_F(StoriesAndMissionsTest, chapter_titles_show_reached_chapters_and_the_next_locked_one) {
  prime("master_main_new_chapter.json", R"([{"STORY":1},{"STORY":2},{"STORY":3},{"STORY":4}])");
  const FieldMapList chapters = master().getChapterTitle(2);
  // With chapter 2 reached, chapters 1 and 2 are listed, then chapter 3 as the locked one with
  // IS_ENABLE 0; chapter 4 is held back.
  ASSERT_EQ(chapters.size(), 3u);
  EXPECT_EQ(chapters[2].at("IS_ENABLE").asInt(), 0);
  prime("master_event_story.json", R"([{"EVENT_ID":5},{"EVENT_ID":6},{"EVENT_ID":5}])");
  // The two rows of event 5 are not neighbours, so stages must be counted over the whole table.
  EXPECT_EQ(master().getEventStoryMain().at(0).at("STAGE_COUNT").asInt(), 2);
}

TEST_F(StoriesAndMissionsTest, day_open_rows_need_rank_and_a_started_window) {
  prime("master_personal_story_dayopen.json",
        "[{\"ID\":1,\"RANK\":1,\"START_YEAR\":2026,\"START_MONTH\":6,\"START_DAY\":1,\"FIN_YEAR\":0,\"FIN_MONTH\":0,\"FIN_DAY\":0},"
        "{\"ID\":2,\"RANK\":9,\"START_YEAR\":2026,\"START_MONTH\":6,\"START_DAY\":1,\"FIN_YEAR\":0,\"FIN_MONTH\":0,\"FIN_DAY\":0}]");
  // Row 1 is still open years later because a FIN date of zeros sets no end. Row 2 wants rank 9,
  // and the fake player has rank 1.
  at(2030, 1, 1, 0);
  EXPECT_EQ(master().getPersonalStoryDayOpen().size(), 1u);
  at(2026, 5, 31, 23, 59);
  EXPECT_TRUE(master().getPersonalStoryDayOpen().empty());
}

TEST_F(StoriesAndMissionsTest, login_tables_cycle_and_look_ahead) {
  std::string days = "[";
  for (int day = 1; day <= 7; ++day) days += "{\"DAY\":" + std::to_string(day) + "},";
  days.back() = ']';
  prime("master_continue_login.json", days);
  EXPECT_EQ(master().getContinueLoginBonus(10).at("DAY").asInt(), 3);
  // The seven days repeat, counted from 1: day 10 gives 3 and day 14 gives 7. A bare 14 % 7 would
  // be 0, which no row has.
  EXPECT_EQ(master().getContinueLoginBonus(14).at("DAY").asInt(), 7);
  prime("master_login.json", R"([{"DAY":1},{"DAY":3},{"DAY":7},{"DAY":10}])");
  EXPECT_EQ(master().getNextLoginBonus(5).at("DAY").asInt(), 7);
}

TEST_F(StoriesAndMissionsTest, the_panel_summary_counts_met_missions_of_the_open_panel) {
  // Without any table the summary still carries both fields, set to 0.
  EXPECT_EQ(master().getPanelMissionSummary(), (FieldMap{{"PANEL_MISSION_ID", 0}, {"NEW_CLEAR_COUNT", 0}}));
  prime("master_panel_mission.json", R"([{"ID":1},{"ID":2}])");
  prime("master_panel_detail_1.json", R"([{"ID":3},{"ID":2}])");
  player->info = {{"LOGIN_CONTINUE_COUNT_MAX", "3"}, {"COMMENT", "よろしくお願いします"}};
  FieldMap summary = master().getPanelMissionSummary();
  EXPECT_EQ(summary.at("PANEL_MISSION_ID").asInt(), 1);
  EXPECT_EQ(summary.at("NEW_CLEAR_COUNT").asInt(), 1);
  // The record under mission 0 belongs to the panel as a whole. With STATUS 1 the summary moves on
  // to panel 2, which has no detail table and so counts no met missions.
  player->panelHistory[{1, 0}] = {{"STATUS", "1"}};
  summary = master().getPanelMissionSummary();
  EXPECT_EQ(summary.at("PANEL_MISSION_ID").asInt(), 2);
  EXPECT_EQ(summary.at("NEW_CLEAR_COUNT").asInt(), 0);
}

TEST_F(StoriesAndMissionsTest, event_mission_periods_without_hours_open_at_midnight) {
  prime("master_event_mission_master.json",
        R"([{"ID":4,"START_YEAR":2026,"START_MONTH":6,"START_DAY":1,"END_YEAR":2026,"END_MONTH":6,"END_DAY":2}])");
  at(2026, 6, 1, 0);
  EXPECT_EQ(master().getOpenEventMissionData().at("ID").asInt(), 4);
  // The end is midnight at the start of END_DAY and is not included, so 2 June itself is already
  // closed.
  at(2026, 6, 2, 0);
  EXPECT_TRUE(master().getOpenEventMissionData().empty());
}

class TitleAndDormTest : public CalendarTest {};

TEST_F(TitleAndDormTest, title_looks_pass_over_unset_columns_and_stale_movies_are_deleted) {
  prime("master_splash.json", "[{\"ID\":1,\"IMG\":0,\"START_BTN\":\"\",\"BGM\":\"bgm_a\",\"MOVIE\":\"old.mp4\"," +
                                  instant("START", 2026, 1, 1, 0) + "," + instant("END", 2026, 6, 1, 0) +
                                  "},{\"ID\":2,\"IMG\":\"img_b\",\"START_BTN\":\"\",\"BGM\":\"\",\"MOVIE\":\"../../escape.mp4\"," +
                                  instant("START", 2020, 1, 1, 0) + "," + instant("END", 2020, 2, 1, 0) + "}]");
  // Row 1 ends at this very instant, so its movie is no longer offered.
  at(2026, 6, 1, 0);
  EXPECT_TRUE(master().getOpenTitleMovie().empty());
  at(2026, 5, 1, 0);
  // In May only row 1 is in its window. Its IMG of 0 counts as unset, and row 2 has an image but
  // ended in 2020, so no image is found. The music of row 1 is set and is still returned: each
  // look is chosen on its own.
  EXPECT_TRUE(master().getOpenTitleImg().empty());
  EXPECT_EQ(master().getOpenTitleBgm().at("ID").asInt(), 1);

  const std::string movies = writableDir() + "resource/image/chara/large/";
  writeFile(movies + "old.mp4", "movie");
  writeFile(writableDir() + "resource/escape.mp4", "keep");
  // In May the movie is still within its window and its file must stay; the same call at the end
  // instant removes it.
  master().deleteTitleMovie();
  EXPECT_TRUE(std::filesystem::exists(movies + "old.mp4"));
  at(2026, 6, 1, 0);
  master().deleteTitleMovie();
  EXPECT_FALSE(std::filesystem::exists(movies + "old.mp4"));
  EXPECT_TRUE(std::filesystem::exists(writableDir() + "resource/escape.mp4"));
}

TEST_F(TitleAndDormTest, patches_are_recorded_once) {
  prime("master_patch.json", R"([{"ID":1,"TYPE":0,"DETAIL":"x"},{"ID":2,"TYPE":0,"DETAIL":"y"}])");
  master().checkPatch();
  // The second call must find the history rows written by the first; otherwise each list would
  // hold two.
  master().checkPatch();
  EXPECT_EQ(player->patches[1].size(), 1u);
  EXPECT_EQ(player->patches[2].size(), 1u);
}

TEST_F(TitleAndDormTest, the_schedule_takes_the_last_slot_started_by_the_time_of_day) {
  prime("master_hakoniwa_sun.json", R"([{"HOUR":6,"MINUTE":30},{"HOUR":9,"MINUTE":50},{"HOUR":10,"MINUTE":10}])");
  struct Case {
    int hour, minute, slotHour, slotMinute;
  };
  // The latest slot not after the given time wins, compared as a whole time. 10:05 gives 9:50
  // although its minute 5 is below 50, and 10:10 already counts as started. The -1 pair marks a
  // time before the first slot, where an empty row is expected.
  for (const Case& c : {Case{6, 29, -1, -1}, Case{6, 30, 6, 30}, Case{10, 5, 9, 50}, Case{10, 9, 9, 50},
                        Case{10, 10, 10, 10}, Case{23, 0, 10, 10}}) {
    const FieldMap slot = master().getHakoniwaScheduleByTime(9, c.hour, c.minute);
    const std::string at = std::to_string(c.hour) + ":" + std::to_string(c.minute);
    if (c.slotHour < 0) {
      EXPECT_TRUE(slot.empty()) << at;
      // An empty row has no HOUR, and at() would throw below.
      continue;
    }
    ASSERT_FALSE(slot.empty()) << at;
    EXPECT_EQ(slot.at("HOUR").asInt() * 100 + slot.at("MINUTE").asInt(), c.slotHour * 100 + c.slotMinute) << at;
  }
  EXPECT_EQ(master().getAfBgSpeed(3), 1);
  prime("master_af_bg_speed.json", R"([{"LEVEL":1,"SPEED":4},{"LEVEL":2,"SPEED":6}])");
  // A level past the table takes the last row's speed, 6; without the table the speed was 1.
  EXPECT_EQ(master().getAfBgSpeed(9), 6);
}

TEST_F(TitleAndDormTest, model_settings_have_fixed_counts_and_one_special_idle) {
  const FieldMap special = master().getL2dSettings("girl37");
  EXPECT_EQ(special.at("motions").asList().front().asString(), "live2d/motions/idle_02.mtn");
  const FieldMap model = master().getL2dSettings("girl1");
  EXPECT_EQ(model.at("textures").asList().size(), 9u);
  EXPECT_EQ(model.at("motions").asList().size(), 15u);
  EXPECT_EQ(model.at("emotions").asList().size(), 39u);
  EXPECT_EQ(model.at("moc").asString(), "live2d/girl1.moc");
  prime("master_story_settings.json", R"([{"NAME":"a","MODEL_NAME":"m"},{"NAME":"default","MODEL_NAME":"d"}])");
  // An unknown name falls back to the row called "default". The second getter searches MODEL_NAME
  // instead, so "m" finds row "a".
  EXPECT_EQ(master().getCommentSettings("nobody").at("NAME").asString(), "default");
  EXPECT_EQ(master().getCommentSettings2("m").at("NAME").asString(), "a");
}

}  // namespace
