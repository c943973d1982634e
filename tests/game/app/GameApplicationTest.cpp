/*
 * Drives GameApplication through launch, background and foreground, and judges it by its effects:
 * the commands that HostActivity records, the Director's state and the user data. Launch sets a
 * frame size before each launch. Notifications prepares a user with a fixed time zone, lets the
 * application work out its local notifications and decodes them from the record with scheduled().
 * The record grows from pass to pass, so a test that compares two passes resets HostActivity
 * between them. Clock, random numbers, Director and user data are shared by the whole process, so
 * fixtures and tests put back what they change.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "app/GameApplication.h"
#include "audio/Library.h"
#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/LocalNotifications.h"
#include "engine/Random.h"
#include "model/DrawParam_OpenGLES2.h"
#include "model/Live2D.h"
#include "scenes/entry/SplashScene.h"
#include "support/ScreenFixture.h"

namespace {

// One decoded "onLocalNotification" command. The defaulted equality compares id, delay and text
// together, so a test can check a whole entry at once.
struct Notification {
  int id;
  int delay;
  std::string text;
  bool operator==(const Notification&) const = default;
};

// Filters the host record and keeps its order, so callers can check sequence as well as content.
// Entries of earlier passes stay in the result until HostActivity is reset.
std::vector<Notification> scheduled() {
  std::vector<Notification> out;
  for (const HostCommand& command : HostActivity::getInstance().record()) {
    if (command.name == "onLocalNotification") {
      // The command carries the delay in seconds in i1 and the id in i2, the reverse of the field
      // order here.
      out.push_back({command.i2, command.i1, command.s1});
    }
  }
  return out;
}

bool hasId(const std::vector<Notification>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const Notification& n) { return n.id == id; });
}

}  // namespace

class Launch : public ScreenFixture {
 protected:
  // The frame size has to be set before onLaunch, because the design size and the wide-screen flag
  // are chosen from it during the launch.
  void launchWithFrame(engine::Size frame) {
    engine::Director::getInstance()->setFrameSize(frame);
    app.onLaunch();
  }
  // As a member of the derived fixture, the application is destroyed before anything that
  // ScreenFixture owns.
  GameApplication app;
};

// The wide design keeps the ratio of its frame: 2436 * 640 / 1125 is about 1385.8, hence 1386. One
// pixel less in height, or the same frame turned upright, already falls back to 1136x640.
TEST_F(Launch, only_the_exact_wide_frame_selects_the_wide_design) {
  struct Case {
    engine::Size frame;
    engine::Size design;
    int wide;
  };
  const Case cases[] = {{{2436, 1125}, {1386, 640}, 1},
                        {{2436, 1124}, {1136, 640}, 0},
                        {{1125, 2436}, {1136, 640}, 0},
                        {{1920, 1080}, {1136, 640}, 0}};
  for (const Case& c : cases) {
    launchWithFrame(c.frame);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), c.design) << c.frame.width << "x" << c.frame.height;
    EXPECT_EQ(DataUser::getInstance()->isWideScreen, c.wide);
    // The same application object is launched again for the next frame, so the Director has to be
    // put back first.
    engine::Director::getInstance()->reset();
  }
}

TEST_F(Launch, starts_the_middleware_runs_the_splash_and_shows_the_banner) {
  launchWithFrame({1136, 640});
  backend.stepFrames(1);
  EXPECT_TRUE(audio::Library::getInstance().isInitialized());
  EXPECT_TRUE(live2d::Live2D::isInitialized());
  // The cast yields null for a missing screen as well as for one of another type, so this single
  // check covers both.
  EXPECT_NE(dynamic_cast<SplashScene*>(Base::getRunningBase()), nullptr);
  EXPECT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
  // Held in one local object so that the begin and end iterators belong to the same container and
  // the found iterator stays valid below.
  const auto record = HostActivity::getInstance().record();
  const auto banner = std::find_if(record.begin(), record.end(), [](auto& c) { return c.name == "setBannerVisible"; });
  ASSERT_NE(banner, record.end());
  EXPECT_EQ(banner->i1, 1);
}

TEST_F(Launch, the_first_screens_tables_of_the_pack_are_read_at_launch_and_the_rest_when_asked) {
  if (!useSamplePack()) GTEST_SKIP() << "sample pack not built";
  launchWithFrame({1136, 640});
  // With the pack gone from under it, only what the launch read is still there.
  std::filesystem::remove(writable.path() + "resource");
  // The search path is narrowed to the directory whose "resource" entry was just removed, so a
  // table that still answers can only come from memory. The removal takes a single file, link or
  // empty directory; a filled directory would make it throw.
  engine::FileUtils::getInstance().setSearchPaths({writable.path()});
  DataMaster* master = DataMaster::getInstance();
  for (const char* table : {"master_splash.json", "master_chara.json", "master_user_rank.json", "master_top_banner.json"}) {
    EXPECT_FALSE(master->getJson_v2(table).empty()) << table;
  }
  // The counterpart of the loop: a table not read at launch is looked up only now and comes back
  // empty.
  EXPECT_TRUE(master->getJson_v2("master_level.json").empty());
  // The cache belongs to the singleton and would carry the pack's tables into later tests.
  master->clearCache();
}

// The same extension is listed twice, once as the last word and once followed by a blank. Only the
// second form switches the mode on, so a name that ends the list is not recognised.
TEST_F(Launch, framebuffer_fetch_needs_the_extension_with_its_trailing_blank) {
  engine::Director* director = engine::Director::getInstance();
  // The mode is static, so it is cleared first; otherwise the first expectation would depend on
  // what ran before.
  live2d::DrawParam_OpenGLES2::setExtShaderMode(false, false);
  director->setGraphicsExtensions("GL_OES_foo GL_NV_shader_framebuffer_fetch");
  launchWithFrame({1136, 640});
  EXPECT_FALSE(live2d::DrawParam_OpenGLES2::isExtShaderMode());
  director->reset();
  // The list must be in place before the launch, which is where the mode is decided.
  director->setGraphicsExtensions("GL_NV_shader_framebuffer_fetch GL_OES_foo");
  launchWithFrame({1136, 640});
  EXPECT_TRUE(live2d::DrawParam_OpenGLES2::isExtShaderMode());
  director->setGraphicsExtensions("");
}

TEST_F(Launch, a_recreated_renderer_reloads_shaders_and_keeps_the_scene) {
  launchWithFrame({1136, 640});
  backend.stepFrames(1);
  Base* running = Base::getRunningBase();
  // The counter is static and may already be above zero, so the test compares against its value
  // before the event instead of an absolute number.
  const int before = live2d::DrawParam_OpenGLES2::shaderReloadCount();
  engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent("event_renderer_recreated");
  EXPECT_EQ(live2d::DrawParam_OpenGLES2::shaderReloadCount(), before + 1);
  EXPECT_EQ(Base::getRunningBase(), running);
}

TEST_F(Launch, a_second_launch_replaces_the_audio_context_and_the_end_releases_it) {
  {
    // A local object, not the fixture's own, so that the end of this block runs its destructor.
    // The two checks after the block then see the state it leaves: both the audio library and
    // Live2D shut down.
    GameApplication twice;
    twice.onLaunch();
    engine::Director::getInstance()->reset();
    twice.onLaunch();
    EXPECT_TRUE(audio::Library::getInstance().isInitialized());
  }
  EXPECT_FALSE(audio::Library::getInstance().isInitialized());
  EXPECT_FALSE(live2d::Live2D::isInitialized());
}

// Starts from a user who may receive notifications: tutorial finished, notifications enabled and
// stamina full at 12 of 12. Each test then changes just the condition it examines.
class Notifications : public ScreenFixture {
 protected:
  Notifications() {
    // Slots and support days are given in local hours, so the expected delays hold only in a fixed
    // zone.
    engine::Clock::setTimeZone("Asia/Tokyo");
    DataUser* user = DataUser::getInstance();
    user->prepareDatabase(true);
    user->isTutorialEnd = true;
    user->isLocalNotificationDisable = false;
    user->userStamina = user->userStaminaMax = 12;
    runRecordingScreen();
  }
  ~Notifications() override {
    // Fixed time, zone and scripted random values are process-wide and would otherwise leak into
    // the next test.
    engine::Clock::release();
    engine::Clock::setTimeZone("");
    engine::Random::reset();
  }

  // Reads the whole user record, changes two fields and writes it back, so the others keep their
  // values. The first start is stored as an int, so it has to fit 32 bits, as 1767225600 does.
  void setLogin(int days, int64_t firstStart) {
    FieldMap info = DataUser::getInstance()->userInfo_get();
    info["LAST_LOGIN_DAY"] = days;
    info["SYSTEM_FIRST_TIME"] = static_cast<int>(firstStart);
    DataUser::getInstance()->userInfo_update(info);
  }

  // Writes one scout row through its own SQLite connection, closed again before the application
  // reads the table. The function returns void because the ASSERT macros leave it with a plain
  // return.
  void addScout(int mid, int status, int useJewel, int64_t openTime) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((writable.path() + "vivluneDb").c_str(), &db), SQLITE_OK);
    // No schema step makes this table; a database that has one still gets its scouts announced.
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS userScoutHistory (ID integer primary key autoincrement, MID TEXT, "
                 "STATUS TEXT, OPEN_TIME TEXT, IS_USE_JEWEL TEXT, RESULT TEXT, SYSTEM_FIRST_TIME TEXT, "
                 "SYSTEM_ACCESS_TIME TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO userScoutHistory (MID, STATUS, OPEN_TIME, IS_USE_JEWEL) VALUES (?, ?, ?, ?)",
                                 -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    for (int i = 0; i < 4; ++i) {
      // The order follows the column list of the INSERT, not the parameter list: the opening time
      // comes before the jewel flag.
      const int values[] = {mid, status, static_cast<int>(openTime), useJewel};
      // SQLite counts parameters from 1. SQLITE_TRANSIENT makes it copy the text, which is needed
      // because the temporary string is gone after this statement.
      sqlite3_bind_text(statement, i + 1, std::to_string(values[i]).c_str(), -1, SQLITE_TRANSIENT);
    }
    // EXPECT instead of ASSERT, so a failed insert still reaches the finalize and close below.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  // A time-slot daily event for every user; each of the five time tables holds a slot of
  // sub-id 1 and one of sub-id 2, both at 12:00.
  void primeDailySlots() {
    DataMaster* master = DataMaster::getInstance();
    // The table opens with an empty object, as the other primed tables do, so real rows start at
    // index 1.
    master->primeTable("master_event_daily.json",
                       R"([{}, {"ID": 1, "TYPE": 3, "TIME_TABLE": 1, "TITLE": "ボーナスタイム", "USER_DIV": 1, "USER_REST": 0}])");
    std::string tables = "[{}";
    // Builds ten rows, (1,1), (1,2), (2,1) up to (5,2). As the five tables are alike, the result
    // does not depend on which of them is used.
    for (int id = 1; id <= 5; ++id) {
      for (int sub = 1; sub <= 2; ++sub) {
        tables += ", {\"ID\": " + std::to_string(id) + ", \"SUB_ID\": " + std::to_string(sub) +
                  ", \"START_HOUR\": 12, \"START_MINUTE\": 0}";
      }
    }
    master->primeTable("master_time_table.json", tables + "]");
  }

  std::vector<int> dailyIds() {
    std::vector<int> ids;
    for (const Notification& n : scheduled()) {
      // Ids 300 to 399 belong to daily events; the single reminder uses 300 itself and the time
      // slots begin above it in these tests.
      if (n.id >= 300 && n.id < 400) ids.push_back(n.id);
    }
    return ids;
  }

  GameApplication app;
};

TEST_F(Notifications, an_unfinished_tutorial_cancels_and_schedules_nothing) {
  DataUser::getInstance()->isTutorialEnd = false;
  app.onEnterBackground();
  EXPECT_TRUE(scheduled().empty());
  // The withdrawal comes even without a finished tutorial, and being the last command it shows
  // that nothing was scheduled after it.
  EXPECT_EQ(HostActivity::getInstance().record().back().name, "cancelLocalNotification");
}

TEST_F(Notifications, stamina_full_is_scheduled_only_while_stamina_is_short) {
  engine::Clock::fix(1767225600);  // 2026-01-01 09:00 JST
  setLogin(20, 1767225600 - 86400 * 30);
  DataUser::getInstance()->userStamina = 10;
  app.checkLocalNotifications();
  EXPECT_TRUE(hasId(scheduled(), 100));
  for (const Notification& n : scheduled()) {
    if (n.id == 100) {
      // Two points are missing, 12 - 10, and the delay is 720 seconds, which is 360 for each
      // point.
      EXPECT_EQ(n.delay, 720);
    }
  }
  // Without this reset the id 100 of the first pass would still be in the record and the check
  // below would fail.
  HostActivity::getInstance().reset();
  DataUser::getInstance()->userStamina = 12;
  app.checkLocalNotifications();
  EXPECT_FALSE(hasId(scheduled(), 100));
  // Shows that the second pass did run and left out only the stamina entry.
  EXPECT_TRUE(hasId(scheduled(), 200));
}

TEST_F(Notifications, the_come_back_line_follows_the_low_three_bits) {
  engine::Clock::fix(1767225600);
  setLogin(20, 0);
  // The low three bits of 8 are 0 and those of 1 are 1, so the two passes pick different lines.
  engine::Random::script({8, 9});
  app.checkLocalNotifications();
  const auto eighth = scheduled();
  HostActivity::getInstance().reset();
  engine::Random::script({1});
  app.checkLocalNotifications();
  const auto first = scheduled();
  // Both entries must exist before text() dereferences the result of its search.
  ASSERT_TRUE(hasId(eighth, 200) && hasId(first, 200));
  const auto text = [](const std::vector<Notification>& list) {
    return std::find_if(list.begin(), list.end(), [](const Notification& n) { return n.id == 200; })->text;
  };
  EXPECT_NE(text(eighth), text(first));
  // 259200 seconds are three days of 86400.
  EXPECT_EQ(std::find_if(eighth.begin(), eighth.end(), [](auto& n) { return n.id == 200; })->delay, 259200);
}

TEST_F(Notifications, a_passed_single_reminder_is_cleared_and_a_coming_one_scheduled) {
  engine::Clock::fix(1767225600);
  setLogin(20, 0);
  AppData::setInt("dailyEventNotificationType", 1);
  AppData::setString("dailyEventNotificationTitle", "ボーナスタイム");
  AppData::setBool("isDailyEventNotification", true);
  // Five seconds in the past: nothing is scheduled, and the stored flag, time and title are all
  // cleared.
  AppData::setInt("dailyEventNotificationTime", 1767225600 - 5);
  app.checkLocalNotifications();
  EXPECT_FALSE(hasId(scheduled(), 300));
  EXPECT_FALSE(AppData::getBool("isDailyEventNotification"));
  EXPECT_EQ(AppData::getInt("dailyEventNotificationTime"), 0);
  EXPECT_EQ(AppData::getString("dailyEventNotificationTitle"), "");

  // The first pass emptied the title, so it is set again. The flag stays false, and the reminder
  // is scheduled all the same.
  AppData::setString("dailyEventNotificationTitle", "ボーナスタイム");
  AppData::setInt("dailyEventNotificationTime", 1767225600 + 600);
  app.checkLocalNotifications();
  const auto list = scheduled();
  ASSERT_TRUE(hasId(list, 300));
  const auto reminder = *std::find_if(list.begin(), list.end(), [](auto& n) { return n.id == 300; });
  EXPECT_EQ(reminder.delay, 600);
  EXPECT_EQ(reminder.text, "ボーナスタイムが開始しました！");
}

TEST_F(Notifications, start_support_days_count_from_the_first_start) {
  const int64_t firstStart = 1767225600;  // 09:00 JST on the first day
  engine::Clock::fix(firstStart + 3600);
  setLogin(1, firstStart);
  app.checkLocalNotifications();
  // The first start is at 09:00, so eleven hours later is 20:00 of the same day.
  const int64_t eightPm = firstStart + 11 * 3600;
  // Entries 401 to 403 fall at 20:00, one, three and five days on; 404 falls at 18:00 after seven
  // days. With the clock at 10:00, the first delay is 10 + 24 hours, or 122400 seconds.
  const std::pair<int, int64_t> expected[] = {{401, eightPm + 86400},
                                              {402, eightPm + 3 * 86400},
                                              {403, eightPm + 5 * 86400},
                                              {404, eightPm - 2 * 3600 + 7 * 86400}};
  const auto list = scheduled();
  for (const auto& [id, at] : expected) {
    // The init capture copies the id, since some compilers refuse to capture a structured binding
    // directly.
    const auto found = std::find_if(list.begin(), list.end(), [id = id](auto& n) { return n.id == id; });
    ASSERT_NE(found, list.end()) << id;
    EXPECT_EQ(found->delay, at - (firstStart + 3600)) << id;
  }
  HostActivity::getInstance().reset();
  // Only the login day changes while the clock still stands on the first day, so it is the login
  // day that ends the series.
  setLogin(8, firstStart);
  app.checkLocalNotifications();
  for (int id : {401, 402, 403, 404}) EXPECT_FALSE(hasId(scheduled(), id));
}

TEST_F(Notifications, only_unpaid_waiting_scouts_are_announced) {
  const int64_t now = 1767225600;
  engine::Clock::fix(now);
  setLogin(20, 0);
  DataMaster::getInstance()->primeTable("master_scout_main.json", R"([{}, {"ID": 4, "NAME": "はじめてスカウト"}])");
  // The three rows differ in one value each from the first: the second costs jewels and the third
  // has another status. Only the first may be announced.
  addScout(4, 1, 0, now + 100);
  addScout(4, 1, 1, now + 100);
  addScout(4, 2, 0, now + 100);
  app.checkLocalNotifications();
  std::vector<Notification> scouts;
  for (const Notification& n : scheduled()) {
    if (n.id >= 10000) scouts.push_back(n);
  }
  ASSERT_EQ(scouts.size(), 1u);
  // The delay is the opening time less the clock, 100 seconds. The id is not built from the
  // scout's ID, which is 4.
  EXPECT_EQ(scouts[0], (Notification{10001, 100, "はじめてスカウトが引けるよ！"}));
}

TEST_F(Notifications, time_slots_of_five_days_skip_passed_ones_and_sub_id_one_in_mode_three) {
  engine::Clock::fix(1767240000);  // 2026-01-01 13:00 JST
  setLogin(20, 0);
  primeDailySlots();
  AppData::setInt("dailyEventNotificationType", 2);
  app.checkLocalNotifications();
  // The tens digit is the day ahead and the last digit is 0 for sub-id 1 and 1 for sub-id 2.
  // Today's slots at 12:00 have passed by 13:00, so 300 and 301 are absent and four of the five
  // days remain.
  EXPECT_EQ(dailyIds(), (std::vector<int>{310, 311, 320, 321, 330, 331, 340, 341}));
  HostActivity::getInstance().reset();
  AppData::setInt("dailyEventNotificationType", 3);
  app.checkLocalNotifications();
  EXPECT_EQ(dailyIds(), (std::vector<int>{311, 321, 331, 341}));
  const auto list = scheduled();
  const auto first = *std::find_if(list.begin(), list.end(), [](auto& n) { return n.id == 311; });
  // From 13:00 today to 12:00 tomorrow is 23 hours.
  EXPECT_EQ(first.delay, 23 * 3600);
  EXPECT_EQ(first.text, "ボーナスタイムが開始しました！");
}

TEST_F(Notifications, returning_to_the_front_withdraws_everything) {
  app.onEnterForeground();
  const auto record = HostActivity::getInstance().record();
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back().name, "cancelLocalNotification");
  EXPECT_TRUE(DataUser::getInstance()->isResumed);
  EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(Notifications, the_desktop_gets_the_set_of_the_background_and_loses_it_in_front) {
  engine::Clock::fix(1767225600);  // 2026-01-01 09:00 JST
  setLogin(20, 1767225600 - 86400 * 30);
  DataUser::getInstance()->userStamina = 10;
  engine::LocalNotifications desktop([](const std::string&, const std::string&) { return true; });
  // HostActivity keeps a pointer to this local object, so it has to be detached before the test
  // ends. The checks in between are EXPECTs, which do not return early and so cannot skip that
  // last step.
  HostActivity::getInstance().setLocalNotifications(&desktop);
  app.onEnterBackground();
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating()) << "the frame loop stops";
  // The desktop set must match the recorded commands one for one.
  EXPECT_EQ(desktop.pending(), scheduled().size());
  EXPECT_GE(desktop.pending(), 2u) << "stamina full and come back";
  app.onEnterForeground();
  EXPECT_EQ(desktop.pending(), 0u);
  HostActivity::getInstance().setLocalNotifications(nullptr);
}
