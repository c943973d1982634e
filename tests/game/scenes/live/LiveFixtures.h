// Small charts, lane tables and judge tables for the live's rule tests.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"
#include "scenes/live/ChartBuilder.h"
#include "scenes/live/JudgeTables.h"
#include "scenes/live/LaneLayout.h"
#include "scenes/live/LiveChart.h"

namespace livetest {

constexpr float kScreenHeight = 640;

// One chart row: the tick and eight cells as text ("" is an empty cell).
struct CellRow {
  int tick;
  std::vector<std::string> cells;
};

FieldMapList chartRows(const std::vector<CellRow>& rows);
FieldMapList laneRows();
LaneLayout layout();
// 120 BPM, timing 0, travel time 1 s.
ChartTiming timing();
ChartObjects build(const std::vector<CellRow>& rows);

// Spans in ms: tap 30/60/90/120, pro 20/40/60/80, swipe 50/100/150/200; rates 1, .8, .5, .2, 0.
JudgeTables tables(bool pro = false);

}  // namespace livetest
