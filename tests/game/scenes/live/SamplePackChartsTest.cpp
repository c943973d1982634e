/*
 * Generates the sample pack's charts, parses their JSON as master rows and builds them with the
 * game's own ChartBuilder, so the generator is checked by what a live would get from it. One test
 * looks for the full variety of notes in each ordinary chart, the other for sheer size and width
 * in the dense one.
 */
#include <gtest/gtest.h>

#include <set>

#include "LiveCharts.h"
#include "data/master/DataMaster.h"
#include "scenes/live/ChartBuilder.h"
#include "LiveFixtures.h"
#include "support/LiveHarness.h"

namespace {

// The step is a twelfth of a beat in seconds: at 120 bpm 60 / 120 / 12, about 0.042. The bpm must
// be the song's own for note times to fit.
ChartObjects buildText(const std::string& json, float bpm) {
  const FieldMapList rows = DataMaster::parseJsonString(json, true);
  const LaneLayout lanes = livetest::layout();
  return ChartBuilder(lanes, {0.0f, 60.0f / bpm / 12, 1.0f}).build(LiveChart::fromRows(rows));
}

TEST(SamplePackCharts, every_song_has_five_charts_using_every_note_kind) {
  const std::vector<livecharts::Song> songs{{1, 120, 32}, {2, 150, 32}};
  const std::vector<livecharts::Chart> charts = livecharts::makeSamplePackCharts(songs);
  ASSERT_EQ(charts.size(), 10u);
  EXPECT_EQ(charts[0].fileName, "master_music1_1.json");
  EXPECT_EQ(charts[9].fileName, "master_music2_5.json");
  for (size_t i = 0; i < charts.size(); ++i) {
    const livecharts::Chart& chart = charts[i];
    // Charts come grouped by song, five each: indexes 0 to 4 belong to song 1, 5 to 9 to song 2.
    const livecharts::Song& song = songs[i / livecharts::kDifficulties];
    SCOPED_TRACE(chart.fileName);
    const ChartObjects built = buildText(chart.json, song.bpm);
    std::set<int> kinds, flicks, tails;
    bool turn = false, intoSwipe = false, fromSwipe = false;
    for (const auto& note : built.allNotes) {
      kinds.insert(note->kind);
      if (note->kind == Panel::kTap) flicks.insert(note->flickKind);
      // Only long notes whose end is hidden count towards the tail kinds.
      if (note->kind == Panel::kLong && note->endState == Panel::kHidden) tails.insert(note->tailKind);
      turn = turn || note->hasTurn;
      intoSwipe = intoSwipe || (note->kind == Panel::kSwipe && note->intoSwipe);
      fromSwipe = fromSwipe || (note->kind == Panel::kLong && note->fromSwipe);
    }
    EXPECT_EQ(kinds, (std::set<int>{Panel::kTap, Panel::kLong, Panel::kMultiTap, Panel::kSwipe}));
    EXPECT_EQ(flicks, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(tails, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(turn && intoSwipe && fromSwipe);
    // The generator's own note count must equal the combo a perfect play of the built chart
    // reaches.
    EXPECT_EQ(perfectPlayCombo(built), chart.notes);
    EXPECT_TRUE(std::is_sorted(chart.noteSeconds.begin(), chart.noteSeconds.end()));
    EXPECT_LT(chart.noteSeconds.back(), livecharts::songSeconds(song));
  }
}

TEST(SamplePackCharts, dense_chart_has_two_thousand_notes_and_eight_lane_chords) {
  const livecharts::Chart chart = livecharts::makeDenseChart({99, 150, 130}, 5);
  EXPECT_GE(chart.notes, 2000);
  const ChartObjects built = buildText(chart.json, 150);
  EXPECT_GE(built.noteCount, 2000);
  size_t widest = 0;
  for (const auto& note : built.allNotes) widest = std::max(widest, note->taps.size());
  EXPECT_EQ(widest, 8u);
}

}  // namespace
