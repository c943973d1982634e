// The rankings of a score or team-score event: the players' standings together with a few
// hundred computer-made rivals, whose points grow with the share of the event's time gone
// by and stand still once it has ended. Ranks count from 1 over those with more than 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/EventCalendar.h"

namespace devserver {

struct EventEntry {
  std::string userId;
  std::string name;
  int userRank = 1;
  int cardId = 1;
  int cardLevel = 1;
  long long total = 0;
  long long highScore = 0;
  int teamId = 0;
  int plateId = 1;
  int cardStatus = 0;
};

struct RankedEntry {
  EventEntry entry;
  int rank = 0;
};

struct TeamStanding {
  int teamId = 0;
  int rank = 0;
  int members = 0;
  long long total = 0;
};

// Best first by the value, over those with more than 0; ties by user id. Ranks from 1.
std::vector<RankedEntry> rankEntries(const std::vector<EventEntry>& entries, long long EventEntry::*value);

// The computer-made rivals' fixed sequence (the same on every run and machine), their names,
// and leader cards of the sample pack's card table.
uint32_t rivalRoll(uint32_t seed);
std::string rivalName(int index);
int rivalCard(uint32_t roll);

class EventRankings {
 public:
  static constexpr int kRivalCount = 300;

  // players: the real players' standings; teams: the event's teams (none for a score event).
  EventRankings(int eventId, std::optional<EventWindow> window, std::vector<int> teams,
                std::vector<EventEntry> players, long long now);

  // By points (of one team when teamId is not 0) or by high score, best first.
  std::vector<RankedEntry> byPoints(int teamId) const;
  std::vector<RankedEntry> byHighScore() const;
  std::vector<TeamStanding> teams() const;
  long long totalPoints() const;
  // The player's rank in a ranking; 0 when not in it.
  static int rankOf(const std::vector<RankedEntry>& ranking, const std::string& userId);

 private:
  void addRivals(int eventId, const std::optional<EventWindow>& window, long long now);
  std::vector<RankedEntry> ranked(bool byHigh, int teamId) const;

  std::vector<int> teamIds_;
  std::vector<EventEntry> entries_;
};

}  // namespace devserver
