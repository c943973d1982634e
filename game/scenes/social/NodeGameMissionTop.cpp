#include "scenes/social/NodeGameMissionTop.h"

#include <algorithm>
#include <optional>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"

namespace {

constexpr int kDailyRecords = 1;
constexpr int kReceived = 3;
constexpr int kDifficultyKeyBase = 10;
constexpr int kReceivable = 1;
constexpr int kOpen = 2;
constexpr int kDone = 3;
enum Task { kClearSum = 1, kSongClears = 2, kFullComboSum = 3, kHighScore = 5 };

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Adds value to the total, the song type's and the difficulty's entries.
void addSplit(std::map<int, int>& split, int type, int difficulty, int value, bool maximum) {
  const auto add = [&](int key) { split[key] = maximum ? std::max(split[key], value) : split[key] + value; };
  add(0);
  if (type >= 1 && type <= 3) add(type);
  if (difficulty >= 1 && difficulty <= 5) add(kDifficultyKeyBase + difficulty);
}

int splitValue(const std::map<int, int>& split, int sub) {
  const auto found = split.find(sub);
  return found == split.end() ? 0 : found->second;
}

}  // namespace

NodeGameMissionTop* NodeGameMissionTop::createWithParent(Base* scene, int countOnly) {
  NodeGameMissionTop* panel = createForScene<NodeGameMissionTop>(scene);
  if (panel && countOnly == 1) {
    panel->countOnly = true;
    panel->initDailyMissionValues();
  }
  return panel;
}

NodeGameMissionTop::PlayBlock NodeGameMissionTop::playBlockOf(const FieldMapList& records) {
  PlayBlock block;
  DataMaster* master = DataMaster::getInstance();
  for (const FieldMap& record : records) {
    const int musicId = intOf(record, "MUSIC_ID");
    const int type = fieldOf(master->getMusic(musicId), "TYPE").asInt();
    const int difficulty = intOf(record, "DIFFICULTY");
    addSplit(block.clears, type, difficulty, intOf(record, "CELAR_COUNT"), false);
    addSplit(block.fullCombos, type, difficulty, intOf(record, "FULL_COMBO_COUNT"), false);
    addSplit(block.highScores, type, difficulty, intOf(record, "HIGH_SCORE"), true);
    block.songClears[musicId] += intOf(record, "CELAR_COUNT");
  }
  return block;
}

void NodeGameMissionTop::initDailyMissionValues() {
  DataUser* user = DataUser::getInstance();
  history_ = user->userMissionHistory_get();
  daily_ = playBlockOf(user->userMusic_get_by_type(kDailyRecords));
  dailyMissionCheck();
  receivableDailyCount = 0;
  for (const FieldMap& row : dailyMissions) {
    const int status = intOf(row, "STATUS");
    if (status != kReceived && (status == 1 || status == 2 || intOf(row, "CHECKED_STATUS") == 1)) {
      ++receivableDailyCount;
    }
  }
}

FieldMap NodeGameMissionTop::checkMissionClear(int period, int taskMain, int taskSub, int taskNum) const {
  int counter = 0;
  if (period == kDaily) {
    switch (taskMain) {
      case kClearSum:
        counter = splitValue(daily_.clears, taskSub);
        break;
      case kSongClears:
        counter = splitValue(daily_.songClears, taskSub);
        break;
      case kFullComboSum:
        counter = splitValue(daily_.fullCombos, taskSub);
        break;
      case kHighScore:
        counter = splitValue(daily_.highScores, taskSub);
        break;
      default:
        break;
    }
  }
  return {{"CHECKED_STATUS", counter >= taskNum ? 1 : 0}, {"CURRENT_TASK_NUM", counter}};
}

FieldMapList NodeGameMissionTop::missionCheck(int period) {
  FieldMapList shown;
  if (period != kDaily) return shown;
  const auto statusOf = [this, period](int missionId) -> std::optional<int> {
    for (const FieldMap& row : history_) {
      if (intOf(row, "TYPE") == period && intOf(row, "EVENT_ID") == 0 && intOf(row, "MISSION_ID") == missionId) {
        return intOf(row, "STATUS");
      }
    }
    return std::nullopt;
  };
  DataUser* user = DataUser::getInstance();
  for (FieldMap row : DataMaster::getInstance()->getDailyMissionData()) {
    const int id = intOf(row, "ID");
    const int main = intOf(row, "TASK_ID_MAIN");
    const int sub = intOf(row, "TASK_ID_SUB");
    const int num = intOf(row, "TASK_NUM");
    const std::optional<int> seen = statusOf(id);
    const FieldMap check = checkMissionClear(period, main, sub, num);
    const int status = seen.value_or(0);
    row["STATUS"] = status;
    row["CHECKED_STATUS"] = fieldOf(check, "CHECKED_STATUS").asInt();
    row["CURRENT_TASK_NUM"] = fieldOf(check, "CURRENT_TASK_NUM").asInt();
    if (!seen) {
      const std::string now = std::to_string(engine::Clock::now());
      const FieldMap first = {
          {"TYPE", std::to_string(period)},   {"EVENT_ID", "0"},
          {"MISSION_ID", std::to_string(id)}, {"STATUS", std::to_string(intOf(row, "CHECKED_STATUS"))},
          {"SYSTEM_FIRST_TIME", now},         {"SYSTEM_ACCESS_TIME", now}};
      user->userMissionHistory_insert(first);
      history_.push_back(first);
    }
    if (main == 0 && sub == 0 && num == 0) {
      dailyBonusRow = row;
      continue;
    }
    row["ORDER"] = status == kReceived                                                 ? kDone
                   : (status == 1 || status == 2 || intOf(row, "CHECKED_STATUS") == 1) ? kReceivable
                                                                                       : kOpen;
    const int openId = intOf(row, "OPEN_ID");
    if (openId != 0 && statusOf(openId).value_or(0) != kReceived) continue;
    if (intOf(row, "CLEAR_INVISIBLE") == 1 && status == kReceived) continue;
    shown.push_back(row);
  }
  return DataUser::sortData(shown, "ORDER", true);
}

void NodeGameMissionTop::dailyMissionCheck() { dailyMissions = missionCheck(kDaily); }
