// The panel-mission rules: the open board, the clear chain through its tasks and the board's
// completion; every reward is written to the present box before its animation starts. The
// board's pictures, animations and popups are panel_mission_screen.cpp.
#include "scenes/social/NodeGamePanelMissionTop.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"

namespace {

constexpr int kHomeScene = 0;
constexpr int kBoardRecord = 0;  // the MISSION_ID of the whole board's history row
// The EVENT text of the presents, one per board: board 12 gives "PANEL_MISSION_12", and EVENT_ID
// then tells the task, or 0 for the board's own reward.
constexpr const char* kPresentEvent = "PANEL_MISSION_%d";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

NodeGamePanelMissionTop* NodeGamePanelMissionTop::createWithParent(Base* scene) {
  return createForScene<NodeGamePanelMissionTop>(scene);
}

bool NodeGamePanelMissionTop::init() {
  if (!BaseNode::init()) return false;
  getSize();
  initValues();
  // Without an open board initValues() has already asked for the home scene, so nothing is built;
  // init() still succeeds with an empty node.
  if (panelMissionId > 0) setUpUi();
  return true;
}

void NodeGamePanelMissionTop::initValues() {
  DataMaster* master = DataMaster::getInstance();
  board = master->getPanelMissionSummary();
  panelMissionId = intOf(board, "PANEL_MISSION_ID");
  if (panelMissionId == 0) {
    Manager::gotoScene(kHomeScene);
    return;
  }
  tasks = master->getPanelMissionDetail(panelMissionId);
}

std::string NodeGamePanelMissionTop::panelPicture(int boardId, int taskId, bool cleared) {
  return engine::formatText("image/home/mission/%d/frame_mission_%d_%d_%d.png", boardId, boardId, taskId, cleared ? 1 : 0);
}

void NodeGamePanelMissionTop::eventFromView(std::string name, engine::Ref*) {
  if (name != "endShowNodes") return;
  boardBusy = false;
  // Index and count start again together. check() adds up the already cleared tasks as it passes
  // them, so a count left from an earlier showing would complete the board too soon.
  checkIndex = 0;
  clearedCount = 0;
  check();
}

void NodeGamePanelMissionTop::check() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  for (; checkIndex < static_cast<int>(tasks.size()); ++checkIndex) {
    const FieldMap& task = tasks[static_cast<size_t>(checkIndex)];
    const int taskId = intOf(task, "ID");
    FieldMap history = user->userPanelMissionHistory_get(panelMissionId, taskId);
    if (intOf(history, "STATUS") != 0) {
      ++clearedCount;
      continue;
    }
    // An unachieved task is passed over without being counted, so later tasks can be cleared
    // before it, but the board cannot be completed.
    if (!master->panelMissionCheck(panelMissionId, taskId)) continue;
    // On refusal neither checkIndex nor clearedCount has moved, so the retry takes up the same
    // task.
    if (!clearWithPresent(history, taskId, task)) return parentScene->showStorageFullPopup([this] { check(); });
    currentReward = task;
    // Counted here, while this method leaves checkIndex on the task. Running check() again at the
    // same index would find the stored STATUS and count the task twice.
    ++clearedCount;
    clearAnimation();
    return;  // the reward popup's OK goes on with the next task
  }
  // With nine tasks and eight cleared the walk ends here; only the ninth leads on to the board's
  // reward.
  if (clearedCount < static_cast<int>(tasks.size())) return;
  completeBoard();
}

void NodeGamePanelMissionTop::completeBoard() {
  DataUser* user = DataUser::getInstance();
  FieldMap record = user->userPanelMissionHistory_get(panelMissionId, kBoardRecord);
  // The board's own record keeps its reward from being given again each time the finished board is
  // shown.
  if (intOf(record, "STATUS") != 0) return;
  // The retry comes back here and not to check(), so the tasks are not gone through again.
  if (!clearWithPresent(record, kBoardRecord, board)) return parentScene->showStorageFullPopup([this] { completeBoard(); });
  showCompletePop();
}

// The reward's present and the record that says it was given are one change.
bool NodeGamePanelMissionTop::clearWithPresent(FieldMap record, int eventId, const FieldMap& row) {
  // record is a copy, so a refused write leaves the caller's row as it was. row may be a task or
  // the board itself; both supply the REWARD and ITEM fields.
  const std::string now = std::to_string(usertime::now());
  record["STATUS"] = std::to_string(kClearedStatus);
  record["SYSTEM_ACCESS_TIME"] = now;
  const FieldMap present = {{"EVENT", engine::formatText(kPresentEvent, panelMissionId)},
                            {"EVENT_ID", std::to_string(eventId)},
                            {"TITLE", fieldOf(row, "REWARD").asString()},
                            {"MESSAGE", fieldOf(row, "REWARD_DESC").asString()},
                            {"ITEM_TYPE", std::to_string(intOf(row, "ITEM_TYPE"))},
                            {"ITEM_ID", std::to_string(intOf(row, "ITEM_ID"))},
                            {"ITEM_NUM", std::to_string(intOf(row, "ITEM_NUM"))},
                            {"STATUS", "0"},
                            {"SYSTEM_FIRST_TIME", now},
                            {"SYSTEM_ACCESS_TIME", now}};
  return DataUser::getInstance()->presentWithMark(present, record, &DataUser::userPanelMissionHistory_update);
}
