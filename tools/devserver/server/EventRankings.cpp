/*
 * Builds an event's whole field once, in the constructor: the given players' entries, then
 * computer-made rivals derived from the event id and the time. The ranking methods sort copies of
 * those entries, so they can be called in any order. Nothing random is used, so the same event,
 * time and players give the same lists.
 */
#include "server/EventRankings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace devserver {
namespace {

constexpr long long kTopRivalPoints = 400000;
constexpr long long kLeastRivalPoints = 300;
constexpr long long kLeastRivalScore = 150000;
constexpr long long kRivalScoreSpread = 750000;
constexpr std::array kFamilyNames = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤"};
constexpr std::array kGivenNames = {"あかり", "ひなた", "りん", "さくら", "ゆい", "めい", "かえで", "つむぎ", "みお", "ここな"};
// Leader cards of the sample pack's card table.
constexpr std::array kRivalCards = {1, 3, 4, 6, 7, 9, 12, 14, 17, 19, 21, 24};

// A missing or empty window counts as finished, so rivals get their full points. A window from
// 1000 to 2000 gives 0.25 at 1250.
double shareGoneBy(const std::optional<EventWindow>& window, long long now) {
  if (!window || window->end <= window->start) return 1.0;
  if (now <= window->start) return 0.0;
  return std::min(1.0, static_cast<double>(now - window->start) / static_cast<double>(window->end - window->start));
}

}  // namespace

// Unsigned multiplication wraps in a defined way, which keeps the sequence equal across machines.
uint32_t rivalRoll(uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352dU;
  value ^= value >> 15;
  value *= 0x846ca68bU;
  value ^= value >> 16;
  return value;
}

// The first 100 indexes pair ten family names with ten given names; later ones repeat the pairs
// with a number added, so 123 takes family 3, given 2 and the suffix 1.
std::string rivalName(int i) {
  std::string name = std::string(kFamilyNames[i % kFamilyNames.size()]) + kGivenNames[(i / kFamilyNames.size()) % kGivenNames.size()];
  if (i >= static_cast<int>(kFamilyNames.size() * kGivenNames.size())) name += std::to_string(i / 100);
  return name;
}

int rivalCard(uint32_t roll) { return kRivalCards[roll % kRivalCards.size()]; }

std::vector<RankedEntry> rankEntries(const std::vector<EventEntry>& entries, long long EventEntry::*value) {
  std::vector<RankedEntry> list;
  for (const EventEntry& entry : entries) {
    if (entry.*value > 0) list.push_back({entry, 0});
  }
  // The user id decides between equal values, so tied entries still get consecutive ranks, not a
  // shared one.
  std::stable_sort(list.begin(), list.end(), [value](const RankedEntry& a, const RankedEntry& b) {
    return a.entry.*value != b.entry.*value ? a.entry.*value > b.entry.*value : a.entry.userId < b.entry.userId;
  });
  for (size_t i = 0; i < list.size(); ++i) list[i].rank = static_cast<int>(i) + 1;
  return list;
}

EventRankings::EventRankings(int eventId, std::optional<EventWindow> window, std::vector<int> teams,
                             std::vector<EventEntry> players, long long now)
    : teamIds_(std::move(teams)), entries_(std::move(players)) {
  addRivals(eventId, window, now);
}

void EventRankings::addRivals(int eventId, const std::optional<EventWindow>& window, long long now) {
  const double share = shareGoneBy(window, now);
  for (int i = 0; i < kRivalCount; ++i) {
    // The factor is larger than the rival count, so neighbouring event ids do not share seeds.
    const uint32_t roll = rivalRoll(static_cast<uint32_t>(eventId) * 7919U + static_cast<uint32_t>(i));
    EventEntry rival;
    char id[16];
    // Event 42 names its first rival 700042000001: twelve characters, which fit the buffer with
    // the closing zero.
    std::snprintf(id, sizeof id, "7%05d%06d", eventId % 100000, i + 1);
    rival.userId = id;
    rival.name = rivalName(i);
    rival.userRank = 5 + static_cast<int>(roll % 150);
    rival.cardId = rivalCard(roll);
    rival.cardLevel = 10 + static_cast<int>((roll >> 8) % 70);
    // A long tail: a few rivals far ahead, most of them close together.
    const long long full = kLeastRivalPoints + kTopRivalPoints / (i + 1) + static_cast<long long>(roll % 4000);
    // Halfway through the event a full 40000 shows as 20000; before the start it is 0, and
    // rankEntries leaves the rival out.
    rival.total = static_cast<long long>(static_cast<double>(full) * share);
    // Unlike the total, the best score does not grow: it is there in full as soon as share exceeds
    // 0.
    rival.highScore = share > 0 ? kLeastRivalScore + static_cast<long long>((roll >> 4) % kRivalScoreSpread) : 0;
    // Rivals are dealt to the teams in turn, so two teams get 150 each.
    if (!teamIds_.empty()) rival.teamId = teamIds_[static_cast<size_t>(i) % teamIds_.size()];
    entries_.push_back(std::move(rival));
  }
}

std::vector<RankedEntry> EventRankings::ranked(bool byHigh, int teamId) const {
  std::vector<EventEntry> members;
  for (const EventEntry& entry : entries_) {
    // Filtering comes before ranking, so a single team's list counts its ranks from 1.
    if (teamId == 0 || entry.teamId == teamId) members.push_back(entry);
  }
  return rankEntries(members, byHigh ? &EventEntry::highScore : &EventEntry::total);
}

std::vector<RankedEntry> EventRankings::byPoints(int teamId) const { return ranked(false, teamId); }
std::vector<RankedEntry> EventRankings::byHighScore() const { return ranked(true, 0); }

std::vector<TeamStanding> EventRankings::teams() const {
  std::vector<TeamStanding> standings;
  for (int id : teamIds_) {
    TeamStanding team{id, 0, 0, 0};
    // Members with 0 points still count here, unlike in the rankings.
    for (const EventEntry& entry : entries_) {
      if (entry.teamId != id) continue;
      ++team.members;
      team.total += entry.total;
    }
    standings.push_back(team);
  }
  std::stable_sort(standings.begin(), standings.end(),
                   [](const TeamStanding& a, const TeamStanding& b) { return a.total > b.total; });
  for (size_t i = 0; i < standings.size(); ++i) standings[i].rank = static_cast<int>(i) + 1;
  return standings;
}

long long EventRankings::totalPoints() const {
  long long sum = 0;
  for (const EventEntry& entry : entries_) sum += entry.total;
  return sum;
}

int EventRankings::rankOf(const std::vector<RankedEntry>& ranking, const std::string& userId) {
  for (const RankedEntry& row : ranking) {
    if (row.entry.userId == userId) return row.rank;
  }
  return 0;
}

}  // namespace devserver
