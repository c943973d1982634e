/*
 * Loads two event tables into maps when constructed and answers every later lookup from memory.
 * Windows are keyed by type and event id together, teams by event id alone. A post's path name
 * goes through typeOf first, and the number it gives is the type that window expects.
 */
#include "server/EventCalendar.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "server/PackRows.h"

namespace devserver {
namespace {

// Builds the five column names from the prefix, so "START" reads START_YEAR down to START_MINUTE,
// in local time.
long long instantOf(const nlohmann::json& row, const std::string& prefix) {
  return engine::Clock::fromLocalDate({intOf(row, prefix + "_YEAR"), intOf(row, prefix + "_MONTH"),
                                       intOf(row, prefix + "_DAY"), intOf(row, prefix + "_HOUR"),
                                       intOf(row, prefix + "_MINUTE")});
}

}  // namespace

EventCalendar::EventCalendar(const std::string& packDir) {
  for (const auto& row : packRows(packDir, "master_events.json")) {
    if (!row.is_object()) continue;
    windows_[{intOf(row, "TYPE"), intOf(row, "EVENT_ID")}] = {instantOf(row, "START"), instantOf(row, "END"),
                                                               instantOf(row, "COMPLETE")};
  }
  for (const auto& row : packRows(packDir, "master_team_name.json")) {
    // Team id 0 is left out because EventEntry uses 0 for having no team; the table's order is
    // kept.
    if (row.is_object() && intOf(row, "TEAM_ID") != 0) teams_[intOf(row, "EVENT_ID")].push_back(intOf(row, "TEAM_ID"));
  }
}

std::optional<EventWindow> EventCalendar::window(int type, int eventId) const {
  const auto found = windows_.find({type, eventId});
  if (found == windows_.end()) return std::nullopt;
  return found->second;
}

std::vector<int> EventCalendar::teams(int eventId) const {
  const auto found = teams_.find(eventId);
  return found == teams_.end() ? std::vector<int>() : found->second;
}

int EventCalendar::typeOf(const std::string& kind) {
  if (kind == "scoreevent") return kScoreEvent;
  if (kind == "exchangeevent") return kExchangeEvent;
  if (kind == "teamscoreevent") return kTeamScoreEvent;
  if (kind == "levelupevent") return kLevelUpEvent;
  if (kind == "pvpevent") return kPvpEvent;
  return 0;
}

}  // namespace devserver
