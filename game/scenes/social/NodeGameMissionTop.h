// NodeGameMissionTop: the mission panel. It measures every mission of the day, the week, the
// permanent list and the open event mission period against the play records and
// collections, records the first sight of each, orders them (receivable first, received
// last), shows them in four tabs and grants a reward once when it is received; receiving the
// day's last mission grants the daily completion bonus. Made in count-only mode it evaluates
// the daily missions alone and gives the number ready to be received (the home badge).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "scenes/social/MissionCounters.h"

class NodeGameMissionTop : public BaseNode {
 public:
  static constexpr int kDaily = MissionCounters::kDaily;
  static constexpr int kTabs = 4;
  static constexpr int kBonusType = 99;

  static NodeGameMissionTop* createWithParent(Base* scene);
  static NodeGameMissionTop* createWithParent(Base* scene, int countOnly);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // {CHECKED_STATUS, CURRENT_TASK_NUM} of a task of the period.
  FieldMap checkMissionClear(int period, int taskMain, int taskSub, int taskNum) const;
  // The shown rows of the period in display order, each with STATUS, CHECKED_STATUS,
  // CURRENT_TASK_NUM and ORDER; for the day it shows the completion bonus when due.
  FieldMapList missionCheck(int period);
  void dailyMissionCheck();
  void weeklyMissionCheck();
  void normalMissionCheck();
  void eventMissionCheck();
  // 0 not achieved, 1 or 2 receivable, 3 received.
  static int cellState(const FieldMap& row);

  void onTabBtn(engine::Ref* sender);
  void onReceiveButton(int tab, engine::Ref* sender);
  void onChallnge(const FieldMap& row);
  // False when the store refused the receipt. The day's last daily receipt pays the
  // completion bonus with it, so that a stop before its popup loses nothing.
  bool onReceive();
  void showGainItemPop();
  void onBack(engine::Ref* sender);

  bool countOnly = false;
  int receivableDailyCount = 0;
  std::array<FieldMapList, kTabs> lists;
  FieldMap dailyBonusRow;
  int dailyBonusState = 0;
  FieldMap openEventMission;
  FieldMap currentReward;
  bool normalListBuilt = false;
  int shownTab = 0;
  std::array<engine::Node*, kTabs> tabLayers{};
  std::array<engine::Node*, kTabs> tabButtons{};
  engine::Node* tabFrame = nullptr;

 private:
  friend class BaseNode;
  NodeGameMissionTop() = default;
  void initValues();
  void initDailyMissionValues();
  void setUpUi();
  void setUpMissionList(int tab);
  void addCell(engine::Node* container, int tab, int index, float innerHeight);
  void addTabExtras(int tab);
  void openMask(engine::Node* cell);
  void closeGainItemPop();
  int eventIdOf(int period) const;
  // Whether receiving the daily mission leaves every daily mission of the day received.
  bool completesTheDay(int missionId) const;

  FieldMapList history_;
  std::unique_ptr<MissionCounters> counters_;
};
