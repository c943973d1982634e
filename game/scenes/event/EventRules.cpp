/*
 * Works out an event's phase, the paging of its rankings and the grouping and choice of its
 * rewards. The functions keep no state: each result follows from the arguments, with time passed
 * in by the caller. Offsets count from 0 and ranks from 1.
 */
#include "scenes/event/EventRules.h"

#include <algorithm>
#include <cmath>

#include "data/master/MasterRows.h"

namespace eventrules {

// Each phase includes its first instant and excludes its last, so now equal to END is already
// tallying. The chain of tests relies on END, DELIVERY and COMPLETE being in that order.
int phaseOf(const FieldMap& eventRow, int64_t now) {
  if (now < masterrows::instantOf(eventRow, "START") || now >= masterrows::instantOf(eventRow, "COMPLETE")) {
    return kOutside;
  }
  if (now < masterrows::instantOf(eventRow, "END")) return kRunning;
  if (now < masterrows::instantOf(eventRow, "DELIVERY")) return kTallying;
  return kResults;
}

bool isOpen(const FieldMap& eventRow, int64_t now) {
  return now >= masterrows::instantOf(eventRow, "START") && now < masterrows::instantOf(eventRow, "COMPLETE");
}

int pageLeft(int offset) { return std::max(0, offset - kPageSize); }
int pageRight(int offset, int totalCount) { return offset + kPageSize <= totalCount ? offset + kPageSize : offset; }
int pageLeft2(int offset) { return std::max(0, offset - kLongStep); }

int pageRight2(int offset, int totalCount) {
  // Tries the long step first, then steps shorter by one page each, and stays put if not even one
  // page fits.
  for (int step = kLongStep; step >= kPageSize; step -= kPageSize) {
    if (offset + step <= totalCount) return offset + step;
  }
  return offset;
}

int ownPageOffset(int ownRank, int count) {
  if (count <= 0) return 0;
  // Rank 25 with 10 to a page gives ceil(2.5) = 3, so the offset is two pages on. Rank 0 gives
  // page 0, which the max below lifts to offset 0.
  const int page = static_cast<int>(std::ceil(static_cast<double>(ownRank) / count));
  return std::max(0, (page - 1) * kPageSize);
}

int pageNumber(int offset, int count) {
  // The + 1 turns the offset into a rank: offset 20 with 10 to a page is rank 21, on page 3.
  return count <= 0 ? 1 : static_cast<int>(std::ceil(static_cast<double>(offset + 1) / count));
}

int ownPageNumber(int ownRank, int count) {
  return count <= 0 ? 0 : static_cast<int>(std::ceil(static_cast<double>(ownRank) / count));
}

// RANK_NUM 1, 3, 3, 10 yields ranks 1-1, 2-3 with two rows, and 4-10. Rows must come in ascending
// rank, since only the latest bracket is compared.
std::vector<Bracket> bracketsOf(const FieldMapList& rows) {
  std::vector<Bracket> brackets;
  for (const FieldMap& row : rows) {
    const int last = fieldOf(row, "RANK_NUM").asInt();
    if (brackets.empty() || brackets.back().lastRank != last) {
      const int first = brackets.empty() ? 1 : brackets.back().lastRank + 1;
      brackets.push_back({first, last, {}});
    }
    brackets.back().rows.push_back(row);
  }
  return brackets;
}

// Returns the first row above the points, so the nearest reward comes out only from rows in
// ascending POINT. A POINT equal to the points counts as reached, and a negative itemType accepts
// every type.
FieldMap nextReward(const FieldMapList& rewards, int points, int itemType) {
  for (const FieldMap& row : rewards) {
    if (itemType >= 0 && fieldOf(row, "ITEM_TYPE").asInt() != itemType) continue;
    if (fieldOf(row, "POINT").asInt() > points) return row;
  }
  return {};
}

}  // namespace eventrules
