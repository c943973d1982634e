/*
 * Feeds small charts through LiveChart::fromRows and ChartBuilder and checks the notes, chains,
 * trails and counts that come out. A chart is written as ticks, each with the text of its cells
 * from lane 0 on. Most tests use livetest::build, with zero offset and 1/24 second a tick; those
 * that need another tempo or lane table call ChartBuilder directly. The expected values therefore
 * depend on the numbers in the shared fixtures.
 */
#include <gtest/gtest.h>

#include "LiveFixtures.h"

using livetest::build;

namespace {
int countKind(const ChartObjects& chart, int kind) {
  int n = 0;
  for (const auto& note : chart.allNotes) n += note->kind == kind;
  return n;
}
}  // namespace

// Empty text, a null variant and a bool read as kEmpty, while "0" is a real cell of value 0. The
// difference matters to the builder: an empty cell closes a long note and a zero keeps it open.
// Text after the leading digits is ignored, so "12x" reads as 12.
TEST(LiveChart, cells_read_empty_zero_and_leading_digits) {
  EXPECT_EQ(LiveChart::cellOf(Variant("")), LiveChart::kEmpty);
  EXPECT_EQ(LiveChart::cellOf(Variant()), LiveChart::kEmpty);
  EXPECT_EQ(LiveChart::cellOf(Variant(true)), LiveChart::kEmpty);
  EXPECT_EQ(LiveChart::cellOf(Variant("0")), 0);
  EXPECT_EQ(LiveChart::cellOf(Variant("12x")), 12);
  EXPECT_EQ(LiveChart::cellOf(Variant(3)), 3);
}

TEST(LiveChart, rows_out_of_time_order_are_put_in_order) {
  // The two rows at tick 96 use different lanes, so the checks below can tell which came first.
  // Sorting must be stable: 96, 48, 96 becomes 48, first 96, second 96.
  const LiveChart chart = LiveChart::fromRows(livetest::chartRows({{96, {"1"}}, {48, {"", "1"}}, {96, {"", "", "1"}}}));
  ASSERT_EQ(chart.rows().size(), 3u);
  EXPECT_TRUE(chart.wasReordered());
  EXPECT_EQ(chart.rows()[0].tick, 48);
  EXPECT_EQ(chart.rows()[1].cells[0], 1);  // equal ticks keep their order
  EXPECT_EQ(chart.rows()[2].cells[2], 1);
}

TEST(LiveChart, rows_with_impossible_times_are_dropped) {
  FieldMapList rows = livetest::chartRows({{0, {"1"}}});
  // At 48 ticks a bar this tick does not fit an int. The row has to be dropped, not wrapped round
  // to some other time.
  rows.push_back({{"BAR", 2147483647}, {"BEAT", 40}, {"BUTTON1", "1"}});
  // A negative bar would put the note before the chart starts, at tick -144.
  rows.push_back({{"BAR", -3}, {"BEAT", 0}, {"BUTTON1", "1"}});
  const LiveChart chart = LiveChart::fromRows(rows);
  EXPECT_EQ(chart.rows().size(), 1u);
  EXPECT_EQ(chart.droppedRows(), 2);
}

// The long note runs from tick 0 to tick 1, which is 5000 seconds here. The number of trail pieces
// must stay bounded instead of growing with that length.
TEST(ChartBuilder, an_absurd_tempo_keeps_the_trail_of_a_long_note_small) {
  const LaneLayout lanes = livetest::layout();
  // 0.001 BPM: one tick lasts five thousand seconds.
  const ChartObjects chart = ChartBuilder(lanes, {0, 60.0f / 0.001f / 12, 1.0f})
                                 .build(LiveChart::fromRows(livetest::chartRows({{0, {"2"}}, {1, {"2"}}, {2, {""}}})));
  EXPECT_LE(chart.allTrails.size(), 100u);
}

TEST(ChartBuilder, note_time_is_offset_plus_ticks_times_seconds_per_tick) {
  // BAR 1, BEAT 24 at 120 BPM: tick 72, 1/24 s a tick, 3.0 s.
  const ChartObjects chart = build({{72, {"1"}}});
  ASSERT_EQ(chart.allNotes.size(), 1u);
  EXPECT_FLOAT_EQ(chart.allNotes[0]->perfectTime, 3.0f);
  // The third timing value, 1.0 second, is how long before its perfect time a note spawns: 3.0 -
  // 1.0 = 2.0.
  EXPECT_FLOAT_EQ(chart.allNotes[0]->spawnTime, 2.0f);
  EXPECT_EQ(chart.allNotes[0]->id, Panel::kIdBase);
  // The lane table gives y as 520, and the layout turns it over against the screen height.
  EXPECT_FLOAT_EQ(chart.allNotes[0]->perfectPos.y, livetest::kScreenHeight - 520);
}

