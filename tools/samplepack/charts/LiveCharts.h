// LiveCharts: writes the sample pack's live charts ("master_music%d_%d.json", plain JSON
// text ready to be sealed like every master table): for each song, five difficulties that
// use every note kind, and one dense chart for the benchmarks. The notes stand on the
// figures of the song's form (SongForm), which its score sings: each chart comes with the
// times at which a note is judged.
#pragma once

#include <string>
#include <vector>

namespace livecharts {

constexpr int kDifficulties = 5;
constexpr int kLanes = 8;
constexpr int kTicksPerBar = 48;
constexpr int kLeadInBars = 2;
constexpr int kBeatsPerBar = 4;
constexpr double kTailSeconds = 2;

struct Song {
  int musicId = 0;
  float bpm = 120;
  int bars = 32;  // after the lead-in
};

struct Chart {
  std::string fileName;             // "master_music%d_%d.json"
  std::string json;                 // header element, then one object a row
  std::vector<double> noteSeconds;  // ascending judged times from the song's start, timing 0
  int notes = 0;                    // judgements a perfect play makes (every lane of a chord)
};

// Difficulty 1 (EASY) to 5 (MOTHER).
Chart makeChart(const Song& song, int difficulty);
// At least 2,000 notes: eight-lane chords, long notes held over bars, swipe chains.
Chart makeDenseChart(const Song& song, int difficulty);
// Every chart of the pack for these songs: five each.
std::vector<Chart> makeSamplePackCharts(const std::vector<Song>& songs);
// Seconds of a tick at the song's tempo (12 ticks a beat).
double secondsOfTick(int tick, float bpm);
// The shortest song audio that holds the charts of this song: lead-in, bars and a tail.
double songSeconds(const Song& song);

}  // namespace livecharts
