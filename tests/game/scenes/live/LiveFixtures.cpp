/*
 * Builds the charts, lanes, timing and judge tables that the live tests share. build() runs the
 * whole path from cells to notes: chartRows, LiveChart::fromRows, then ChartBuilder. Tests state
 * results worked out from these numbers, so changing one here changes what they must expect.
 */
#include "LiveFixtures.h"

namespace livetest {

FieldMapList chartRows(const std::vector<CellRow>& rows) {
  FieldMapList out;
  for (const CellRow& row : rows) {
    // Splits the tick as the chart tables do: with 48 ticks a bar, tick 72 becomes BAR 1, BEAT 24.
    FieldMap map{{"BAR", row.tick / LiveChart::kTicksPerBar}, {"BEAT", row.tick % LiveChart::kTicksPerBar}};
    for (int lane = 0; lane < LiveChart::kLanes; ++lane) {
      // Lanes beyond the given cells get empty text, so a short row closes long notes in those
      // lanes.
      map["BUTTON" + std::to_string(lane + 1)] = lane < static_cast<int>(row.cells.size()) ? row.cells[lane] : "";
    }
    out.push_back(map);
  }
  return out;
}

FieldMapList laneRows() {
  FieldMapList rows;
  for (int lane = 0; lane < LiveChart::kLanes; ++lane) {
    const int x = 71 + 142 * lane;
    rows.push_back({{"START_X", 568}, {"START_Y", 600}, {"PERFECT_X", x}, {"PERFECT_Y", 520},
                    {"BUTTON_CENTER_X", x}, {"BUTTON_CENTER_Y", 520}});
  }
  return rows;
}

LaneLayout layout() { return LaneLayout::fromRows(laneRows(), kScreenHeight); }

// 120 BPM with 12 ticks a beat: 60 / 120 / 12 = 1/24 second a tick.
ChartTiming timing() { return {0.0f, 60.0f / 120 / 12, 1.0f}; }

ChartObjects build(const std::vector<CellRow>& rows) {
  const LaneLayout lanes = layout();
  return ChartBuilder(lanes, timing()).build(LiveChart::fromRows(chartRows(rows)));
}

namespace {
FieldMapList spanRows(std::vector<int> spans) {
  FieldMapList rows{};
  for (int span : spans) rows.push_back({{"SPAN", span}});
  return rows;
}
}  // namespace

JudgeTables tables(bool pro) {
  // Spans are in milliseconds, so 30 becomes 0.030 s. The fifth row, with span 0, is for a miss
  // and gives the rate 0.
  FieldMapList rates = spanRows({30, 60, 90, 120, 0});
  const float rate[] = {1.0f, 0.8f, 0.5f, 0.2f, 0.0f};
  for (int i = 0; i < 5; ++i) rates[i]["RATE"] = rate[i];
  const FieldMapList combo{{{"PERCENT", 0}, {"RATE", 1.0f}}, {{"PERCENT", 50}, {"RATE", 1.1f}}};
  // Pro mode narrows the tap windows; the swipe windows are the same in both modes.
  return JudgeTables::fromRows(pro ? spanRows({20, 40, 60, 80}) : spanRows({30, 60, 90, 120}),
                               spanRows({50, 100, 150, 200}), rates, combo);
}

}  // namespace livetest
