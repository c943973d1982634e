// The rules every event screen shares: the phase of an event by its four times, the paging
// of the server's rankings, and the brackets of a rank-reward table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Variant.h"

namespace eventrules {

inline constexpr int kOutside = -1;
inline constexpr int kRunning = 0;
inline constexpr int kTallying = 1;
inline constexpr int kResults = 2;
// kOutside before START and from COMPLETE on; then running, tallying (from END) and results
// (from DELIVERY).
int phaseOf(const FieldMap& eventRow, int64_t now);
// The exchange and level-up screens are open from START until COMPLETE.
bool isOpen(const FieldMap& eventRow, int64_t now);

inline constexpr int kPageSize = 20;
inline constexpr int kLongStep = 100;
int pageLeft(int offset);
int pageRight(int offset, int totalCount);
int pageLeft2(int offset);
// The farthest of +100, +80 ... +20 that still starts at an entry (below totalCount); else unchanged.
int pageRight2(int offset, int totalCount);
// The first entry of the page holding the own rank; 0 when not ranked or the page size is 0.
int ownPageOffset(int ownRank, int count);
// The page numbers the list shows: a "count" of 0 reads as page 1 and own page 0.
int pageNumber(int offset, int count);
int ownPageNumber(int ownRank, int count);
// The offset after a paging action ("Left", "Right", "Left2", "Right2", "MyPage", "Top") on
// the page whose header is given; nothing for another action.
std::optional<int> pagedOffset(const std::string& action, int offset, const FieldMap& header, const char* ownKey);
// A paging name of either ranking ("onPointRanking..." or "onHighScoreRanking...") and the
// ranking's new offset; nothing for another name.
struct Paging {
  bool isPoints = true;
  int offset = 0;
};
std::optional<Paging> pagingOf(const std::string& name, int pointOffset, int highScoreOffset, const FieldMap& pointHeader,
                               const FieldMap& highScoreHeader);

struct Bracket {
  int firstRank = 1;
  int lastRank = 0;
  FieldMapList rows;
};
// Runs of consecutive rows with the same RANK_NUM, in table order, the last one included.
std::vector<Bracket> bracketsOf(const FieldMapList& rows);

// The rank rewards inside a team, by runs of consecutive rows with the same TEAM_RANK_NUM:
// each run covers the team ranks above the previous run's up to its own (the first run only
// its own) and holds its rows' brackets.
struct TeamBracket {
  int firstTeamRank = 1;
  int lastTeamRank = 0;
  std::vector<Bracket> brackets;
};
std::vector<TeamBracket> teamBracketsOf(const FieldMapList& rows);
// "%d位チーム", or "%d〜%d位チーム" for a run over several team ranks.
std::string teamCaptionOf(const TeamBracket& team);

// The personal reward the points have not reached yet (the first with POINT above them,
// of the item type when one is given); empty when none is left.
FieldMap nextReward(const FieldMapList& rewards, int points, int itemType = -1);

// An event's history row once its results are out: marked as settled at `now`.
void markSettled(FieldMap& history, int64_t now);
// The final values an event top keeps in its history row when it settles.
struct FinalValues {
  int points = 0;
  int highScore = 0;
  int pointRank = 0;
  int highScoreRank = 0;
  int userTotal = 0;
};
void keepFinalValues(FieldMap& history, const FinalValues& values);

}  // namespace eventrules
