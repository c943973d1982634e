// The daily login, login events and the login pass on a real database, with the clock moved
// across local midnights, month ends and backwards.
#include "UserFixture.h"

#include "core/AppData.h"
#include "core/HostActivity.h"
#include "engine/Clock.h"

namespace {

// Builds a master table as JSON. The row for day n grants n * coins, so an amount read back tells
// which row was used: bonusRows("login", 5, 100) gives 300 on day 3.
std::string bonusRows(const char* title, int days, int coins) {
  std::string rows = "[";
  for (int day = 1; day <= days; ++day) {
    rows += (day == 1 ? "" : ",") + std::string("{\"ID\":") + std::to_string(day) + ",\"DAY\":" + std::to_string(day) +
            ",\"TITLE\":\"" + title + "\",\"MESSAGE\":\"m\",\"ITEM_TYPE\":0,\"ITEM_ID\":1,\"ITEM_NUM\":" +
            std::to_string(coins * day) + "}";
  }
  return rows + "]";
}

// The two bonus tables differ in length and amount, five rows for the total day and seven for the
// run of consecutive days, so a test can tell the two grants apart.
class LoginTest : public UserFixture {
 protected:
  void SetUp() override {
    prime("master_login.json", bonusRows("login", 5, 100));
    prime("master_continue_login.json", bonusRows("continue", 7, 10));
    newDatabase();
    user().isTutorialEnd = true;
    // The record belongs to one shared instance, so commands from an earlier test would otherwise
    // be counted here.
    HostActivity::getInstance().reset();
  }

  static void at(int64_t t) { engine::Clock::fix(static_cast<double>(t)); }

  int presents(const char* event) { return static_cast<int>(sql(std::string("SELECT ID FROM userPresent WHERE EVENT = '") + event + "'").size()); }

  int info(const char* column) { return fieldOf(user().userInfo_get(), column).asInt(); }

  int hostCommands(const std::string& name, const std::string& text) {
    int count = 0;
    for (const HostCommand& command : HostActivity::getInstance().record()) {
      if (command.name == name && command.s1 == text) ++count;
    }
    return count;
  }
};

}  // namespace

TEST_F(LoginTest, a_login_day_begins_at_local_midnight_and_a_clock_set_back_is_the_same_day) {
  struct Step {
    const char* what;
    int64_t time;
    bool isNew;
    // The total number of login days, which goes on across gaps, while run is the unbroken streak
    // and starts again at 1 after a missed date.
    int day;
    int run;
  };
  // The order matters, because each step is judged against the login that an earlier one stored.
  const Step steps[] = {
      {"first day, late evening", tokyoTime(2027, 1, 30, 23, 59), true, 1, 1},
      {"a minute before midnight again", tokyoTime(2027, 1, 30, 23, 59) + 30, false, 1, 1},
      {"midnight of the next day", tokyoTime(2027, 1, 31, 0, 0), true, 2, 2},
      {"later that day", tokyoTime(2027, 1, 31, 4, 0), false, 2, 2},
      {"month end into February", tokyoTime(2027, 2, 1, 0, 1), true, 3, 3},
      {"clock set back a week", tokyoTime(2027, 1, 25, 12, 0), false, 3, 3},
      {"clock back on the stored day", tokyoTime(2027, 2, 1, 23, 0), false, 3, 3},
      {"February ends (not a leap year)", tokyoTime(2027, 2, 28, 10, 0), true, 4, 1},
      {"March 1", tokyoTime(2027, 3, 1, 10, 0), true, 5, 2},
      {"year end", tokyoTime(2027, 12, 31, 23, 0), true, 6, 1},
      {"new year", tokyoTime(2028, 1, 1, 0, 0), true, 7, 2},
  };
  int best = 0;
  for (const Step& step : steps) {
    at(step.time);
    const FieldMap answer = user().loginCheck();
    EXPECT_EQ(fieldOf(answer, "is_new").asBool(), step.isNew) << step.what;
    EXPECT_EQ(fieldOf(answer, "DAY").asInt(), step.day) << step.what;
    EXPECT_EQ(info("LOGIN_CONTINUE_COUNT"), step.run) << step.what;
    // The longest run so far, which stays at 3 when February 28 drops the current run to 1.
    best = std::max(best, step.run);
    EXPECT_EQ(info("LOGIN_CONTINUE_COUNT_MAX"), best) << step.what;
    // Tokyo keeps no summer time: its midnights lie 9 h before a whole UTC day.
    if (step.isNew) {
      // (time + 9 h) % 86400 is the number of seconds since Tokyo midnight, 60 for the login at
      // 00:01 on February 1. The stored time is therefore the day's midnight and not the moment of
      // the login.
      EXPECT_EQ(info("LAST_LOGIN_TIME"), step.time - (step.time + 9 * 3600) % 86400) << step.what;
    }
  }
  EXPECT_EQ(info("LAST_LOGIN_TIME"), tokyoTime(2028, 1, 1));
  // Seven of the steps are new days. Days 6 and 7 find no row in the five-day table, while each of
  // the seven runs finds one in the continuation table.
  EXPECT_EQ(presents("LOGIN"), 5) << "the day table has five rows and does not cycle";
  EXPECT_EQ(presents("CONTINUE"), 7);
  EXPECT_EQ(hostCommands("onAppsFlyer", "onLogin"), 7);
}

