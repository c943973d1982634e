// Dorm schedule, positions, actions and comments; shooting-game tables; coin exchange.
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"

namespace mr = masterrows;

namespace {

// Weekdays count from Sunday as 0, and any value outside 1 to 6 also gets the Sunday file.
const char* scheduleFile(int weekday) {
  static constexpr const char* kFiles[7] = {"master_hakoniwa_sun.json", "master_hakoniwa_mon.json",
                                            "master_hakoniwa_tue.json", "master_hakoniwa_wed.json",
                                            "master_hakoniwa_thu.json", "master_hakoniwa_fri.json",
                                            "master_hakoniwa_sat.json"};
  return (weekday >= 1 && weekday <= 6) ? kFiles[weekday] : kFiles[0];
}

}  // namespace

const FieldMapList& DataMaster::getHakoniwaSchedule(int weekday) { return shared(scheduleFile(weekday)); }

// Finds the slot running at the given time: the last row that has already started. Rows must be in
// ascending time order, as the search runs from the end. At 10:05, minute 605, a slot from 9:50
// (590) is chosen over one from 10:10 (610). Before the first slot of the day the result is empty.
FieldMap DataMaster::getHakoniwaScheduleByTime(int weekday, int hour, int minute) {
  // The slot's start as one time of day: 9:50 comes before 10:10.
  constexpr int kMinutesPerHour = 60;
  const int now = hour * kMinutesPerHour + minute;
  return mr::lastRow(*table(scheduleFile(weekday)), [now](const FieldMap& row) {
    return mr::intOf(row, "HOUR") * kMinutesPerHour + mr::intOf(row, "MINUTE") <= now;
  });
}

FieldMap DataMaster::getHakoniwaPos(int field, int pos) {
  return mr::firstRow(*table("master_hakoniwa_pos.json"), mr::keysAre("FIELD", field, "POS", pos));
}

FieldMap DataMaster::getHakoniwaAction(int charaId, int actionId) {
  return mr::firstRow(*table("master_hakoniwa_action.json"), mr::keysAre("CHARA_ID", charaId, "ACTION_ID", actionId));
}

// A girl and action pair may have several comments; one is picked at random with equal chance, and
// the row is empty when there is none.
FieldMap DataMaster::getHakoniwaComment(int charaId, int actionId) {
  return mr::uniformPick(
      mr::rowsWhere(*table("master_hakoniwa_comment.json"), mr::keysAre("CHARA_ID", charaId, "ACTION_ID", actionId)));
}

// Each difficulty has its own file, with the number as part of the file name.
const FieldMapList& DataMaster::getAfEnemyTime(int difficulty) {
  return shared(mr::fileName("master_af_enemy_time%d.json", difficulty));
}

const FieldMapList& DataMaster::getAfEnemy() { return shared("master_af_enemy.json"); }
FieldMap DataMaster::getAfEnemy(int id) { return mr::firstRow(*table("master_af_enemy.json"), mr::keyIs("ID", id)); }

// An empty table gives speed 1. A level without a row takes the speed of the last row, so with
// levels in ascending order the final speed holds for every level beyond the table.
int DataMaster::getAfBgSpeed(int level) {
  const Table rows = table("master_af_bg_speed.json");
  if (rows->empty()) return 1;
  const FieldMap row = mr::firstRow(*rows, mr::keyIs("LEVEL", level));
  return mr::intOf(row.empty() ? rows->back() : row, "SPEED");
}

const FieldMapList& DataMaster::getCoinExchange() { return shared("master_coin_exchange.json"); }
