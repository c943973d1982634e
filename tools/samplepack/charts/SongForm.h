// SongForm: what each bar of a sample song's melody does, shared by its score and its charts.
// A bar's figure is a gesture of the tune (plain quarters, calls that end a phrase, long
// tones, accented chords, a run, a turn, a tone that runs on, a run that comes to rest) with
// its rhythm; the score sings it and the charts set their notes on it, so every note of a
// chart falls on a note of the tune.
#pragma once

#include <vector>

#include "LiveCharts.h"

namespace livecharts {

enum class Figure { Quarters, Calls, LongTones, Accents, Run, Turn, HeldIntoRun, RunIntoHeld, Rush };

struct FormBar {
  Figure figure = Figure::Quarters;
  // The second shape of the figure: its notes one lane over, and long tones that end on a
  // short note (the charts' flick tails) rather than overlapping in two voices.
  bool variant = false;
};

// One melody note of a bar: its start and length in ticks from the bar's start.
struct FigureNote {
  int tick = 0;
  int length = 0;
};

// Every bar of the song after the lead-in: the eight gestures in turn, their first shape in
// the first eight bars, their second in the next eight, and so on.
std::vector<FormBar> songForm(const Song& song);
// The dense song: one breathless figure on every bar.
std::vector<FormBar> rushForm(const Song& song);
// The melody's rhythm for a bar of that figure.
std::vector<FigureNote> melodyRhythm(const FormBar& bar);

}  // namespace livecharts