TEST(ChartBuilder, taps_and_flicks_take_their_kinds) {
  // The kinds do not follow the order of the cell values: 12 gives flick kind 2 and 13 gives 1.
  const ChartObjects chart = build({{0, {"1", "12", "13"}}});
  ASSERT_EQ(chart.allNotes.size(), 3u);
  EXPECT_EQ(chart.allNotes[0]->flickKind, 0);
  EXPECT_EQ(chart.allNotes[1]->flickKind, 2);
  EXPECT_EQ(chart.allNotes[2]->flickKind, 1);
  EXPECT_EQ(chart.noteCount, 3);
}

TEST(ChartBuilder, long_note_runs_to_its_last_row) {
  const ChartObjects chart = build({{0, {"2"}}, {1, {"2"}}, {2, {"2"}}, {3, {"8"}}, {4, {""}}});
  ASSERT_EQ(countKind(chart, Panel::kLong), 1);
  const Panel& note = *chart.allNotes[0];
  // The cell 8 at tick 3 still belongs to the note and sets its tail kind; the empty cell at tick
  // 4 closes it. The end is therefore 3/24 = 0.125 s, not 4/24.
  EXPECT_FLOAT_EQ(note.endPerfectTime, 3 * livetest::timing().secondsPerTick);
  EXPECT_EQ(note.tailKind, 2);
  EXPECT_EQ(note.endState, Panel::kHidden);
  // Head and tail count one each, although they share a single Panel.
  EXPECT_EQ(chart.noteCount, 2);
  EXPECT_FALSE(chart.allTrails.empty());
  for (const auto& piece : chart.allTrails) EXPECT_EQ(piece->ownerIndex, 0);
}

TEST(ChartBuilder, single_long_row_has_no_tail) {
  const ChartObjects chart = build({{0, {"2"}}, {1, {""}}});
  // With no second row there is nothing to release, so the end starts out as already judged.
  EXPECT_EQ(chart.allNotes[0]->endState, Panel::kJudged);
  EXPECT_EQ(chart.noteCount, 1);
}

TEST(ChartBuilder, a_zero_cell_keeps_a_long_note_open_and_an_empty_one_closes_it) {
  // The 2 at tick 2 joins the note still open from tick 0. In the second chart the empty cell has
  // closed that note, so the same 2 starts a new one.
  const ChartObjects open = build({{0, {"2"}}, {1, {"0"}}, {2, {"2"}}, {3, {""}}});
  EXPECT_EQ(countKind(open, Panel::kLong), 1);
  const ChartObjects closed = build({{0, {"2"}}, {1, {""}}, {2, {"2"}}, {3, {""}}});
  EXPECT_EQ(countKind(closed, Panel::kLong), 2);
}

