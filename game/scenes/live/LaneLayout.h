// LaneLayout: where each of the eight lanes' notes come into view, where they are judged and
// where the lane's button sits, from a lane table ("master_buttons*.json") in design pixels.
#pragma once

#include <array>

#include "core/Variant.h"
#include "engine/Types.h"
#include "scenes/live/LiveChart.h"

class LaneLayout {
 public:
  struct Lane {
    engine::Vec2 start;
    engine::Vec2 perfect;
    engine::Vec2 buttonCenter;
  };

  // The table counts "PERFECT_Y" and "BUTTON_CENTER_Y" from the top edge, "START_Y" from the
  // bottom. Lanes missing from the table are marked absent: the chart leaves them empty.
  static LaneLayout fromRows(const FieldMapList& rows, float screenHeight);

  const Lane& lane(int index) const { return lanes_[index]; }
  bool hasLane(int index) const { return index < laneCount_; }
  int laneCount() const { return laneCount_; }

 private:
  std::array<Lane, LiveChart::kLanes> lanes_{};
  int laneCount_ = 0;
};
