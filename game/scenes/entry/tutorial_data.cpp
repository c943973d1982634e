// TutorialScene: the row of the application's own tutorial settings for the current step.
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
