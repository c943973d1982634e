// ChartSheet: a chart under construction, cell by cell, with the ticks that hold a judged
// note. Patterns write into it; it writes the rows in time order.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "LiveCharts.h"

namespace livecharts {

class ChartSheet {
 public:
  void put(int tick, int lane, int code, bool judged = true);
  // A row whose cells are all empty, so a long note before it ends there.
  void gap(int tick);
  // A long note held from `from` to `to` (a row each tick), ending with `tailCode`.
  void hold(int lane, int from, int to, int tailCode);
  void addNotes(int n) { notes_ += n; }

  Chart finish(const Song& song, int difficulty) const;

 private:
  std::map<int, std::array<std::string, kLanes>> rows_;
  std::set<int> judgedTicks_;
  int notes_ = 0;
};

}  // namespace livecharts
