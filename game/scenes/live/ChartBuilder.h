// ChartBuilder: turns a chart and a lane layout into the live's notes and trail pieces, in
// three passes (taps, flicks and long notes lane by lane; swipe chains; simultaneous taps),
// and orders them for the play step. Runs once per live, in one frame.
//
// noteCount, the divisor of the score per note and of the combo rate, counts each tap, flick,
// long-note head, swipe head and end, and lane of a simultaneous tap, and a long note's tail
// only where an empty cell (or the chart's end) closes it. A tail closed by another note and a
// swipe's turn point are judged and raise the combo without being counted, so a perfect
// play's combo may pass noteCount.
#pragma once

#include <memory>
#include <vector>

#include "engine/Types.h"
#include "scenes/live/LaneLayout.h"
#include "scenes/live/LiveChart.h"
#include "scenes/live/Panel.h"

struct ChartTiming {
  float timingOffset = 0;    // seconds added to every note time
  float secondsPerTick = 0;  // 60 / BPM / 12
  float travelTime = 0;      // seconds from a note's start point to its judgement point
};

struct ChartObjects {
  // Owners, in creation order; trail pieces and chain links point into allNotes.
  std::vector<std::unique_ptr<Panel>> allNotes;
  std::vector<std::unique_ptr<Panel>> allTrails;
  // Latest spawn first; the play step works from the back.
  std::vector<Panel*> activeNotes;
  std::vector<Panel*> activeTrails;
  int noteCount = 0;
  engine::Size straightPieceSize;
  engine::Size slantedPieceSize;
};

class ChartBuilder {
 public:
  static constexpr float kStraightPieceWidth = 134;
  static constexpr float kSlantedPieceHeight = 67;
  static constexpr int kSlantedPieces = 30;
  static constexpr float kTrailAlphaStep = 26;
  static constexpr float kTrailAlphaMax = 178;
  static constexpr float kPixelsPerStraightPiece = 10;

  ChartBuilder(const LaneLayout& layout, ChartTiming timing);
  ChartObjects build(const LiveChart& chart);

  // Latest spawn time first; equal times keep their input order.
  static std::vector<Panel*> sortNodes(const std::vector<std::unique_ptr<Panel>>& list);

 private:
  using Rows = std::vector<LiveChart::Row>;

  void buildLane(int lane);
  void buildChains();
  void buildSimultaneousTaps();
  Panel* addNote(int kind, int lane, int row);
  void addLocus(int lane, float spawnTime, float perfectTime, float& alpha, bool isLast, int ownerIndex);
  void addLocus2(int fromLane, int toLane, int ticks, float spawnTime, float perfectTime, int ownerIndex);
  void continueChain(Panel* head, int row, int lane);
  bool isSimultaneous(int row, bool flickTail) const;
  float perfectTimeOf(int row) const;
  int cell(int row, int lane) const { return rows_[row].cells[lane]; }

  const LaneLayout& layout_;
  ChartTiming timing_;
  Rows rows_;
  ChartObjects out_;
};
