/*
 * Works out event phases, ranking pages and reward tables from plain rows and numbers, without
 * touching the screen. Paging runs from pagingOf, which picks the ranking by the name's prefix, to
 * pagedOffset, which turns the rest of the name into a new offset. Offsets count entries from 0
 * while ranks and page numbers count from 1, and the formulas depend on that difference. The
 * functions keep no state; the caller stores the offset or history row.
 */
#include "widgets/event/EventRules.h"

#include <algorithm>
#include <cmath>

#include "data/master/MasterRows.h"
#include "engine/TextFormat.h"

namespace eventrules {

// Each time belongs to the phase it begins. With START 100, END 200, DELIVERY 300 and COMPLETE
// 400, 199 is running, 200 tallying, 300 results and 400 outside. The tests rely on the times
// being in that order.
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
// A page starts at an entry that exists: the last page is as far as the arrows go.
int pageRight(int offset, int totalCount) { return offset + kPageSize < totalCount ? offset + kPageSize : offset; }
int pageLeft2(int offset) { return std::max(0, offset - kLongStep); }

int pageRight2(int offset, int totalCount) {
  // With offset 20 and 75 entries, 120, 100 and 80 are past the end, so the step of 40 is taken
  // and the result is 60.
  for (int step = kLongStep; step >= kPageSize; step -= kPageSize) {
    if (offset + step < totalCount) return offset + step;
  }
  return offset;
}

int ownPageOffset(int ownRank, int count) {
  if (count <= 0) return 0;
  // Divided as doubles, since integer division would drop the part that ceil rounds up. For a
  // count of 20, rank 40 gives page 2 and offset 20, rank 41 page 3 and offset 40.
  const int page = static_cast<int>(std::ceil(static_cast<double>(ownRank) / count));
  // Rank 0 gives page 0 and so -20, which is raised to 0.
  return std::max(0, (page - 1) * kPageSize);
}

int pageNumber(int offset, int count) {
  // The + 1 turns the offset into a rank: offset 40 with a count of 20 is entry 41, on page 3.
  return count <= 0 ? 1 : static_cast<int>(std::ceil(static_cast<double>(offset + 1) / count));
}

int ownPageNumber(int ownRank, int count) {
  // Rank 0 gives page 0, which never equals a pageNumber of a non-negative offset, so an unranked
  // player has no own page.
  return count <= 0 ? 0 : static_cast<int>(std::ceil(static_cast<double>(ownRank) / count));
}

std::optional<int> pagedOffset(const std::string& action, int offset, const FieldMap& header, const char* ownKey) {
  const int total = fieldOf(header, "totalcount").asInt();
  if (action == "Left") return pageLeft(offset);
  if (action == "Right") return pageRight(offset, total);
  if (action == "Left2") return pageLeft2(offset);
  if (action == "Right2") return pageRight2(offset, total);
  if (action == "MyPage") return ownPageOffset(fieldOf(header, ownKey).asInt(), fieldOf(header, "count").asInt());
  if (action == "Top") return 0;
  return std::nullopt;
}

std::optional<Paging> pagingOf(const std::string& name, int pointOffset, int highScoreOffset, const FieldMap& pointHeader,
                               const FieldMap& highScoreHeader) {
  static const std::string kPoints = "onPointRanking";
  static const std::string kHighScores = "onHighScoreRanking";
  // True only when the name starts with the prefix; "onPointRankingLeft2" leaves "Left2" as the
  // action.
  const bool points = name.rfind(kPoints, 0) == 0;
  if (!points && name.rfind(kHighScores, 0) != 0) return std::nullopt;
  const std::optional<int> next =
      points ? pagedOffset(name.substr(kPoints.size()), pointOffset, pointHeader, "pointranking")
             : pagedOffset(name.substr(kHighScores.size()), highScoreOffset, highScoreHeader, "highscoreranking");
  if (!next) return std::nullopt;
  return Paging{points, *next};
}

std::vector<Bracket> bracketsOf(const FieldMapList& rows) {
  std::vector<Bracket> brackets;
  for (const FieldMap& row : rows) {
    const int last = fieldOf(row, "RANK_NUM").asInt();
    if (brackets.empty() || brackets.back().lastRank != last) {
      // The table holds only last ranks, so each first rank follows from the bracket before.
      // RANK_NUM 1, 3, 3, 10 gives 1 to 1, 2 to 3 with two rows, and 4 to 10; the rows must be in
      // rising order.
      const int first = brackets.empty() ? 1 : brackets.back().lastRank + 1;
      brackets.push_back({first, last, {}});
    }
    brackets.back().rows.push_back(row);
  }
  return brackets;
}

std::vector<TeamBracket> teamBracketsOf(const FieldMapList& rows) {
  std::vector<TeamBracket> teams;
  std::vector<FieldMapList> runs;
  for (const FieldMap& row : rows) {
    const int last = fieldOf(row, "TEAM_RANK_NUM").asInt();
    if (teams.empty() || teams.back().lastTeamRank != last) {
      const int first = teams.empty() ? last : teams.back().lastTeamRank + 1;
      teams.push_back({first, last, {}});
      runs.emplace_back();
    }
    runs.back().push_back(row);
  }
  // Each run is split on its own, so the ranks inside every team start again at 1.
  for (size_t i = 0; i < teams.size(); ++i) teams[i].brackets = bracketsOf(runs[i]);
  return teams;
}

std::string teamCaptionOf(const TeamBracket& team) {
  if (team.firstTeamRank == team.lastTeamRank) return engine::formatText("%d位チーム", team.lastTeamRank);
  return engine::formatText("%d〜%d位チーム", team.firstTeamRank, team.lastTeamRank);
}

FieldMap nextReward(const FieldMapList& rewards, int points, int itemType) {
  for (const FieldMap& row : rewards) {
    if (itemType >= 0 && fieldOf(row, "ITEM_TYPE").asInt() != itemType) continue;
    // Points equal to POINT count as reached. The first match wins, so it is the nearest reward
    // only if the rows rise by POINT.
    if (fieldOf(row, "POINT").asInt() > points) return row;
  }
  return {};
}

void markSettled(FieldMap& history, int64_t now) {
  history["PRESENT_STATUS"] = 1;
  history["SYSTEM_ACCESS_TIME"] = static_cast<int>(now);
}

void keepFinalValues(FieldMap& history, const FinalValues& values) {
  history["FINAL_TOTAL_EVENT_POINT"] = values.points;
  history["FINAL_HIGH_SCORE"] = values.highScore;
  history["FINAL_TOTAL_EVENT_POINT_RANK"] = values.pointRank;
  history["FINAL_HIGH_SCORE_RANK"] = values.highScoreRank;
  history["FINAL_TOTAL_USER_EVENT_POINT"] = values.userTotal;
}

}  // namespace eventrules
