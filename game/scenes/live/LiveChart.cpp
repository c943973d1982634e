/*
 * Reads chart rows into ticks and lane codes, skipping those outside the time range and sorting
 * the rest only when they are out of order.
 */
#include "scenes/live/LiveChart.h"

#include <algorithm>
#include <string>

int LiveChart::cellOf(const Variant& value) {
  switch (value.getType()) {
    case Variant::Type::Int:
    case Variant::Type::Float:
    case Variant::Type::Double:
      return value.asInt();
    case Variant::Type::String: {
      const std::string text = value.asString();
      return text.empty() ? kEmpty : leadingInt(text);
    }
    default:
      return kEmpty;
  }
}

LiveChart LiveChart::fromRows(const FieldMapList& rows) {
  LiveChart chart;
  chart.rows_.reserve(rows.size());
  for (const FieldMap& source : rows) {
    // Widened before the multiplication, so a huge BAR cannot overflow ahead of the range check.
    // BAR 2 and BEAT 12 give 108.
    const int64_t tick = static_cast<int64_t>(fieldOf(source, "BAR").asInt()) * kTicksPerBar +
                         fieldOf(source, "BEAT").asInt();
    if (tick < 0 || tick > kMaxTick) {
      ++chart.dropped_;
      continue;
    }
    Row row;
    row.tick = static_cast<int>(tick);
    for (int lane = 0; lane < kLanes; ++lane) {
      row.cells[lane] = cellOf(fieldOf(source, "BUTTON" + std::to_string(lane + 1)));
    }
    chart.rows_.push_back(row);
  }
  const auto byTick = [](const Row& a, const Row& b) { return a.tick < b.tick; };
  if (!std::is_sorted(chart.rows_.begin(), chart.rows_.end(), byTick)) {
    // Rows with the same tick keep their file order, so the result does not depend on the sort.
    std::stable_sort(chart.rows_.begin(), chart.rows_.end(), byTick);
    chart.reordered_ = true;
  }
  return chart;
}
