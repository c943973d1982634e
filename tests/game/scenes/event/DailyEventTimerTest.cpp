// The daily-event timer of the song select and the home's event board on a screen of their
// own, over daily events and time slots primed into the master tables, on a fixed clock.
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "scenes/event/EventBoard.h"
#include "scenes/event/NodeDailyEventTimer.h"
#include "support/ScreenFixture.h"

namespace {

// Opens the timer or the event board on a recording screen at a chosen local time and compares the
// texts, modes and stored reminder with that time. SetUp primes the time slots and the two events,
// and at() fixes the clock that all of them are measured against. The clock is normally set before
// a widget is opened; moving it afterwards shows how an open timer reacts. The reminder is kept in
// AppData, which is how one timer finds what an earlier one stored.
class DailyEventTimer : public ScreenFixture {
 protected:
  void SetUp() override {
    // The slots are local hours, so the zone is pinned; the expected countdowns then do not depend
    // on the machine's own zone.
    engine::Clock::setTimeZone("Asia/Tokyo");
    // The same two slots in every table of the rotation.
    std::string slots = "[{}";
    // Five tables with two slots each give ten rows. Whichever table the rotation picks for a day,
    // the slots are 8:00 to 9:00 and 13:00 to 14:00.
    for (int table = 1; table <= 5; ++table) {
      for (const char* hours : {R"("START_HOUR": 8, "END_HOUR": 9)", R"("START_HOUR": 13, "END_HOUR": 14)"}) {
        slots += ", {\"ID\": " + std::to_string(table) + ", \"SUB_ID\": 1, " + hours + ", \"START_MINUTE\": 0, \"END_MINUTE\": 0}";
      }
    }
    ASSERT_TRUE(DataMaster::getInstance()->primeTable("master_time_table.json", slots + "]"));
    // Event 2 follows the time tables, while event 3 has TIME_TABLE 0 and is open on all seven
    // weekdays, so it is in force at any hour the tests choose.
    ASSERT_TRUE(DataMaster::getInstance()->primeTable(
        "master_event_daily.json",
        R"([{}, {"ID": 2, "TITLE": "経験値アップタイム", "TYPE": 3, "USER_DIV": 1, "USER_REST": 0, "GROUP_ID": 2,
                 "PRIORITY": 1, "MUSIC_ID": 0, "MUSIC_TYPE": -1, "TIME_TABLE": 1},
            {"ID": 3, "TITLE": "親密度", "TYPE": 7, "USER_DIV": 1, "USER_REST": 0, "GROUP_ID": 3, "PRIORITY": 2,
             "MUSIC_ID": 0, "MUSIC_TYPE": -1, "TIME_TABLE": 0, "OPEN_MON": 1, "OPEN_TUE": 1, "OPEN_WED": 1,
             "OPEN_THU": 1, "OPEN_FRI": 1, "OPEN_SAT": 1, "OPEN_SUN": 1}])"));
  }
  // The clock and the zone are set for the whole process, so they are given back here or they
  // would carry over into later tests.
  void TearDown() override {
    engine::Clock::release();
    engine::Clock::setTimeZone("");
  }
  static void at(int day, int hour, int minute) {
    engine::Clock::fix(static_cast<double>(engine::Clock::fromLocalDate({2027, 5, day, hour, minute})));
  }
  // One frame is stepped after the timer joins the screen, so the tests read it after a first
  // update.
  NodeDailyEventTimer* openTimer() {
    RecordingScreen* screen = runRecordingScreen();
    NodeDailyEventTimer* timer = NodeDailyEventTimer::createWithParent(screen);
    screen->addChild(timer);
    backend.stepFrames(1);
    return timer;
  }
  // The cast is unchecked: the node passed in has to be a Label.
  static std::string textOf(engine::Node* label) { return static_cast<engine::Label*>(label)->getString(); }
};

}  // namespace

