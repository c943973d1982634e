// NodeGamePanelMissionTop: the open panel-mission board as a grid of picture panels, three
// to a row. Each time it is shown it goes through the tasks in order and clears, one at a
// time with its stamp and reward popup, every task newly achieved; each reward, and the
// board's own once every task is cleared, goes to the present box. A tap on a panel shows
// its task, its reward and the way to where it is done.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGamePanelMissionTop : public BaseNode {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kClearedStatus = 3;
  static constexpr int kClearedPictureTag = 99999;
  static constexpr int kPopupTag = 99999962;
  static constexpr int kClearedButtonTag = -1;

  static NodeGamePanelMissionTop* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // Clears the next achieved task from checkIndex on, or completes the board.
  void check();
  void clearAnimation();
  void showGainItemPop();
  void showCompletePop();
  void onMission(engine::Ref* sender);

  // "image/home/mission/B/frame_mission_B_T_S.png", S 1 for the cleared picture.
  static std::string panelPicture(int board, int taskId, bool cleared);
  // Where task index i stands.
  engine::Vec2 panelPosition(int index) const;

  FieldMap board;
  int panelMissionId = 0;
  FieldMapList tasks;
  // One per task, in task order; nullptr for a task whose picture is missing.
  std::vector<engine::Node*> panelMenus;
  std::vector<engine::Node*> panelButtons;
  int checkIndex = 0;
  int clearedCount = 0;
  bool boardBusy = false;
  FieldMap currentReward;
  FieldMap shownTask;

 private:
  friend class BaseNode;
  NodeGamePanelMissionTop() = default;
  void initValues();
  void setUpUi();
  void setUpList();
  void addPanel(int index);
  // Marks record cleared with its reward's present; false when the store refused it.
  bool clearWithPresent(FieldMap record, int eventId, const FieldMap& row);
  void completeBoard();
  void closeTaskPopup();
};
