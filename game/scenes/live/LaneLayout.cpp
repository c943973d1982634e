/*
 * Reads up to eight rows in table order and flips the heights counted from the top, so a PERFECT_Y
 * of 100 on a screen 640 high becomes 540, while START_Y is kept.
 */
#include "scenes/live/LaneLayout.h"

#include <algorithm>

LaneLayout LaneLayout::fromRows(const FieldMapList& rows, float screenHeight) {
  LaneLayout layout;
  layout.laneCount_ = static_cast<int>(std::min<size_t>(rows.size(), LiveChart::kLanes));
  for (int i = 0; i < layout.laneCount_; ++i) {
    const FieldMap& row = rows[i];
    const auto number = [&row](const char* key) { return static_cast<float>(fieldOf(row, key).asInt()); };
    layout.lanes_[i] = {{number("START_X"), number("START_Y")},
                        {number("PERFECT_X"), screenHeight - number("PERFECT_Y")},
                        {number("BUTTON_CENTER_X"), screenHeight - number("BUTTON_CENTER_Y")}};
  }
  return layout;
}
