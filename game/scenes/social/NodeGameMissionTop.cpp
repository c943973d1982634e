// The mission rules: the first sight of a mission, its order, its receipt and the daily
// completion bonus. The screen is mission_top_screen.cpp.
#include "scenes/social/NodeGameMissionTop.h"

#include <algorithm>
#include <optional>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"

namespace {

// The STATUS of a history row whose reward has been received. The three constants after it are
// ORDER values for sorting, not statuses, though kDone happens to be 3 as well.
constexpr int kReceived = 3;
constexpr int kReceivable = 1;
constexpr int kOpen = 2;
constexpr int kDone = 3;
// Values of dailyBonusState. The completion popup is due only in kDailyReceived, and kBonusGranted
// keeps it from coming twice.
enum BonusState { kNoReceipt = 0, kDailyReceived = 1, kBonusGranted = 2 };

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The daily row that is no task but the day's completion bonus.
bool isBonusRow(const FieldMap& row) {
  return intOf(row, "TASK_ID_MAIN") == 0 && intOf(row, "TASK_ID_SUB") == 0 && intOf(row, "TASK_NUM") == 0;
}

}  // namespace

NodeGameMissionTop* NodeGameMissionTop::createWithParent(Base* scene) { return createForScene<NodeGameMissionTop>(scene); }

