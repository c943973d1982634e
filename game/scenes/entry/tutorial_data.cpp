// TutorialScene: the row of the application's own tutorial settings for the current step, and the
// guest of the first live.
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "scenes/entry/TutorialScene.h"

namespace {
constexpr const char* kSettingsFile = "json/master_tutorial_settings.json";
}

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
