// Live charts come from the game server: any JSON text must build and play without a crash
// or an endless loop. The input is parsed as a chart file, built on the standard lane
// layout and played through with no touches.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/master/DataMaster.h"
#include "scenes/live/ChartBuilder.h"
#include "scenes/live/JudgeTables.h"
#include "scenes/live/LivePlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  FieldMapList lanes;
  for (int lane = 0; lane < 8; ++lane) {
    lanes.push_back({{"START_X", 568}, {"START_Y", 600}, {"PERFECT_X", 71 + 142 * lane}, {"PERFECT_Y", 520}});
  }
  const LaneLayout layout = LaneLayout::fromRows(lanes, 640);
  ChartObjects chart = ChartBuilder(layout, {0, 60.0f / 120 / 12, 1.0f})
                           .build(LiveChart::fromRows(DataMaster::parseJsonString(input, true)));
  FieldMapList spans;
  for (int ms : {40, 80, 120, 160, 0}) spans.push_back({{"SPAN", ms}, {"RATE", 1}});
  const JudgeTables tables = JudgeTables::fromRows(spans, spans, spans, {});
  LaneInput input2(false, false, LaneInput::kDefaultSlideLaneTimer);
  LiveScore score(tables, chart.noteCount, 1.0f, 1000000);
  LiveNoteView view;
  LivePlay play(chart, tables, input2, score, 1.0f, view);
  const float end = chart.activeNotes.empty() ? 0 : chart.activeNotes.front()->perfectTime + 2;
  for (float clock = -1; clock < end && clock < 600; clock += 0.25f) {
    play.step(clock);
    input2.age();
  }
  return 0;
}