TEST_F(LoginTest, the_answer_names_the_bonuses_and_the_continuation_table_cycles) {
  // Writes the stored state straight into the table: yesterday was day 5 and run 7, so the next
  // login makes day 6 and run 8.
  exec("UPDATE userInfo SET LAST_LOGIN_TIME = '" + std::to_string(tokyoTime(2027, 5, 9)) +
       "', LAST_LOGIN_DAY = '5', LOGIN_CONTINUE_COUNT = '7', LOGIN_CONTINUE_COUNT_MAX = '9'");
  at(tokyoTime(2027, 5, 10, 8, 0));
  FieldMap answer = user().loginCheck();
  EXPECT_FALSE(fieldOf(answer, "is_login").asBool()) << "no day-6 row";
  EXPECT_EQ(answer.count("ITEM_TYPE"), 0u);
  EXPECT_TRUE(fieldOf(answer, "is_continue_login").asBool());
  // Runs wrap around the seven rows: (8 - 1) % 7 + 1 = 1, and run 14 further down gives 7 and not
  // 0.
  EXPECT_EQ(fieldOf(answer, "CONTINUE_DAY").asString(), "1") << "run 8 of seven rows";
  EXPECT_EQ(fieldOf(answer, "CONTINUE_ITEM_NUM").asString(), "10");
  EXPECT_EQ(info("LOGIN_CONTINUE_COUNT"), 8);
  EXPECT_EQ(info("LOGIN_CONTINUE_COUNT_MAX"), 9);

  // LAST_LOGIN_TIME is left as the login above stored it, so May 11 follows on as day 3 and run
  // 14, and row 3 pays 3 * 100.
  exec("UPDATE userInfo SET LAST_LOGIN_DAY = '2', LOGIN_CONTINUE_COUNT = '13'");
  at(tokyoTime(2027, 5, 11, 8, 0));
  answer = user().loginCheck();
  EXPECT_TRUE(fieldOf(answer, "is_login").asBool());
  EXPECT_EQ(fieldOf(answer, "ITEM_NUM").asString(), "300");
  EXPECT_EQ(fieldOf(answer, "CONTINUE_DAY").asString(), "7") << "run 14";
  EXPECT_EQ(info("LOGIN_CONTINUE_COUNT"), 14);
  const FieldMapList login = user().userPresent_get("LOGIN", "3");
  ASSERT_EQ(login.size(), 1u);
  // The present carries the moment of the login, 08:00, and not the midnight kept in
  // LAST_LOGIN_TIME.
  EXPECT_EQ(fieldOf(login[0], "SYSTEM_FIRST_TIME").asInt(), tokyoTime(2027, 5, 11, 8, 0));
  EXPECT_EQ(user().userCoin, 10000) << "bonuses wait in the present box";
}

