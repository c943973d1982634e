// The daily login: once per local calendar day the login is counted, the day's bonuses go to
// the present box and the daily resets run. The day begins at local midnight; the stored
// LAST_LOGIN_TIME is always the midnight that began the last processed day, so a clock set
// back reads as the same day until it passes that midnight again.
#include <algorithm>

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"

namespace {

constexpr int kLastTutorialPhase = 9;
constexpr int kTutorialSongId = 2001;
constexpr int kTutorialSongDifficulty = 1;
constexpr int kFirstSongAfterTutorial = 1;
constexpr int kDailyRecords = 1;
constexpr int kDailyMission = 0;

void hostCommand(const char* command, const char* text) { NativeLauncher::nativeLaunch(command, text, "", "", 0, 0, 0); }

// Master numbers are whole; they travel as decimal text.
std::string number(const FieldMap& row, const char* key) { return std::to_string(fieldOf(row, key).asInt()); }

FieldMap presentOf(const char* event, const FieldMap& bonus, int64_t now) {
  const std::string nowText = std::to_string(now);
  return {{"EVENT", event},
          {"EVENT_ID", number(bonus, "ID")},
          {"TITLE", fieldOf(bonus, "TITLE").asString()},
          {"MESSAGE", fieldOf(bonus, "MESSAGE").asString()},
          {"ITEM_TYPE", number(bonus, "ITEM_TYPE")},
          {"ITEM_ID", number(bonus, "ITEM_ID")},
          {"ITEM_NUM", number(bonus, "ITEM_NUM")},
          {"STATUS", "0"},
          {"SYSTEM_FIRST_TIME", nowText},
          {"SYSTEM_ACCESS_TIME", nowText}};
}

}  // namespace

// Ends the tutorial. The tutorial song's play record starts over, so the first real play of
// it counts from zero.
void DataUser::endTutorialAtLogin() {
  Manager::tutorialGA("id_9");
  isTutorialEnd = true;
  tutorialPhase = -1;
  tutorialStep = -1;
  AppData::setBool("isTutorialEnd", true);
  selectedMusicId = kFirstSongAfterTutorial;
  // A missing record reads with null keys, which the update matches nowhere.
  FieldMap record = userMusic_get(kTutorialSongId, kTutorialSongDifficulty);
  for (const char* column :
       {"PLAY_COUNT", "HIGH_SCORE", "MAX_COMBO", "FULL_COMBO_COUNT", "CELAR_COUNT", "MISSION_CLEAR", "OTHER"}) {
    record[column] = "0";
  }
  userMusic_update(record);
  if (!AppData::getBool("isTutorialTrackSend")) {
    AppData::setBool("isTutorialTrackSend", true);
    hostCommand("onSimplePartytrack", "tutorial");
    hostCommand("onAdbrixtrack", "tutorial");
    hostCommand("onAppsFlyer", "onTutorialEnd");
  }
}

void DataUser::restoreSettingsFromStore() {
  AppData::setString("accessToken", "");
  AppData::setString("secretToken", "");
  if (!sqliteExists() || !sqliteIsReadable()) return;
  if (fieldOf(userInfo_get(), "LAST_LOGIN_DAY").asInt() < 1) return;
  engine::logWarning("the settings began anew; the player's store says the tutorial is over");
  markRepairsDone();
  isTutorialEnd = true;
  tutorialPhase = -1;
  tutorialStep = -1;
  AppData::setBool("isTutorialEnd", true);
}

void DataUser::runDailyResets() {
  hostCommand("onAppsFlyer", "onLogin");
  userMusic_delete_by_type(kDailyRecords);
  userMissionHistory_delete(kDailyMission, 0);
  weeklyMissonLoginCheck();
  eventMissonLoginCheck();
  personalStoryLoginCheck();
  userGuestHistory_delete();
  loginPurchaseCheck();
  setTopCharas();
}

FieldMap DataUser::loginCheck() {
  FieldMap answer = {{"is_new", false}, {"is_login", false}, {"is_continue_login", false}};
  const FieldMap info = userInfo_get();
  const int64_t last = leadingInt(fieldOf(info, "LAST_LOGIN_TIME").asString());
  const int days = fieldOf(info, "LAST_LOGIN_DAY").asInt();
  const int64_t now = usertime::now();
  const int64_t midnight = usertime::localMidnight(now);

  // The tutorial's end counts the player's first day even when the new database's stored
  // time reads as today; a day already counted today is not counted again.
  if (!isTutorialEnd && tutorialPhase == kLastTutorialPhase) {
    endTutorialAtLogin();
    firstLoginDayDue_ = days == 0;
  }
  answer["DAY"] = days;
  if (!firstLoginDayDue_ && last >= midnight) return answer;
  // The day's mark and its bonuses are one change: a day the store refused comes again.
  FieldMap processed;
  if (!inOneChange("login", [&] { processed = processLoginDay(info, now, midnight); })) return answer;
  firstLoginDayDue_ = false;
  return processed;
}

FieldMap DataUser::processLoginDay(FieldMap info, int64_t now, int64_t midnight) {
  FieldMap answer = {{"is_new", true}, {"is_login", false}, {"is_continue_login", false}};
  const int64_t last = leadingInt(fieldOf(info, "LAST_LOGIN_TIME").asString());
  int days = fieldOf(info, "LAST_LOGIN_DAY").asInt();
  int run = fieldOf(info, "LOGIN_CONTINUE_COUNT").asInt();
  int best = fieldOf(info, "LOGIN_CONTINUE_COUNT_MAX").asInt();
  runDailyResets();
  ++days;
  run = midnight - last <= usertime::kSecondsPerDay ? run + 1 : 1;
  best = std::max(best, run);
  answer["DAY"] = days;

  DataMaster* master = DataMaster::getInstance();
  const FieldMap loginBonus = master->getLoginBonus(days);
  if (!loginBonus.empty()) {
    userPresent_insert(presentOf("LOGIN", loginBonus, now));
    answer["is_login"] = true;
    answer["ITEM_TYPE"] = number(loginBonus, "ITEM_TYPE");
    answer["ITEM_ID"] = number(loginBonus, "ITEM_ID");
    answer["ITEM_NUM"] = number(loginBonus, "ITEM_NUM");
  }
  const FieldMap continueBonus = master->getContinueLoginBonus(run);
  if (!continueBonus.empty()) {
    userPresent_insert(presentOf("CONTINUE", continueBonus, now));
    answer["is_continue_login"] = true;
    answer["CONTINUE_DAY"] = number(continueBonus, "DAY");
    answer["CONTINUE_ITEM_TYPE"] = number(continueBonus, "ITEM_TYPE");
    answer["CONTINUE_ITEM_ID"] = number(continueBonus, "ITEM_ID");
    answer["CONTINUE_ITEM_NUM"] = number(continueBonus, "ITEM_NUM");
  }

  info["LAST_LOGIN_TIME"] = std::to_string(midnight);
  info["LAST_LOGIN_DAY"] = std::to_string(days);
  info["LOGIN_CONTINUE_COUNT"] = std::to_string(run);
  info["LOGIN_CONTINUE_COUNT_MAX"] = std::to_string(best);
  userInfo_update(info);
  return answer;
}
