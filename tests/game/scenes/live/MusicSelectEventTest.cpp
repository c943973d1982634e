// Which running event the music select makes current when several run at once: the event
// whose top the player opened last, when its kind fits the songs shown, else the first.
#include <gtest/gtest.h>

#include "MusicSelectFixture.h"
#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"

namespace {

// List rows 1..5: score, exchange, team score, level-up and PvP events, all running.
constexpr const char* kRunningEvents = R"([{},
  {"ID": 1, "TYPE": 1, "EVENT_ID": 1, "START_YEAR": 2000, "START_MONTH": 1, "START_DAY": 1, "END_YEAR": 2099, "END_MONTH": 1, "END_DAY": 1},
  {"ID": 2, "TYPE": 2, "EVENT_ID": 1, "START_YEAR": 2000, "START_MONTH": 1, "START_DAY": 1, "END_YEAR": 2099, "END_MONTH": 1, "END_DAY": 1},
  {"ID": 3, "TYPE": 3, "EVENT_ID": 1, "START_YEAR": 2000, "START_MONTH": 1, "START_DAY": 1, "END_YEAR": 2099, "END_MONTH": 1, "END_DAY": 1},
  {"ID": 4, "TYPE": 4, "EVENT_ID": 1, "START_YEAR": 2000, "START_MONTH": 1, "START_DAY": 1, "END_YEAR": 2099, "END_MONTH": 1, "END_DAY": 1},
  {"ID": 5, "TYPE": 5, "EVENT_ID": 1, "START_YEAR": 2000, "START_MONTH": 1, "START_DAY": 1, "END_YEAR": 2099, "END_MONTH": 1, "END_DAY": 1}])";

class MusicSelectEvent : public MusicSelectFixture {
 protected:
  void SetUp() override {
    MusicSelectFixture::SetUp();
    DataMaster* master = DataMaster::getInstance();
    master->primeTable("master_title.json", R"([{}, {"ID": 1, "LEVEL": 1, "TITLE": "first", "MUSIC": "song_1", "STAMINA": 10}])");
    master->primeTable("master_main_new_story.json", "[{}]");
    master->primeTable("master_events.json", kRunningEvents);
    // A team is chosen and the level-up rules were seen: no event top interrupts the select.
    DataUser* user = DataUser::getInstance();
    user->isFirstMusicSelect = false;
    FieldMap team = user->userTeamScoreEventHistory_get(1);
    team["TEAM_ID"] = 1;
    user->userTeamScoreEventHistory_update(team);
    AppData::setBool("isShowLevelUpEventTop4_1", true);
  }
};

TEST_F(MusicSelectEvent, the_event_top_opened_last_stays_current_when_its_kind_fits) {
  struct Case {
    const char* name;
    int opened;
    int liveType;
    int expectedListId;
  } cases[] = {
      {"no event top opened: the first running event", 0, 0, 1},
      {"the exchange event's top, normal songs", 2, 0, 2},
      {"the level-up event's top, normal songs", 4, 0, 4},
      {"the team-score top's event songs", 3, 2, 3},
      {"event songs do not belong to an exchange event", 2, 2, 1},
      {"a PvP event is never the songs' event", 5, 0, 1},
      {"an opened event no longer running", 9, 0, 1},
  };
  DataUser* user = DataUser::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user->openedEventListId = c.opened;
    user->liveType = c.liveType;
    ASSERT_NE(open(2), nullptr);
    EXPECT_EQ(user->eventListId, c.expectedListId);
    EXPECT_EQ(user->liveType, c.liveType);
    EXPECT_EQ(user->openedEventListId, c.opened) << "the select leaves the opened event as it was";
  }
}

}  // namespace
