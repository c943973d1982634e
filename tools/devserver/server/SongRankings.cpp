/*
 * Fills one list with the given players' records and generated ones, which the header's two
 * rankings then sort by clears or by score. The generated records draw on no stored state: they
 * come from rolls seeded by song, difficulty and player, so building the list again gives the same
 * figures.
 */
#include "server/SongRankings.h"

#include <algorithm>
#include <cstdio>

namespace devserver {
namespace {

constexpr int kHardestLevel = 4;
constexpr long long kLeastScore = 2000;
constexpr long long kScorePerLevel = 1500;
constexpr long long kScoreSpread = 4000;
constexpr int kMostClears = 60;
constexpr double kTopComputerRank = 50.0;

// A record of a player of the skill (0 to 1) on the song's level, drawn from the roll.
void setRecord(EventEntry& entry, int difficulty, double skill, uint32_t roll) {
  // The clamp keeps the division below away from zero. At difficulty 3 and skill 1 the score is
  // 2000 + 3000 + 4000 plus 0 to 96, and the clears run from 1 to 60 / 3 = 20.
  const int level = std::clamp(difficulty, 1, kHardestLevel);
  const double spread = static_cast<double>(kScoreSpread) * (0.4 + 0.6 * skill);
  entry.highScore = kLeastScore + kScorePerLevel * (level - 1) + static_cast<long long>(spread) +
                    static_cast<long long>(roll % 97);
  entry.total = 1 + static_cast<long long>((roll >> 8) % static_cast<uint32_t>(kMostClears / level));
}

uint32_t songSeed(int musicId, int difficulty) {
  return static_cast<uint32_t>(musicId) * 31U + static_cast<uint32_t>(difficulty);
}

}  // namespace

SongRankings::SongRankings(int musicId, int difficulty, std::vector<EventEntry> players) : entries_(std::move(players)) {
  addComputerPlayers(musicId, difficulty);
  addRivals(musicId, difficulty);
}

// The computer-made players of the guest list: the higher their rank, the harder the songs
// they have cleared.
void SongRankings::addComputerPlayers(int musicId, int difficulty) {
  for (const ComputerPlayer& player : computerPlayers()) {
    const double skill = std::min(1.0, player.rank / kTopComputerRank);
    // Difficulty 3 needs a skill of 0.75, so rank 38 (0.76) passes and rank 37 (0.74) does not;
    // difficulty 4 needs rank 50.
    if (difficulty > 2 && skill < 0.25 * difficulty) continue;
    EventEntry entry;
    entry.userId = player.userId;
    entry.name = player.name;
    entry.userRank = player.rank;
    entry.plateId = player.plateId;
    entry.cardId = player.cardId;
    entry.cardLevel = player.level;
    entry.cardStatus = player.status;
    setRecord(entry, difficulty, skill, rivalRoll(songSeed(musicId, difficulty) ^ static_cast<uint32_t>(player.rank)));
    entries_.push_back(std::move(entry));
  }
}

void SongRankings::addRivals(int musicId, int difficulty) {
  for (int i = 0; i < kRivalCount; ++i) {
    // Seeded by the index alone, so a rival keeps the same rank, card and skill on every song;
    // only the second roll changes with the song.
    const uint32_t self = rivalRoll(static_cast<uint32_t>(i) + 1);
    const uint32_t roll = rivalRoll(songSeed(musicId, difficulty) * 7919U + static_cast<uint32_t>(i));
    // The roll gives 0 to 3: difficulty 1 keeps every rival, difficulty 4 only those that drew 3,
    // about a quarter.
    if (static_cast<int>((roll >> 3) % kHardestLevel) < std::min(difficulty, kHardestLevel) - 1) continue;
    EventEntry rival;
    char id[16];
    std::snprintf(id, sizeof id, "80000000%04d", i + 1);
    rival.userId = id;
    rival.name = rivalName(i);
    rival.userRank = 5 + static_cast<int>(self % 150);
    rival.cardId = rivalCard(self);
    rival.cardLevel = 10 + static_cast<int>((self >> 8) % 70);
    setRecord(rival, difficulty, static_cast<double>(self % 1000) / 1000.0, roll);
    entries_.push_back(std::move(rival));
  }
}

}  // namespace devserver