// From 7:10 to the start at 8:00 is 50 minutes, written without hours. From 23:00 the next start
// is 8:00 on the following day, 9 hours, and there the zero minutes are written out. At 8:30 the
// slot is in force and its end at 9:00 is 30 minutes away.
TEST_F(DailyEventTimer, counts_down_to_the_next_slot_or_the_end_of_the_one_in_force) {
  struct Case {
    int day, hour, minute;
    int mode;
    const char* title;
    const char* time;
  } cases[] = {
      {3, 7, 10, NodeDailyEventTimer::kUntilStart, "経験値アップタイム開始まで", "50分"},
      {3, 23, 0, NodeDailyEventTimer::kUntilStart, "経験値アップタイム開始まで", "9時間0分"},
      {3, 8, 30, NodeDailyEventTimer::kUntilEnd, "経験値アップタイム終了まで", "30分"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    at(c.day, c.hour, c.minute);
    NodeDailyEventTimer* timer = openTimer();
    ASSERT_EQ(timer->mode, c.mode);
    // Index 0 holds the frame and labels of the countdown to a start, index 1 those of the
    // countdown to an end; 1 - frame is the one that must be hidden.
    const size_t frame = c.mode == NodeDailyEventTimer::kUntilStart ? 0 : 1;
    EXPECT_TRUE(timer->frames[frame]->isVisible());
    EXPECT_FALSE(timer->frames[1 - frame]->isVisible());
    EXPECT_EQ(textOf(timer->titleLabels[frame]), c.title);
    EXPECT_EQ(textOf(timer->timeLabels[frame]), c.time);
  }
  // The slot in force ends: the next one's start is counted down at once.
  at(3, 9, 0);
  NodeDailyEventTimer* timer = openTimer();
  // The timer was opened at 9:00, when the slot was over, so the clock goes back a minute and the
  // data is read again to put it inside the slot.
  at(3, 8, 59);
  timer->setDailyEventData();
  ASSERT_EQ(timer->mode, NodeDailyEventTimer::kUntilEnd);
  at(3, 9, 0);
  // A single frame is enough for the change. At 9:00 sharp the slot no longer counts as in force,
  // and the next start at 13:00 is 4 hours away.
  backend.stepFrames(1);
  EXPECT_EQ(timer->mode, NodeDailyEventTimer::kUntilStart);
  EXPECT_EQ(textOf(timer->timeLabels[0]), "4時間0分");
}

TEST_F(DailyEventTimer, the_bell_cycles_the_reminder_modes_and_a_spent_reminder_is_cleared) {
  at(3, 7, 10);
  NodeDailyEventTimer* timer = openTimer();
  const int expected[] = {1, 2, 3, 0};
  for (int mode : expected) {
    timer->onNotify(nullptr);
    EXPECT_EQ(AppData::getInt("dailyEventNotificationType"), mode);
    // Mode 1 is the single reminder and stores the start time and the event's title; going on to
    // mode 2 puts the stored time back to 0.
    if (mode == 1) {
      EXPECT_EQ(AppData::getInt("dailyEventNotificationTime"), static_cast<int>(timer->startTime));
      EXPECT_EQ(AppData::getString("dailyEventNotificationTitle"), "経験値アップタイム");
    }
    if (mode == 2) {
      EXPECT_EQ(AppData::getInt("dailyEventNotificationTime"), 0);
    }
  }
  // A single reminder whose time has passed is spent on the next visit.
  timer->onNotify(nullptr);
  // The tap above came after the cycle had returned to 0, so it set mode 1 again for the 8:00
  // start. At 8:01 that time has passed, and opening a new timer is what clears it.
  at(3, 8, 1);
  openTimer();
  EXPECT_EQ(AppData::getInt("dailyEventNotificationType"), 0);
  EXPECT_EQ(AppData::getString("dailyEventNotificationTitle"), "");
}

TEST_F(DailyEventTimer, the_event_board_shows_the_daily_event_in_force_and_takes_turns) {
  at(3, 8, 30);
  RecordingScreen* screen = runRecordingScreen();
  EventBoard* board = EventBoard::createWithParent(screen);
  screen->addChild(board);
  backend.stepFrames(1);
  const auto lines = board->linesOf();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().caption, "強化プログラム終了まで") << "the power-up program stands in front";
  // From 8:30 to the slot's end at 9:00.
  EXPECT_EQ(lines.front().term, "30分");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.back().caption, "親密度ボーナス終了まで");
  // From 8:30 to 24:00, as this event has no slot to end it sooner.
  EXPECT_EQ(lines.back().term, "15時間30分") << "a weekday event ends at midnight";
  // Fatal, because the checks below index both layers.
  ASSERT_EQ(board->lineLayers.size(), 2u);
  EXPECT_EQ(board->lineLayers[0]->getOpacity(), 255);
  EXPECT_EQ(board->lineLayers[1]->getOpacity(), 0);
  // Three seconds and the fades at sixty frames a second: the second line shows.
  backend.stepFrames(220);
  EXPECT_EQ(board->lineLayers[0]->getOpacity(), 0);
  EXPECT_EQ(board->lineLayers[1]->getOpacity(), 255);
}
