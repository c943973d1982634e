// MissionCounters: the counters that mission tasks are measured by, summed once from the
// play records (all time, the day, the week, the event mission period), the album, the
// cards, the draws, the stories and the player's figures; a task kind of a period picks one.
#pragma once

#include <map>

#include "core/Variant.h"

class MissionCounters {
 public:
  enum Period { kDaily = 0, kWeekly = 1, kNormal = 2, kEvent = 3 };

  // Everything a full visit counts.
  static MissionCounters all();
  // The daily play records alone (the home screen's count).
  static MissionCounters dailyOnly();

  // The counter of the task kind (main, sub) in the period; 0 where the kind does not apply.
  int counter(int period, int taskMain, int taskSub) const;

  // The sums of one block of play records; keys 0 the total, 1-3 the song type, 11-15 the
  // difficulty.
  struct PlayBlock {
    std::map<int, int> clears, fullCombos, fullComboCharts, highScores;
    std::map<int, int> songClears;
  };
  static PlayBlock playBlockOf(const FieldMapList& records);

 private:
  int normalCounter(int taskMain, int taskSub) const;
  int loginCounter(int period, int taskSub) const;
  void countCollections();

  std::map<int, PlayBlock> blocks_;  // by period
  std::map<int, int> album_, cards_, draws_, stories_;
  FieldMap info_, subInfo_;
  int rank_ = 0;
};
