// A song's rankings on one difficulty, by clear count and by high score: the players' own
// records (the best of their score posts) together with the computer-made players and a few
// dozen computer-made rivals, whose records are fixed per song and difficulty (fewer of
// them have played the harder ones).
#pragma once

#include <vector>

#include "server/ComputerPlayers.h"
#include "server/EventRankings.h"

namespace devserver {

class SongRankings {
 public:
  static constexpr int kRivalCount = 54;

  // players: the real players' records, clear count in `total`.
  SongRankings(int musicId, int difficulty, std::vector<EventEntry> players);

  std::vector<RankedEntry> byClearCount() const { return rankEntries(entries_, &EventEntry::total); }
  std::vector<RankedEntry> byHighScore() const { return rankEntries(entries_, &EventEntry::highScore); }

 private:
  void addComputerPlayers(int musicId, int difficulty);
  void addRivals(int musicId, int difficulty);
  std::vector<EventEntry> entries_;
};

}  // namespace devserver