NodeGameMissionTop* NodeGameMissionTop::createWithParent(Base* scene, int countOnly) {
  // Only the value 1 asks for the count; other values build the whole panel.
  if (countOnly != 1) return createWithParent(scene);
  auto* panel = new NodeGameMissionTop();
  panel->parentScene = scene;
  panel->countOnly = true;
  // The qualified call passes over this class's own init(), which would evaluate the other periods
  // and build the screen.
  if (!panel->BaseNode::init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  panel->initDailyMissionValues();
  return panel;
}

bool NodeGameMissionTop::init() {
  if (!BaseNode::init()) return false;
  getSize();
  // Must come before the checks: missionCheck() reads the history, the open event and the counters
  // loaded here. The permanent list is not evaluated in init().
  initValues();
  dailyMissionCheck();
  weeklyMissionCheck();
  eventMissionCheck();
  setUpUi();
  return true;
}

void NodeGameMissionTop::initValues() {
  history_ = DataUser::getInstance()->userMissionHistory_get();
  openEventMission = DataMaster::getInstance()->getOpenEventMissionData();
  counters_ = std::make_unique<MissionCounters>(MissionCounters::all());
}

void NodeGameMissionTop::initDailyMissionValues() {
  history_ = DataUser::getInstance()->userMissionHistory_get();
  counters_ = std::make_unique<MissionCounters>(MissionCounters::dailyOnly());
  dailyMissionCheck();
  receivableDailyCount = 0;
  // Counts the shown rows only, so neither the bonus row nor a mission still locked by its OPEN_ID
  // adds to the number.
  for (const FieldMap& row : lists[kDaily]) {
    const int state = cellState(row);
    if (state == 1 || state == 2) ++receivableDailyCount;
  }
}

int NodeGameMissionTop::cellState(const FieldMap& row) {
  const int status = intOf(row, "STATUS");
  // A stored status of 1 to 3 wins over the fresh measurement. A mission first seen unachieved
  // keeps STATUS 0, so once it is achieved CHECKED_STATUS is what turns it to 1.
  if (status >= 1 && status <= 3) return status;
  return intOf(row, "CHECKED_STATUS") == 1 ? 1 : 0;
}

FieldMap NodeGameMissionTop::checkMissionClear(int period, int taskMain, int taskSub, int taskNum) const {
  // Without counters the progress is 0. A counter of 4 against a taskNum of 5 gives CHECKED_STATUS
  // 0 with CURRENT_TASK_NUM 4; at 5 the status becomes 1.
  const int counter = counters_ ? counters_->counter(period, taskMain, taskSub) : 0;
  return {{"CHECKED_STATUS", counter >= taskNum ? 1 : 0}, {"CURRENT_TASK_NUM", counter}};
}

int NodeGameMissionTop::eventIdOf(int period) const {
  return period == MissionCounters::kEvent ? intOf(openEventMission, "ID") : 0;
}

FieldMapList NodeGameMissionTop::missionCheck(int period) {
  FieldMapList shown;
  DataMaster* master = DataMaster::getInstance();
  FieldMapList rows;
  switch (period) {
    case MissionCounters::kDaily: rows = master->getDailyMissionData(); break;
    case MissionCounters::kWeekly: rows = master->getWeeklyMissionData(); break;
    case MissionCounters::kNormal: rows = master->getNormalMissionData(); break;
    default:
      if (openEventMission.empty()) return shown;
      rows = master->getEventMissionData(intOf(openEventMission, "ID"));
      break;
  }
  const int eventId = eventIdOf(period);
  // The period, event and mission IDs together identify a history row. An empty result means never
  // seen, which must stay distinct from a stored STATUS of 0, or a first-sight row would be
  // inserted again on each check.
  const auto statusOf = [this, period, eventId](int missionId) -> std::optional<int> {
    for (const FieldMap& row : history_) {
      if (intOf(row, "TYPE") == period && intOf(row, "EVENT_ID") == eventId && intOf(row, "MISSION_ID") == missionId) {
        return intOf(row, "STATUS");
      }
    }
    return std::nullopt;
  };
  DataUser* user = DataUser::getInstance();
  bool allReceived = true;
  for (FieldMap row : rows) {
    const int id = intOf(row, "ID");
    const int main = intOf(row, "TASK_ID_MAIN");
    const int sub = intOf(row, "TASK_ID_SUB");
    const int num = intOf(row, "TASK_NUM");
    const std::optional<int> seen = statusOf(id);
    const FieldMap check = checkMissionClear(period, main, sub, num);
    const int status = seen.value_or(0);
    row["STATUS"] = status;
    row["CHECKED_STATUS"] = intOf(check, "CHECKED_STATUS");
    row["CURRENT_TASK_NUM"] = intOf(check, "CURRENT_TASK_NUM");
    // Runs before the rows are filtered, so a locked mission is recorded too. The record takes the
    // measured state as its STATUS, while the row keeps 0 for this pass; cellState() still finds
    // it receivable through CHECKED_STATUS.
    if (!seen) {
      const std::string now = std::to_string(engine::Clock::now());
      const FieldMap first = {{"TYPE", std::to_string(period)},         {"EVENT_ID", std::to_string(eventId)},
                              {"MISSION_ID", std::to_string(id)},       {"STATUS", std::to_string(intOf(row, "CHECKED_STATUS"))},
                              {"SYSTEM_FIRST_TIME", now},               {"SYSTEM_ACCESS_TIME", now}};
      user->userMissionHistory_insert(first);
      // Keeps the local copy in step, so the next check of this panel finds the mission and does
      // not insert it twice.
      history_.push_back(first);
    }
    // The bonus row is set aside, neither listed nor counted in allReceived, which would otherwise
    // wait for the bonus itself.
    if (period == kDaily && isBonusRow(row)) {
      dailyBonusRow = row;
      continue;
    }
    // Decided before the two filters below: a mission that is still locked holds the bonus back,
    // and a received one that is hidden does not.
    if (status != kReceived) allReceived = false;
    // STATUS 3 gives 3; STATUS 0 with CHECKED_STATUS 1 gives 1; STATUS 0 with CHECKED_STATUS 0
    // gives 2.
    row["ORDER"] = status == kReceived ? kDone : (cellState(row) != 0 ? kReceivable : kOpen);
    const int openId = intOf(row, "OPEN_ID");
    // A mission with an OPEN_ID appears only after that mission, of the same period and event, has
    // been received; being merely achieved is not enough.
    if (openId != 0 && statusOf(openId).value_or(0) != kReceived) continue;
    if (intOf(row, "CLEAR_INVISIBLE") == 1 && status == kReceived) continue;
    shown.push_back(row);
  }
  if (period == kDaily && allReceived && dailyBonusState == kDailyReceived && !dailyBonusRow.empty()) {
    // Set before the popup is opened, so that a further check of the day does not show it again.
    // Here the bonus is only announced; onReceive() is where its row is passed to the store.
    dailyBonusState = kBonusGranted;
    currentReward = dailyBonusRow;
    currentReward["TYPE"] = kBonusType;
    currentReward["EVENT_ID"] = 0;
    showGainItemPop();
  }
  return DataUser::sortData(shown, "ORDER", true);
}

void NodeGameMissionTop::dailyMissionCheck() { lists[MissionCounters::kDaily] = missionCheck(MissionCounters::kDaily); }
void NodeGameMissionTop::weeklyMissionCheck() { lists[MissionCounters::kWeekly] = missionCheck(MissionCounters::kWeekly); }
void NodeGameMissionTop::normalMissionCheck() { lists[MissionCounters::kNormal] = missionCheck(MissionCounters::kNormal); }
void NodeGameMissionTop::eventMissionCheck() { lists[MissionCounters::kEvent] = missionCheck(MissionCounters::kEvent); }

// The grant goes with the history's STATUS 3 in one change, so a reward is received once.
bool NodeGameMissionTop::onReceive() {
  DataUser* user = DataUser::getInstance();
  const int type = intOf(currentReward, "TYPE");
  const int id = intOf(currentReward, "ID");
  // Worked out while history_ still lacks this receipt, which is why completesTheDay() leaves the
  // mission's own ID out.
  const FieldMap bonus = type == kDaily && completesTheDay(id) ? dailyBonusRow : FieldMap();
  const bool stored = user->receiveMissionReward(type, intOf(currentReward, "EVENT_ID"), id, currentReward, bonus);
  // Reloaded whether or not the store accepted, so later checks work from what is really recorded.
  history_ = user->userMissionHistory_get();
  return stored;
}

bool NodeGameMissionTop::completesTheDay(int missionId) const {
  if (dailyBonusRow.empty()) return false;
  // Goes over the master rows and not the shown list, so locked missions count too. With missions
  // 1, 2 and 3 and only 1 and 2 received, the answer is true for 3 and false for 1. A mission
  // without a history row counts as not received.
  for (const FieldMap& row : DataMaster::getInstance()->getDailyMissionData()) {
    const int id = intOf(row, "ID");
    if (isBonusRow(row) || id == missionId) continue;
    const auto received = [id](const FieldMap& seen) {
      return intOf(seen, "TYPE") == kDaily && intOf(seen, "EVENT_ID") == 0 && intOf(seen, "MISSION_ID") == id &&
             intOf(seen, "STATUS") == kReceived;
    };
    if (std::none_of(history_.begin(), history_.end(), received)) return false;
  }
  return true;
}
