// TutorialScene: the row of the application's own tutorial settings for the current step, the
// guest of the first live, and the main-story progress the tutorial opens.
#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"
#include "scenes/entry/TutorialScene.h"

namespace {
// A value other than -1 in STATUS is what addStoryProgress takes to mean that a stage already has
// its status row.
constexpr const char* kSettingsFile = "json/master_tutorial_settings.json";
constexpr int kNoStatus = -1;
constexpr const char* kReadStatus = "3";
}  // namespace

// Matches the user's phase against ID and the step against SUB_ID; the first row that fits both
// wins. With no fitting row the result is an empty map, so callers must be ready for one.
FieldMap TutorialScene::getTutorialData() {
  const DataUser* user = DataUser::getInstance();
  for (const FieldMap& row : DataMaster::getInstance()->getLocalJson(kSettingsFile)) {
    if (fieldOf(row, "ID").asInt() == user->tutorialPhase && fieldOf(row, "SUB_ID").asInt() == user->tutorialStep) return row;
  }
  return {};
}

FieldMap TutorialScene::getDummyFriendData() {
  return {{"USER_ID", 1},
          {"USER_NAME", ""},
          {"USER_RANK", 1},
          {"LEADER_CHARA_ID", 1},
          {"LEADER_CHARA_LV", 1},
          {"LEADER_CHARA_SKILL_LV", 1},
          {"LEADER_CHARA_LIFE", 0},
          {"LEADER_CHARA_VOCAL", 0},
          {"LEADER_CHARA_PERFORM", 0},
          {"LEADER_CHARA_VISUAL", 0},
          {"LEADER_CHARA_STATUS", 0},
          {"LEADER_CHARA_TOTAL", 0},
          {"USER_INFO_UPDATE_DATE", "2016-01-01 00:00:00"},
          {"IS_FRIEND", "0"},
          {"UPDATE_AT", ""},
          {"GUEST_STATUS", 0}};
}

// Returns the ID of the stage the progress now points at, or -1 when no status row was written.
// The progress row is saved in either case, with its three counters set back to "0".
int TutorialScene::addStoryProgress() {
  DataUser* user = DataUser::getInstance();
  FieldMap progress = user->userMainStoryProgress_get();
  const std::string currentId = fieldOf(progress, "CURRENT_ID").asString();
  const int story = fieldOf(progress, "CURRENT_STORY").asInt();
  const int stage = fieldOf(progress, "CURRENT_STAGE").asInt();
  const FieldMap next = DataMaster::getInstance()->getNextMainStory(story, stage);
  // Getting the same story and stage back is read as the end of the list: asking after 3-5 and
  // receiving 3-5 makes 3-5 the last. An empty row is sorted out first below, so this flag is not
  // consulted for it.
  const bool isLast = fieldOf(next, "STORY").asInt() == story && fieldOf(next, "STAGE").asInt() == stage;
  int result = -1;
  if (next.empty()) {
    // A stage master data does not list has no next one: the progress is not moved to nothing.
    engine::logWarning("main story %d-%d is not in master data", story, stage);
  } else if (isLast && fieldOf(user->userMainStoryStatus_get(story, stage), "STATUS").asInt() != kNoStatus) {
    engine::log("最後のストーリーかつ、そのストーリーは開放されている-------");
  } else {
    engine::log("#10-1 ストーリーのステータスが存在していないので新規作成");
    const std::string now = std::to_string(usertime::now());
    // The status row belongs to the stage being left, not to the next one. A last stage whose
    // STATUS is still -1 also comes here: its row is written and the progress then names the same
    // stage again.
    user->userMainStoryStatus_insert({{"ID", currentId},
                                      {"STORY_ID", std::to_string(story)},
                                      {"STAGE_ID", std::to_string(stage)},
                                      {"SYSTEM_FIRST_TIME", now},
                                      {"SYSTEM_ACCESS_TIME", now},
                                      {"STATUS", kReadStatus}});
    progress["CURRENT_ID"] = std::to_string(fieldOf(next, "ID").asInt());
    progress["CURRENT_STORY"] = std::to_string(fieldOf(next, "STORY").asInt());
    progress["CURRENT_STAGE"] = std::to_string(fieldOf(next, "STAGE").asInt());
    result = fieldOf(next, "ID").asInt();
  }
  engine::log("currentStory %d-%d", story, stage);
  // Runs on all three paths, so the counters are cleared even when the stage has not moved.
  progress["USER_OPEN_EXP"] = "0";
  progress["USER_OPEN_DISC_NUM"] = "0";
  progress["USER_BATTLE_SCORE"] = "0";
  user->userMainStoryProgress_update(progress);
  return result;
}
