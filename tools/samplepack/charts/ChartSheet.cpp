/*
 * Gathers cells in a map ordered by tick, so patterns may write in any order, and a later write to
 * the same cell replaces the earlier one. The note count is kept apart from the cells: hold adds
 * its own two, while callers of put add theirs.
 */
#include "ChartSheet.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace livecharts {

void ChartSheet::put(int tick, int lane, int code, bool judged) {
  rows_[tick][lane] = std::to_string(code);
  if (judged) judgedTicks_.insert(tick);
}

void ChartSheet::gap(int tick) { rows_[tick]; }

// From 0 to 24, ticks 0 to 23 get code 2 with only tick 0 judged, 24 gets the judged tail and 25
// an empty row.
void ChartSheet::hold(int lane, int from, int to, int tailCode) {
  for (int tick = from; tick < to; ++tick) put(tick, lane, 2, tick == from);
  put(to, lane, tailCode);
  gap(to + 1);
  notes_ += 2;
}

Chart ChartSheet::finish(const Song& song, int difficulty) const {
  nlohmann::json rows = nlohmann::json::array();
  nlohmann::json header = {{"BAR", "BAR"}, {"BEAT", "BEAT"}};
  for (int lane = 1; lane <= kLanes; ++lane) header["BUTTON" + std::to_string(lane)] = "BUTTON" + std::to_string(lane);
  rows.push_back(header);
  for (const auto& [tick, cells] : rows_) {
    nlohmann::json row = {{"BAR", tick / kTicksPerBar}, {"BEAT", tick % kTicksPerBar}};
    for (int lane = 0; lane < kLanes; ++lane) row["BUTTON" + std::to_string(lane + 1)] = cells[lane];
    rows.push_back(row);
  }
  Chart chart;
  char name[64];
  std::snprintf(name, sizeof name, "master_music%d_%d.json", song.musicId, difficulty);
  chart.fileName = name;
  chart.json = rows.dump();
  // A chord gives one time here, though each of its lanes may count in the notes.
  for (const int tick : judgedTicks_) chart.noteSeconds.push_back(secondsOfTick(tick, song.bpm));
  chart.notes = notes_;
  return chart;
}

}  // namespace livecharts
