// The home screen's count of daily missions ready to be received.
#include "UserFixture.h"
#include "engine/Ref.h"
#include "scenes/social/NodeGameMissionTop.h"

namespace {

class MissionCountTest : public UserFixture {
 protected:
  void SetUp() override {
    newDatabase();
    prime("master_music.json", R"([{"ID": 1, "TYPE": 2}])");
    prime("master_daily_mission.json", R"([
      {"ID": 1, "TASK_ID_MAIN": 1, "TASK_ID_SUB": 0, "TASK_NUM": 3, "OPEN_ID": 0, "CLEAR_INVISIBLE": 0},
      {"ID": 2, "TASK_ID_MAIN": 1, "TASK_ID_SUB": 2, "TASK_NUM": 1, "OPEN_ID": 0, "CLEAR_INVISIBLE": 0},
      {"ID": 3, "TASK_ID_MAIN": 5, "TASK_ID_SUB": 13, "TASK_NUM": 500000, "OPEN_ID": 0, "CLEAR_INVISIBLE": 0},
      {"ID": 4, "TASK_ID_MAIN": 1, "TASK_ID_SUB": 0, "TASK_NUM": 1, "OPEN_ID": 1, "CLEAR_INVISIBLE": 0},
      {"ID": 5, "TASK_ID_MAIN": 2, "TASK_ID_SUB": 1, "TASK_NUM": 2, "OPEN_ID": 0, "CLEAR_INVISIBLE": 1},
      {"ID": 6, "TASK_ID_MAIN": 0, "TASK_ID_SUB": 0, "TASK_NUM": 0, "OPEN_ID": 0, "CLEAR_INVISIBLE": 0}])");
    user().userMusic_insert_by_type({{"MUSIC_ID", "1"},
                                     {"DIFFICULTY", "3"},
                                     {"PLAY_COUNT", "2"},
                                     {"HIGH_SCORE", "400000"},
                                     {"MAX_COMBO", "0"},
                                     {"FULL_COMBO_COUNT", "0"},
                                     {"CELAR_COUNT", "2"},
                                     {"MISSION_CLEAR", "0"},
                                     {"OTHER", "0"}},
                                    1);
  }
  int count() {
    const int ready = NodeGameMissionTop::createWithParent(nullptr, 1)->receivableDailyCount;
    // No frame runs here to free the panel; the pool must not outlive the test.
    engine::AutoreleasePool::drain();
    return ready;
  }
};

}  // namespace

TEST_F(MissionCountTest, counts_the_daily_missions_achieved_and_records_their_first_sight) {
  // Two clears of a type-2 song today: mission 2 (one type-2 clear) and mission 5 (two clears
  // of song 1) are done; three clears, a hard score of 500000 and the locked mission 4 are not.
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(sql("SELECT MISSION_ID FROM userMissionHistory WHERE TYPE = '0'").size(), 6u);
  EXPECT_EQ(fieldOf(user().userMissionHistory_get(0, 0, 2), "STATUS").asString(), "1");
  EXPECT_EQ(fieldOf(user().userMissionHistory_get(0, 0, 1), "STATUS").asString(), "0");

  FieldMap received = user().userMissionHistory_get(0, 0, 5);
  received["STATUS"] = "3";
  user().userMissionHistory_update(received);
  EXPECT_EQ(count(), 1) << "received missions count no more";
}

TEST_F(MissionCountTest, a_mission_achieved_when_first_seen_stays_ready) {
  EXPECT_EQ(count(), 2);
  exec("DELETE FROM userDailyMusic");
  EXPECT_EQ(count(), 2) << "status 1 from the first sight";
}