TEST_F(LoginTest, the_tutorial_ends_with_the_first_day_counted_once) {
  user().isTutorialEnd = false;
  // In this phase loginCheck() also ends the tutorial: it sets the flag in memory and in AppData,
  // resets the phase and the selected music, and reports to the host.
  user().tutorialPhase = 9;
  user().selectedMusicId = 2001;
  at(UserFixture::kNow + 60);  // the new database's stored login time reads as today
  FieldMap answer = user().loginCheck();
  EXPECT_TRUE(fieldOf(answer, "is_new").asBool());
  EXPECT_EQ(fieldOf(answer, "DAY").asInt(), 1);
  EXPECT_TRUE(user().isTutorialEnd);
  EXPECT_TRUE(AppData::getBool("isTutorialEnd"));
  EXPECT_EQ(user().tutorialPhase, -1);
  EXPECT_EQ(user().selectedMusicId, 1);
  EXPECT_EQ(hostCommands("onAdbrixtrack", "tutorial"), 1);
  EXPECT_EQ(hostCommands("onAppsFlyer", "onTutorialEnd"), 1);

  answer = user().loginCheck();
  EXPECT_FALSE(fieldOf(answer, "is_new").asBool());
  EXPECT_EQ(presents("LOGIN"), 1);
}

TEST_F(LoginTest, a_tutorial_ending_on_a_day_already_counted_grants_nothing_twice) {
  user().isTutorialEnd = false;
  user().tutorialPhase = 4;
  at(tokyoTime(2027, 1, 2, 9, 0));
  ASSERT_TRUE(fieldOf(user().loginCheck(), "is_new").asBool()) << "days count by date during the tutorial";
  AppData::setBool("isTutorialTrackSend", true);
  user().tutorialPhase = 9;
  // The morning login has already counted day 1, so this call changes the tutorial state but adds
  // no day and no present.
  at(tokyoTime(2027, 1, 2, 18, 0));
  const FieldMap answer = user().loginCheck();
  EXPECT_FALSE(fieldOf(answer, "is_new").asBool());
  EXPECT_TRUE(user().isTutorialEnd);
  EXPECT_EQ(info("LAST_LOGIN_DAY"), 1);
  EXPECT_EQ(presents("LOGIN"), 1);
  EXPECT_EQ(presents("CONTINUE"), 1);
  EXPECT_EQ(hostCommands("onAdbrixtrack", "tutorial"), 0) << "reported once per installation";
}

// The two events have different kinds of window: event 3 runs between fixed dates, event 5 for a
// number of days from the player's SYSTEM_FIRST_TIME. Event 3 has rewards for days 1 and 3 with a
// gap at day 2, and event 5 has none.
class LoginEventTest : public LoginTest {
 protected:
  void SetUp() override {
    prime("master_login_event.json",
          R"([{"ID":3,"NAME":"three","LIMIT_DAY":0,"START_YEAR":2027,"START_MONTH":1,"START_DAY":10,"START_HOUR":12,)"
          R"("START_MINUTE":30,"END_YEAR":2027,"END_MONTH":2,"END_DAY":1,"END_HOUR":0,"END_MINUTE":0},)"
          R"({"ID":5,"NAME":"five","LIMIT_DAY":7}])");
    prime("master_login_event_detail_3.json",
          R"([{"DAY":1,"TITLE":"d1","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":5},)"
          R"({"DAY":3,"TITLE":"d3","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":15}])");
    prime("master_login_event_detail_5.json", "[]");
    LoginTest::SetUp();
  }
};

