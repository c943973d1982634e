// JudgeTables: the judgement windows of a live (tap and swipe, normal or pro mode), the score
// factor of each judgement and the combo-rate table, read from master data.
#pragma once

#include <array>
#include <vector>

#include "core/Variant.h"

enum Judge { kPerfect = 0, kGreat = 1, kGood = 2, kBad = 3, kMiss = 4 };

// Four windows in seconds: PERFECT, GREAT, GOOD, BAD.
using JudgeSpans = std::array<float, 4>;

// The judgement of an offset of d seconds from the perfect time, or -1 beyond the BAD window.
int judgeOf(float d, const JudgeSpans& spans);

struct ComboStep {
  float percent = 0;
  float rate = 1;
};

struct JudgeTables {
  JudgeSpans tap{};
  JudgeSpans swipe{};
  std::array<float, 5> rate{};
  std::vector<ComboStep> combo;

  // Spans from the "SPAN" (milliseconds) of rows 0..3; rates from "RATE" of rows 0..4 of the
  // normal tap table; combo steps from "PERCENT" and "RATE".
  static JudgeTables fromRows(const FieldMapList& tapRows, const FieldMapList& swipeRows,
                              const FieldMapList& rateRows, const FieldMapList& comboRows);
  // Reads the tables of the play mode (1 = pro) from DataMaster.
  static JudgeTables fromMaster(int livePlayMode);
};
