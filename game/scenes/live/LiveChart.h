// LiveChart: the rows of a chart file ("master_music%d_%d.json") as ticks and lane codes.
// A cell holds kEmpty when its text is empty (or the JSON value is null, a bool or missing),
// else the leading integer of its text; 0 is a cell that holds no note but is not empty.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Variant.h"

class LiveChart {
 public:
  static constexpr int kLanes = 8;
  static constexpr int kTicksPerBar = 48;
  static constexpr int kTicksPerBeat = 12;
  static constexpr int kEmpty = -1;
  // Rows beyond this tick (about 3.5 hours at 60 BPM) are dropped as broken.
  static constexpr int64_t kMaxTick = 48 * 60 * 60 * 4;

  struct Row {
    int tick = 0;
    std::array<int, kLanes> cells{};
  };

  // Rows out of time order are put in order (stable), so the builder may relate neighbours;
  // rows whose time is negative or absurdly far are dropped.
  static LiveChart fromRows(const FieldMapList& rows);
  static int cellOf(const Variant& value);

  const std::vector<Row>& rows() const { return rows_; }
  std::vector<Row>& rows() { return rows_; }
  bool wasReordered() const { return reordered_; }
  int droppedRows() const { return dropped_; }

 private:
  std::vector<Row> rows_;
  bool reordered_ = false;
  int dropped_ = 0;
};