TEST_F(LoginEventTest, open_events_are_stamped_one_after_the_other_by_id) {
  exec("UPDATE userInfo SET SYSTEM_FIRST_TIME = '" + std::to_string(tokyoTime(2027, 1, 9)) + "'");
  at(tokyoTime(2027, 1, 12));
  // The argument is the last event id already handled: 0 starts with the lowest open event, 3
  // moves on to 5, and 5 finds nothing further and gives START_ID 0.
  FieldMap answer = user().loginEventCheck(0);
  EXPECT_EQ(fieldOf(answer, "START_ID").asInt(), 3);
  EXPECT_EQ(fieldOf(answer, "DAY").asInt(), 1);
  EXPECT_EQ(fieldOf(answer, "TITLE").asString(), "three");
  answer = user().loginEventCheck(3);
  EXPECT_EQ(fieldOf(answer, "START_ID").asInt(), 5);
  EXPECT_EQ(fieldOf(answer, "DAY").asInt(), 0) << "no reward rows";
  EXPECT_EQ(answer.count("EVENT_ID"), 0u);
  EXPECT_EQ(fieldOf(user().loginEventCheck(5), "START_ID").asInt(), 0);

  // The clock has not moved, yet event 3 advances by a day: loginEventCheck() counts calls, not
  // dates. Day 2 is stored although it has no reward, so the next call reaches day 3.
  answer = user().loginEventCheck(0);
  EXPECT_EQ(fieldOf(answer, "DAY").asInt(), 0) << "day 2 has no reward";
  EXPECT_EQ(fieldOf(user().userLoginEvent_get(3), "LAST_LOGIN_DAY").asInt(), 2);
  answer = user().loginEventCheck(0);
  EXPECT_EQ(fieldOf(answer, "DAY").asInt(), 3);
  EXPECT_EQ(user().userPresent_get("LOGIN_EVENT", "3").size(), 2u);
}

TEST_F(LoginEventTest, windows_open_from_their_start_minute_to_before_their_end_and_for_a_players_first_days) {
  const int64_t first = tokyoTime(2027, 1, 9, 15, 0);
  exec("UPDATE userInfo SET SYSTEM_FIRST_TIME = '" + std::to_string(first) + "'");
  struct Case {
    const char* what;
    int64_t now;
    int openId;
  };
  // Where both events are open the lower id wins, so event 5 shows up only before event 3 starts.
  // An openId of 0 means that no event is open.
  const Case cases[] = {
      {"before the dated start, in the player's days", tokyoTime(2027, 1, 10, 12, 29), 5},
      {"the dated start minute", tokyoTime(2027, 1, 10, 12, 30), 3},
      {"the last player second", first + 7 * 86400, 3},
      {"just before the dated end", tokyoTime(2027, 2, 1) - 1, 3},
      {"the dated end", tokyoTime(2027, 2, 1), 0},
  };
  for (const Case& c : cases) {
    at(c.now);
    EXPECT_EQ(fieldOf(user().getOpenLoginEvent(0), "ID").asInt(), c.openId) << c.what;
  }
  // Asking past event 3 reveals event 5. Its window includes its last second: open at exactly 7 *
  // 86400 seconds after the first time, closed one second later.
  at(first + 7 * 86400);
  EXPECT_EQ(fieldOf(user().getOpenLoginEvent(3), "ID").asInt(), 5);
  at(first + 7 * 86400 + 1);
  EXPECT_TRUE(user().getOpenLoginEvent(3).empty());
}

class LoginPassTest : public LoginTest {
 protected:
  void SetUp() override {
    prime("master_login_purchase_detail.json",
          R"([{"ID":4,"PRODUCT_ID":"pass30","DAY":30,"ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":10,"TITLE":"p","MESSAGE":"m"}])");
    prime("master_login_purchase_continue_bonus.json",
          R"([{"ID":1,"TOTAL_DAY":7,"ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":20,"TITLE":"b7","MESSAGE":"m"},)"
          R"({"ID":2,"TOTAL_DAY":14,"ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":40,"TITLE":"b14","MESSAGE":"m"}])");
    LoginTest::SetUp();
  }
  // Day n of a pass bought on 2027-03-01 at 15:00 (day 1), at 09:00.
  static int64_t day(int n) { return tokyoTime(2027, 3, 1, 9, 0) + (n - 1) * 86400; }
  int daily() { return presents("LOGIN_PURCHASE"); }
  // Looks by title, because bonus presents are not among the LOGIN_PURCHASE rows that daily()
  // counts.
  int bonuses(const char* title) {
    return static_cast<int>(sql(std::string("SELECT ID FROM userPresent WHERE TITLE = '") + title + "'").size());
  }
};

