/*
 * Derives the form from the bar number alone, so a song gets the same form at each call, and gives
 * each figure a fixed rhythm within a 48-tick bar.
 */
#include "SongForm.h"

namespace livecharts {
namespace {

constexpr int kGestures = 8;

}  // namespace

std::vector<FormBar> songForm(const Song& song) {
  std::vector<FormBar> form;
  for (int bar = 0; bar < song.bars; ++bar) {
    // Bar 10 gives figure 2, LongTones, and 10 / 8 = 1 makes it the variant. The cast needs the
    // eight gestures to stay first in Figure, with Rush after them.
    form.push_back({static_cast<Figure>(bar % kGestures), (bar / kGestures) % 2 == 1});
  }
  return form;
}

std::vector<FormBar> rushForm(const Song& song) { return std::vector<FormBar>(song.bars, FormBar{Figure::Rush, false}); }

// The lengths add up to 48, except for the two overlapping voices of LongTones, which add up to
// 60.
std::vector<FigureNote> melodyRhythm(const FormBar& bar) {
  switch (bar.figure) {
    case Figure::Quarters:
    case Figure::Calls: return {{0, 12}, {12, 12}, {24, 12}, {36, 12}};
    // Two voices: the second enters while the first holds, each ending where a hold's tail lies.
    case Figure::LongTones:
      if (bar.variant) return {{0, 18}, {18, 6}, {24, 18}, {42, 6}};
      return {{0, 24}, {12, 24}, {36, 12}};
    case Figure::Accents: return {{0, 24}, {24, 24}};
    case Figure::Run: return {{0, 6}, {6, 6}, {12, 6}, {18, 6}, {24, 6}, {30, 6}, {36, 6}, {42, 6}};
    case Figure::Turn:
      return {{0, 6}, {6, 6}, {12, 6}, {18, 6}, {24, 4}, {28, 4}, {32, 4}, {36, 4}, {40, 4}, {44, 4}};
    case Figure::HeldIntoRun: return {{0, 12}, {12, 6}, {18, 6}, {24, 24}};
    case Figure::RunIntoHeld: return {{0, 6}, {6, 6}, {12, 24}, {36, 12}};
    case Figure::Rush: break;
  }
  return {{0, 6},  {6, 6},  {12, 6}, {18, 6}, {24, 6}, {30, 2}, {32, 2},
          {34, 2}, {36, 2}, {38, 2}, {40, 2}, {42, 2}, {44, 2}, {46, 2}};
}

}  // namespace livecharts
