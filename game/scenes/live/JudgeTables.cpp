/*
 * Turns master data rows into judgement windows in seconds and grades a time offset against them.
 * fromMaster picks the rows of the play mode and hands them to fromRows, which copies as many as
 * the fixed tables hold.
 */
#include "scenes/live/JudgeTables.h"

#include "data/master/DataMaster.h"

namespace {
constexpr float kMillisecondsPerSecond = 1000;

JudgeSpans spansOf(const FieldMapList& rows) {
  JudgeSpans spans{};
  // Missing rows leave their span at 0 and rows past the fourth are ignored. A SPAN of 50 becomes
  // 0.05.
  for (size_t i = 0; i < spans.size() && i < rows.size(); ++i) {
    spans[i] = fieldOf(rows[i], "SPAN").asFloat() / kMillisecondsPerSecond;
  }
  return spans;
}
}  // namespace

int judgeOf(float d, const JudgeSpans& spans) {
  // The first window that holds d wins, so the spans must ascend. With 0.03, 0.06, 0.1 and 0.15, a
  // d of 0.05 gives 1 and 0.2 gives -1.
  for (int j = 0; j < static_cast<int>(spans.size()); ++j) {
    if (d <= spans[j]) return j;
  }
  return -1;
}

JudgeTables JudgeTables::fromRows(const FieldMapList& tapRows, const FieldMapList& swipeRows,
                                  const FieldMapList& rateRows, const FieldMapList& comboRows) {
  JudgeTables tables;
  tables.tap = spansOf(tapRows);
  tables.swipe = spansOf(swipeRows);
  for (size_t i = 0; i < tables.rate.size() && i < rateRows.size(); ++i) {
    tables.rate[i] = fieldOf(rateRows[i], "RATE").asFloat();
  }
  for (const FieldMap& row : comboRows) {
    tables.combo.push_back({fieldOf(row, "PERCENT").asFloat(), fieldOf(row, "RATE").asFloat()});
  }
  return tables;
}

JudgeTables JudgeTables::fromMaster(int livePlayMode) {
  DataMaster* master = DataMaster::getInstance();
  const FieldMapList normal = master->getJudgeData();
  const bool pro = livePlayMode == 1;
  return fromRows(pro ? master->getJudgeDataPro() : normal,
                  pro ? master->getSwipeJudgeDataPro() : master->getSwipeJudgeData(), normal,
                  master->getComboData());
}
