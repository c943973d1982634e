// Mission tables, panel missions and their device-side checks, login bonuses and login events.
#include <algorithm>
#include <functional>

#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"

namespace mr = masterrows;

namespace {

constexpr const char* kPanelFile = "master_panel_mission.json";
constexpr const char* kLoginFile = "master_login.json";
constexpr const char* kContinueLoginFile = "master_continue_login.json";
// The profile comment a player has before changing it; panel mission 2 counts as met once the text
// differs from this one.
constexpr const char* kDefaultComment = "よろしくお願いします";
constexpr int kCheckedPanel = 1;
constexpr int kPersonalStoriesNeeded = 8;
constexpr int kCardLevelNeeded = 20;
constexpr int kHardDifficulty = 3;

// Event-mission periods may leave out their hours and minutes.
int64_t periodInstant(const FieldMap& row, const std::string& prefix) {
  return engine::Clock::fromLocalDate({mr::intOf(row, prefix + "_YEAR"), mr::intOf(row, prefix + "_MONTH"),
                                       mr::intOf(row, prefix + "_DAY"), mr::optionalIntOf(row, prefix + "_HOUR"),
                                       mr::optionalIntOf(row, prefix + "_MINUTE")});
}

// Gives false for an empty list, so a player without any records does not meet the missions tested
// through it.
bool anyUserRow(const FieldMapList& rows, const std::function<bool(const FieldMap&)>& test) {
  return std::any_of(rows.begin(), rows.end(), test);
}

int userInt(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

FieldMap DataMaster::getMissionData(int id) { return mr::firstRow(*table("master_mission.json"), mr::keyIs("ID", id)); }
FieldMap DataMaster::getRewardData(int id) { return mr::firstRow(*table("master_reward.json"), mr::keyIs("ID", id)); }
const FieldMapList& DataMaster::getDailyMissionData() { return shared("master_daily_mission.json"); }
const FieldMapList& DataMaster::getWeeklyMissionData() { return shared("master_weekly_mission.json"); }
const FieldMapList& DataMaster::getNormalMissionData() { return shared("master_normal_mission.json"); }
const FieldMapList& DataMaster::getEventMissionMasterData() { return shared("master_event_mission_master.json"); }

FieldMap DataMaster::getOpenEventMissionData() {
  const int64_t now = engine::Clock::now();
  // START belongs to the period and END does not. If periods overlap, the first row in the table
  // wins.
  return mr::firstRow(*table("master_event_mission_master.json"), [now](const FieldMap& row) {
    return periodInstant(row, "START") <= now && now < periodInstant(row, "END");
  });
}

const FieldMapList& DataMaster::getEventMissionData() { return shared("master_event_mission.json"); }

// Selects the missions of one event through EVENT_ID, in table order.
FieldMapList DataMaster::getEventMissionData(int eventId) {
  return mr::rowsWhere(*table("master_event_mission.json"), mr::keyIs("EVENT_ID", eventId));
}

const FieldMapList& DataMaster::getPanelMission() { return shared(kPanelFile); }

// Returns one panel at most, in a list: the first in table order that is still unfinished. Later
// panels therefore stay hidden until the earlier ones are done.
FieldMapList DataMaster::getOpeningPanelMission() {
  const auto player = user();
  for (const FieldMap& panel : *table(kPanelFile)) {
    // Mission id 0 stands for the panel as a whole; the single missions are recorded under their
    // own ids.
    if (userInt(player->userPanelMissionHistory_get(mr::intOf(panel, "ID"), 0), "STATUS") == 0) return {panel};
  }
  return {};
}

const FieldMapList& DataMaster::getPanelMissionDetail(int id) { return shared(mr::fileName("master_panel_detail_%d.json", id)); }

FieldMap DataMaster::getPanelMissionSummary() {
  const FieldMapList open = getOpeningPanelMission();
  // With no panel left, both numbers are still present as 0, so the caller needs no separate test
  // for missing keys.
  if (open.empty()) return {{"PANEL_MISSION_ID", 0}, {"NEW_CLEAR_COUNT", 0}};
  FieldMap summary = open.front();
  const int panelId = mr::intOf(summary, "ID");
  summary["PANEL_MISSION_ID"] = panelId;
  const auto player = user();
  int newlyMet = 0;
  for (const FieldMap& mission : getPanelMissionDetail(panelId)) {
    const int missionId = mr::intOf(mission, "ID");
    // Counts missions whose conditions are met but whose record still says 0. With statuses 1, 0,
    // 0 and only the second mission's condition met, the count is 1. The record is tested first,
    // so the check does not run for missions already recorded.
    if (userInt(player->userPanelMissionHistory_get(panelId, missionId), "STATUS") == 0 &&
        panelMissionCheck(panelId, missionId)) {
      ++newlyMet;
    }
  }
  summary["NEW_CLEAR_COUNT"] = newlyMet;
  return summary;
}

// Judges a mission from the player's stored data without changing anything. The conditions are
// written for panel 1, so for another panel the answer is false and NEW_CLEAR_COUNT stays 0.
bool DataMaster::panelMissionCheck(int panel, int condition) {
  if (panel != kCheckedPanel) return false;
  const auto player = user();
  switch (condition) {
    case 1:
      return anyUserRow(player->userGachaSummary_get(), [](const FieldMap& r) { return userInt(r, "GACHA_TYPE") == 1; });
    case 2: return fieldOf(player->userInfo_get(), "COMMENT").asString() != kDefaultComment;
    // Uses the longest run of logins, not the current one, so a later break does not undo the
    // mission. A run of 3 is enough.
    case 3: return userInt(player->userInfo_get(), "LOGIN_CONTINUE_COUNT_MAX") > 2;
    case 4: return userInt(player->userMainStoryStatus_get(1, 13), "STATUS") >= 2;
    case 5: {
      const FieldMapList stories = player->userPersonalStoryStatus_get();
      // Counts stories with a STATUS above 0, so one that has merely been recorded with 0 does not
      // help; 8 are needed.
      return std::count_if(stories.begin(), stories.end(), [](const FieldMap& r) { return userInt(r, "STATUS") > 0; }) >=
             kPersonalStoriesNeeded;
    }
    case 6: {
      const std::string self = fieldOf(player->userInfo_get(), "USER_ID").asString();
      return anyUserRow(player->friendSummary(), [&self](const FieldMap& r) {
        return fieldOf(r, "USER_ID").asString() == self && userInt(r, "STATUS") == 2;
      });
    }
    case 7:
      return anyUserRow(player->userChara_get(), [](const FieldMap& r) { return userInt(r, "LEVEL") >= kCardLevelNeeded; });
    case 8:
      return anyUserRow(player->userMusic_get(), [](const FieldMap& r) {
        // Both conditions must hold in the same row: difficulty 3 or higher and at least one
        // clear. The key has to be spelled as it is in the player's music rows.
        return userInt(r, "DIFFICULTY") >= kHardDifficulty && userInt(r, "CELAR_COUNT") > 0;
      });
    case 9: return anyUserRow(player->userAlbum_get(), [](const FieldMap& r) { return userInt(r, "STATUS") >= 1; });
    // A mission id added to the panel's detail file needs a case here, otherwise it is never
    // reported as newly met.
    default: return false;
  }
}

const FieldMapList& DataMaster::getFriendInviteRewardData(int n) {
  return shared(mr::fileName("master_reward_friend_detail_%d.json", n));
}

FieldMap DataMaster::getFriendInviteReward(int n, int id) {
  return mr::firstRow(getFriendInviteRewardData(n), mr::keyIs("ID", id));
}

FieldMap DataMaster::getLoginBonus(int day) { return mr::firstRow(*table(kLoginFile), mr::keyIs("DAY", day)); }

// Finds the first row at or after the given day. With rows for days 1, 3 and 7, day 3 gives 3, day
// 4 gives 7 and day 8 gives an empty map. This relies on DAY rising down the table.
FieldMap DataMaster::getNextLoginBonus(int day) {
  return mr::firstRow(*table(kLoginFile), [day](const FieldMap& row) { return mr::intOf(row, "DAY") >= day; });
}

const FieldMapList& DataMaster::getContinueLoginBonus() { return shared(kContinueLoginFile); }

FieldMap DataMaster::getContinueLoginBonus(int day) {
  const Table rows = table(kContinueLoginFile);
  const int count = static_cast<int>(rows->size());
  // Starts over after the last row. With 7 rows, day 8 becomes 7 % 7 + 1 = 1 and day 14 becomes 13
  // % 7 + 1 = 7; subtracting 1 first keeps multiples of 7 on the last day instead of day 0. The
  // table must number its days from 1 without gaps, and the count test prevents a division by
  // zero.
  if (count > 0 && day > count) day = (day - 1) % count + 1;
  return mr::firstRow(*rows, mr::keyIs("DAY", day));
}

const FieldMapList& DataMaster::getLoginEvents() { return shared("master_login_event.json"); }

// Each login event has its own detail file, chosen by the id in the file name.
const FieldMapList& DataMaster::getLoginEventDetail(int id) {
  return shared(mr::fileName("master_login_event_detail_%d.json", id));
}