TEST(ChartBuilder, only_tails_closed_by_an_empty_cell_or_the_end_are_counted) {
  // Each expected count adds heads and counted tails. The tail closed by a tap gives head + tap =
  // 2, and the one running into a swipe gives long head + swipe head + swipe end = 3; in both the
  // long note's tail adds nothing.
  const struct {
    const char* what;
    std::vector<livetest::CellRow> rows;
    int noteCount;
  } cases[] = {
      {"2 2 2 8, then empty", {{0, {"2"}}, {1, {"2"}}, {2, {"2"}}, {3, {"8"}}, {4, {""}}}, 2},
      {"a tail at the chart's end", {{0, {"2"}}, {12, {"2"}}}, 2},
      {"a tail closed by a tap", {{0, {"2"}}, {12, {"2"}}, {24, {"1"}}}, 2},
      {"a tail running into a swipe head", {{0, {"2"}}, {12, {"2"}}, {24, {"4"}}, {30, {"", "4"}}}, 3},
      {"a head alone", {{0, {"2"}}, {1, {""}}}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(build(c.rows).noteCount, c.noteCount) << c.what;
  // The tail closed by a tap is still there to be judged.
  const ChartObjects closedByTap = build({{0, {"2"}}, {12, {"2"}}, {24, {"1"}}});
  // Being left out of noteCount does not mark the tail as judged, so the two facts must be kept
  // apart.
  EXPECT_EQ(closedByTap.allNotes[0]->endState, Panel::kHidden);
}

TEST(ChartBuilder, swipe_chain_links_its_points_and_counts_head_and_end_only) {
  // The chain moves through lanes 0, 1, 2, 1, 0. The head is a note of its own and is not in its
  // chain list, so five swipe notes give a chain of four.
  const ChartObjects chart = build({{0, {"4"}}, {6, {"", "5"}}, {12, {"", "", "15"}}, {18, {"", "7"}},
                                    {24, {"6"}}});
  ASSERT_EQ(countKind(chart, Panel::kSwipe), 5);
  const Panel& head = *chart.allNotes[0];
  ASSERT_EQ(head.chain.size(), 4u);
  EXPECT_FALSE(head.chain[0]->isScored);
  EXPECT_TRUE(head.chain[1]->isScored);  // turn point
  // The point after the turn carries the turn's data: it lies in lane 1 itself, but its turnLane
  // is 2, the lane of the 15 cell.
  EXPECT_TRUE(head.chain[2]->hasTurn);
  EXPECT_EQ(head.chain[2]->turnLane, 2);
  EXPECT_EQ(head.chain[2]->turnReverse, 12);
  EXPECT_TRUE(head.chain[3]->isChainEnd);
  EXPECT_EQ(head.chain[3]->chainIndex, 3);
  EXPECT_EQ(head.chain[3]->chainHead, &head);
  EXPECT_EQ(chart.noteCount, 2);  // the turn point is scored but not counted
  // Each of the four links crosses to a neighbouring lane and is drawn with the slanted number of
  // pieces.
  EXPECT_EQ(chart.allTrails.size(), 4u * ChartBuilder::kSlantedPieces);
}

TEST(ChartBuilder, pass_through_point_not_next_to_the_chain_is_skipped) {
  // The 5 lies in lane 2, two lanes from the head in lane 0, so it makes no note. The 4 in lane 1
  // is next to the head and ends the chain.
  const ChartObjects chart = build({{0, {"4"}}, {6, {"", "", "5"}}, {12, {"", "4"}}});
  ASSERT_EQ(countKind(chart, Panel::kSwipe), 2);
  EXPECT_EQ(chart.allNotes[0]->chain.size(), 1u);
  EXPECT_EQ(chart.noteCount, 2);
}

TEST(ChartBuilder, simultaneous_taps_of_a_row_make_one_note) {
  const ChartObjects chart = build({{0, {"3", "", "3"}}});
  ASSERT_EQ(chart.allNotes.size(), 1u);
  EXPECT_EQ(chart.allNotes[0]->kind, Panel::kMultiTap);
  EXPECT_EQ(chart.allNotes[0]->taps.size(), 2u);
  // The count goes by tapped lanes, not by Panel objects, so this one note adds 2.
  EXPECT_EQ(chart.noteCount, 2);
}

TEST(ChartBuilder, empty_chart_builds_nothing) {
  const ChartObjects chart = build({});
  EXPECT_TRUE(chart.allNotes.empty());
  EXPECT_EQ(chart.noteCount, 0);
}

TEST(ChartBuilder, active_lists_are_latest_first_and_equal_times_keep_creation_order) {
  // The two notes at tick 0 must stay in lane order 0, 1 behind the later one. Simply reversing
  // the creation order would give 2, 1, 0.
  const ChartObjects chart = build({{0, {"1", "1"}}, {24, {"", "", "1"}}});
  ASSERT_EQ(chart.activeNotes.size(), 3u);
  EXPECT_EQ(chart.activeNotes[0]->lane, 2);
  EXPECT_EQ(chart.activeNotes[1]->lane, 0);
  EXPECT_EQ(chart.activeNotes[2]->lane, 1);
}

TEST(ChartBuilder, lanes_missing_from_the_lane_table_stay_empty) {
  FieldMapList lanes = livetest::laneRows();
  // Lanes 0 to 3 remain, so the cell in lane 5 has no place on screen and makes no note.
  lanes.resize(4);
  const LaneLayout layout = LaneLayout::fromRows(lanes, livetest::kScreenHeight);
  const ChartObjects chart = ChartBuilder(layout, livetest::timing())
                                 .build(LiveChart::fromRows(livetest::chartRows({{0, {"1", "", "", "", "", "1"}}})));
  EXPECT_EQ(chart.allNotes.size(), 1u);
}
