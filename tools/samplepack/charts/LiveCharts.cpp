#include "LiveCharts.h"

#include <algorithm>

#include "ChartSheet.h"
#include "SongForm.h"

namespace livecharts {
namespace {

// Lane 8 takes no figure's notes: its extra taps ride the drums' sixteenths.
constexpr int kFreeLane = 7;

int barStart(int bar) { return (kLeadInBars + bar) * kTicksPerBar; }

void taps(ChartSheet& sheet, int at, int s) {
  const int lanes[] = {s, s + 2, s + 1, s + 3};
  for (int i = 0; i < 4; ++i) sheet.put(at + 12 * i, lanes[i], 1);
  sheet.addNotes(4);
}

void flicks(ChartSheet& sheet, int at, int s) {
  sheet.put(at, s + 1, 13);
  sheet.put(at + 12, s + 4, 12);
  sheet.put(at + 24, s + 2, 13);
  sheet.put(at + 36, s + 5, 12);
  sheet.addNotes(4);
}

// Tails of every kind: release (2), chord image (8), flick right (10) and left (11); a head
// drawn as a chord (9).
void longNotes(ChartSheet& sheet, int at, int s, bool flickTails) {
  if (flickTails) {
    sheet.hold(s + 1, at, at + 18, 10);
    sheet.hold(s + 4, at + 24, at + 42, 11);
    return;
  }
  sheet.hold(s, at, at + 24, 2);
  sheet.put(at + 12, s + 3, 9);
  for (int tick = at + 13; tick < at + 36; ++tick) sheet.put(tick, s + 3, 2, false);
  sheet.put(at + 36, s + 3, 8);
  sheet.gap(at + 37);
  sheet.addNotes(2);
}

void chords(ChartSheet& sheet, int at, int s, int difficulty) {
  sheet.put(at, s, 3);
  sheet.put(at, s + 3, 3);
  sheet.addNotes(2);
  if (difficulty < 3) return;
  for (const int lane : {s + 1, s + 2, s + 4}) sheet.put(at + 24, lane, 3);
  sheet.addNotes(3);
}

void swipes(ChartSheet& sheet, int at, int s) {
  sheet.put(at, s, 4);
  sheet.put(at + 6, s + 1, 5);
  sheet.put(at + 12, s + 2, 5);
  sheet.put(at + 18, s + 3, 4);
  sheet.put(at + 24, s + 4, 6);
  sheet.put(at + 30, s + 3, 7);
  sheet.put(at + 36, s + 2, 7);
  sheet.put(at + 42, s + 1, 6);
  sheet.addNotes(4);
}

void turns(ChartSheet& sheet, int at, int s) {
  sheet.put(at, s + 1, 4);
  sheet.put(at + 6, s + 2, 5);
  sheet.put(at + 12, s + 3, 15);
  sheet.put(at + 18, s + 2, 7);
  sheet.put(at + 24, s + 1, 6);
  sheet.put(at + 28, s + 5, 6);
  sheet.put(at + 32, s + 4, 7);
  sheet.put(at + 36, s + 3, 14);
  sheet.put(at + 40, s + 4, 5);
  sheet.put(at + 44, s + 5, 4);
  sheet.addNotes(6);
}

// A long note that runs into a swipe head: its tail is taken by the swipe, not judged.
void longIntoSwipe(ChartSheet& sheet, int at, int s) {
  for (int tick = at; tick < at + 12; ++tick) sheet.put(tick, s, 2, tick == at);
  sheet.put(at + 12, s, 4);
  sheet.put(at + 18, s + 1, 5);
  sheet.put(at + 24, s + 2, 4);
  sheet.addNotes(3);
}

// A swipe whose end runs into a long note: the finger arriving holds on into it. The swipe's
// two ends and the long note's tail are judged; the head is taken by the arriving finger
// without a judgement of its own.
void swipeIntoLong(ChartSheet& sheet, int at, int s) {
  sheet.put(at, s + 4, 6);
  sheet.put(at + 6, s + 3, 7);
  sheet.put(at + 12, s + 2, 6);
  for (int tick = at + 13; tick < at + 36; ++tick) sheet.put(tick, s + 2, 2, false);
  sheet.put(at + 36, s + 2, 2);
  sheet.gap(at + 37);
  sheet.addNotes(3);
}

void extraTaps(ChartSheet& sheet, int at, int difficulty) {
  const int count = difficulty <= 2 ? 0 : difficulty == 3 ? 2 : difficulty == 4 ? 4 : 8;
  for (int i = 0; i < count; ++i) sheet.put(at + 3 + i * (kTicksPerBar / count), kFreeLane, 1);
  sheet.addNotes(count);
}

// One bar of the dense chart; lane 0 may be held by a long note meanwhile.
void denseBar(ChartSheet& sheet, int at, bool laneZeroFree) {
  const int tapLanes[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) sheet.put(at + 6 * i, tapLanes[i], 1);
  for (int lane = laneZeroFree ? 0 : 1; lane < kLanes; ++lane) sheet.put(at + 24, lane, 3);
  sheet.put(at + 30, 1, 4);
  for (int lane = 2; lane < kLanes - 1; ++lane) sheet.put(at + 30 + 2 * (lane - 1), lane, 5);
  sheet.put(at + 42, kLanes - 1, 4);
  sheet.put(at + 44, 2, 1);
  sheet.put(at + 46, 3, 1);
  sheet.addNotes(4 + (laneZeroFree ? 8 : 7) + 2 + 2);
}

// EASY plays half the bars, never two in a row: the even bars of each first sixteen, the odd
// ones of the next, so that it meets every gesture of the form in both its shapes.
bool easyPlays(int bar) {
  constexpr int kEasyHalf = 16;
  return (bar + bar / kEasyHalf) % 2 == 0;
}

// The notes of one bar, on its melody's figure (SongForm gives each figure these very ticks).
void pattern(ChartSheet& sheet, int bar, const FormBar& form, int difficulty) {
  const int at = barStart(bar);
  const int s = form.variant ? 1 : 0;
  switch (form.figure) {
    case Figure::Quarters: taps(sheet, at, s); break;
    case Figure::Calls: flicks(sheet, at, s); break;
    case Figure::LongTones: longNotes(sheet, at, s, form.variant); break;
    case Figure::Accents: chords(sheet, at, s, difficulty); break;
    case Figure::Run: swipes(sheet, at, s); break;
    case Figure::Turn: turns(sheet, at, s); break;
    case Figure::HeldIntoRun: longIntoSwipe(sheet, at, s); break;
    case Figure::RunIntoHeld: swipeIntoLong(sheet, at, s); break;
    case Figure::Rush: denseBar(sheet, at, true); break;
  }
  extraTaps(sheet, at, difficulty);
}

}  // namespace

double secondsOfTick(int tick, float bpm) { return tick * 60.0 / bpm / 12.0; }

double songSeconds(const Song& song) {
  return (kLeadInBars + song.bars) * kBeatsPerBar * 60.0 / song.bpm + kTailSeconds;
}

Chart makeChart(const Song& song, int difficulty) {
  ChartSheet sheet;
  const std::vector<FormBar> form = songForm(song);
  for (int bar = 0; bar < song.bars; ++bar) {
    if (difficulty > 1 || easyPlays(bar)) pattern(sheet, bar, form[bar], difficulty);
  }
  return sheet.finish(song, difficulty);
}

Chart makeDenseChart(const Song& song, int difficulty) {
  constexpr int kCycle = 5;  // four bars under a held long note, then a bar of eight-lane chords
  ChartSheet sheet;
  for (int bar = 0; bar < song.bars; ++bar) {
    const int at = barStart(bar);
    const bool held = bar % kCycle < kCycle - 1 && bar + kCycle - 1 - bar % kCycle < song.bars;
    if (bar % kCycle == 0 && held) sheet.hold(0, at, at + (kCycle - 1) * kTicksPerBar - 2, 2);
    denseBar(sheet, at, !held);
  }
  return sheet.finish(song, difficulty);
}

std::vector<Chart> makeSamplePackCharts(const std::vector<Song>& songs) {
  std::vector<Chart> charts;
  for (const Song& song : songs) {
    for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) charts.push_back(makeChart(song, difficulty));
  }
  return charts;
}

}  // namespace livecharts
