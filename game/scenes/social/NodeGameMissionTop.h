// NodeGameMissionTop: the mission panel. Made in count-only mode it evaluates the daily
// missions alone (recording the first sight of each, as a visit does) and gives the number
// ready to be received, which the home screen shows on its mission button.
#pragma once

#include <map>
#include <string>

#include "data/Variant.h"
#include "framework/BaseNode.h"

class NodeGameMissionTop : public BaseNode {
 public:
  static constexpr int kDaily = 0;

  static NodeGameMissionTop* createWithParent(Base* scene, int countOnly);

  // {CHECKED_STATUS, CURRENT_TASK_NUM} of a task of the period.
  FieldMap checkMissionClear(int period, int taskMain, int taskSub, int taskNum) const;
  // The shown rows of the period in display order, each with STATUS, CHECKED_STATUS,
  // CURRENT_TASK_NUM and ORDER.
  FieldMapList missionCheck(int period);
  void dailyMissionCheck();

  bool countOnly = false;
  int receivableDailyCount = 0;
  FieldMapList dailyMissions;
  FieldMap dailyBonusRow;

 private:
  friend class BaseNode;
  NodeGameMissionTop() = default;
  void initDailyMissionValues();

  // The counters of one block of play records, split by song type and difficulty.
  struct PlayBlock {
    std::map<int, int> clears, fullCombos, highScores;  // key 0 total, 1-3 type, 11-15 difficulty
    std::map<int, int> songClears;
  };
  static PlayBlock playBlockOf(const FieldMapList& records);
  FieldMapList history_;
  PlayBlock daily_;
};