TEST_F(LoginPassTest, a_thirty_day_pass_delivers_once_a_day_from_the_purchase_day_to_its_last) {
  at(tokyoTime(2027, 3, 1, 15, 0));
  user().doLoginPurchase("pass30");
  EXPECT_EQ(daily(), 1);
  // The term ends at the midnight after day 30: March 1 plus 30 days is March 31, 00:00.
  EXPECT_EQ(fieldOf(user().userLogData_get(3), "VALUE_4").asInt(), tokyoTime(2027, 3, 31));
  user().loginPurchaseCheck();
  EXPECT_EQ(daily(), 1) << "the purchase day's own login delivers nothing more";
  for (int n = 2; n <= 31; ++n) {
    at(day(n));
    user().loginPurchaseCheck();
    user().loginPurchaseCheck();
  }
  EXPECT_EQ(daily(), 30) << "days 1 to 30; nothing on day 31";
  // From day 7 on, a bonus comes with each day's delivery, taken from the highest row reached: b7
  // on days 7 to 13, which is 7 times, and b14 on days 14 to 30, which is 17 times.
  EXPECT_EQ(bonuses("b7"), 7);
  EXPECT_EQ(bonuses("b14"), 30 - 13);
}

TEST_F(LoginPassTest, status_and_notices_follow_the_end_of_the_term) {
  at(tokyoTime(2027, 3, 1, 15, 0));
  user().doLoginPurchase("unknown");
  EXPECT_TRUE(user().userLogData_get(3).empty()) << "a product master data does not list changes nothing";
  EXPECT_EQ(user().getLoginPurchaseStatus(), 1);
  EXPECT_EQ(user().getLoginPurchaseContinueDay(), 0);
  user().doLoginPurchase("pass30");
  const int64_t end = tokyoTime(2027, 3, 31);
  struct Case {
    int64_t now;
    int status;
    int notice;
  };
  // Status 0 is a running pass, 2 covers its last four days (345600 s) and the grace day after the
  // end, and 1 means no pass. Notice 1 comes at four days left and notice 2 at two. Each is given
  // once, so asking again a minute later yields 0 and the order of the cases matters.
  const Case cases[] = {
      {end - 345601, 0, 0}, {end - 345600 + 60, 2, 1}, {end - 345600 + 120, 2, 0}, {end - 172800 + 60, 2, 2},
      {end - 60, 2, 0},     {end, 2, 0},               {end + 86399, 2, 0},        {end + 86400, 1, 0},
  };
  for (const Case& c : cases) {
    at(c.now);
    EXPECT_EQ(user().getLoginPurchaseStatus(), c.status) << c.now - end;
    EXPECT_EQ(user().getLoginPurchaseNotificationStatus(), c.notice) << c.now - end;
  }
  at(end + 86399);
  EXPECT_EQ(user().getLoginPurchaseContinueDay(), 31);
}

TEST_F(LoginPassTest, an_extension_rolls_over_and_a_pass_bought_on_the_grace_day_keeps_the_count) {
  at(tokyoTime(2027, 3, 1, 15, 0));
  user().doLoginPurchase("pass30");
  at(day(21));
  // Bought before the first term is over, the second one waits behind it. The check on day 31
  // starts it, which moves the end from March 31 to April 30 and delivers that day's present.
  user().doLoginPurchase("pass30");
  EXPECT_EQ(daily(), 1) << "an extension delivers nothing at purchase";
  EXPECT_EQ(user().getLoginPurchaseNotificationStatus(), 0) << "no notice once extended";
  at(day(31));
  user().loginPurchaseCheck();
  EXPECT_EQ(daily(), 2);
  EXPECT_EQ(fieldOf(user().userLogData_get(3), "VALUE_4").asInt(), tokyoTime(2027, 4, 30));
  EXPECT_EQ(fieldOf(user().userLogData_get(3), "VALUE_9").asInt(), 0);
  EXPECT_EQ(user().getLoginPurchaseContinueDay(), 31);

  at(tokyoTime(2027, 4, 30, 12, 0));
  user().doLoginPurchase("pass30");
  // The term ended at 00:00 on April 30, so noon is still within the grace day: 31 days of March
  // and 30 of April make day 61.
  EXPECT_EQ(user().getLoginPurchaseContinueDay(), 61) << "bought on the grace day";
  at(tokyoTime(2027, 6, 1, 12, 0));
  // The term bought on April 30 ended on May 30, so its grace day has passed and the count starts
  // again.
  user().doLoginPurchase("pass30");
  EXPECT_EQ(user().getLoginPurchaseContinueDay(), 1) << "bought two days after the end";
}
