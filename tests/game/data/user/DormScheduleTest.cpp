/*
 * Checks how the dorm timetable places girls and hands out their comments. A test primes a
 * weekday's table with rows from slotRow, may insert comment rows or script the random draws, and
 * then calls setHakoniwaSchedule. That call writes a frame with start and end times, one detail
 * row for each girl placed, and new due times for comments; the tests read all three back from the
 * database. The table, clock and draws must be set before the call, because it works from them.
 */
#include <array>
#include <set>

#include "UserFixture.h"
#include "engine/Clock.h"
#include "engine/Random.h"

namespace {

// One girl's entry in a timetable row. A field of 0 means she is absent, and pos is text because
// it may hold one number or a list such as "2-5-7".
struct Place {
  int field;
  std::string pos;
  int action;
};

// A timetable row; girls beyond the places given are absent.
std::string slotRow(int hour, int minute, const std::vector<Place>& places) {
  std::string row = "{\"HOUR\":" + std::to_string(hour) + ",\"MINUTE\":" + std::to_string(minute);
  // Columns are numbered from 1, so places[0] fills FIELD1, POS1 and ACTION1 for girl 1. Places
  // after the eighth are ignored.
  for (size_t i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i + 1);
    const Place place = i < places.size() ? places[i] : Place{0, "0.0000000", 0};
    row += ",\"FIELD" + n + "\":" + std::to_string(place.field) + ",\"POS" + n + "\":\"" + place.pos + "\",\"ACTION" +
           n + "\":" + std::to_string(place.action);
  }
  return row + "}";
}

// Gives each girl a spot of her own, so no placement can fail through a clash: girls 1 to 4 in
// field 1, 5 to 8 in field 2, with the girl's number as position. The action runs from 1 to 3;
// girl 5 gets 5 % 3 + 1 = 3.
std::vector<Place> eightApart() {
  std::vector<Place> places;
  for (int girl = 1; girl <= 8; ++girl) places.push_back({girl <= 4 ? 1 : 2, std::to_string(girl), girl % 3 + 1});
  return places;
}

class DormScheduleTest : public UserFixture {
 protected:
  DormScheduleTest() {
    newDatabase();
    engine::Random::seed(25);
  }
  // The seed or script is shared state, so it is dropped here before another test runs.
  ~DormScheduleTest() override { engine::Random::reset(); }

  static void at(int64_t t) { engine::Clock::fix(static_cast<double>(t)); }

  // Comment rows of all eight girls, due at the given times (0: not due until much later).
  void commentsDueAt(const std::array<int64_t, 8>& times) {
    for (int girl = 1; girl <= 8; ++girl) {
      const int64_t t = times[static_cast<size_t>(girl - 1)];
      user().userHakoniwaComment_insert({{"CHARA_ID", girl}, {"COMMENT_TIME", std::to_string(t ? t : kNow + 99999)},
                                         {"COMMENT_ID", 0}, {"COMMENT_STATUS", 0}, {"SYSTEM_FIRST_TIME", 0},
                                         {"SYSTEM_ACCESS_TIME", 0}});
    }
  }

  // Keyed by CHARA_ID, so the size counts distinct girls, and a girl who was not placed has no
  // entry.
  static std::map<int, FieldMap> placedByGirl() {
    std::map<int, FieldMap> placed;
    for (const FieldMap& row : user().userHakoniwaDetail_get()) placed[fieldOf(row, "CHARA_ID").asInt()] = row;
    return placed;
  }

  static int64_t commentTime(int girl) {
    for (const FieldMap& row : user().userHakoniwaComment_get()) {
      if (fieldOf(row, "CHARA_ID").asInt() == girl) return fieldOf(row, "COMMENT_TIME").asInt();
    }
    // No row for this girl; -1 cannot be mistaken for a due time.
    return -1;
  }
};

// 2026-12-22 is a Tuesday.
TEST_F(DormScheduleTest, the_slot_started_last_today_is_placed_for_ten_minutes_from_its_start) {
  // Only the 9:50 row has girls in it, so eight placed girls show that this row was chosen and not
  // 10:10 or 10:30.
  prime("master_hakoniwa_tue.json", "[" + slotRow(9, 50, eightApart()) + "," + slotRow(10, 10, {}) + "," +
                                        slotRow(10, 30, {}) + "]");
  EXPECT_FALSE(user().isSetHakoniwaSchedule());
  const int64_t built = tokyoTime(2026, 12, 22, 10, 7) + 13;
  at(built);
  user().setHakoniwaSchedule();
  const FieldMap frame = user().userHakoniwa_get();
  // The slot gives only hour and minute; the 13 seconds of the build time are carried into the
  // start, which becomes 9:50:13.
  const int64_t start = tokyoTime(2026, 12, 22, 9, 50) + 13;
  EXPECT_EQ(fieldOf(frame, "START_TIME").asInt(), start) << "9:50 is before 10:07 even though 50 > 7";
  EXPECT_EQ(fieldOf(frame, "END_TIME").asInt(), start + 600);
  EXPECT_EQ(placedByGirl().size(), 8u);

  // The frame includes its start and excludes its end: second 599 is inside, second 600 and the
  // second before the start are outside.
  at(start);
  EXPECT_TRUE(user().isSetHakoniwaSchedule());
  at(start + 599);
  EXPECT_TRUE(user().isSetHakoniwaSchedule());
  at(start + 600);
  EXPECT_FALSE(user().isSetHakoniwaSchedule());
  at(start - 1);
  EXPECT_FALSE(user().isSetHakoniwaSchedule());
}

TEST_F(DormScheduleTest, a_fresh_database_gets_eight_comments_due_later_and_no_girl_talks_yet) {
  // A slot at 0:00 has started whatever the time of day.
  prime("master_hakoniwa_wed.json", "[" + slotRow(0, 0, eightApart()) + "]");
  user().setHakoniwaSchedule();
  const FieldMapList comments = user().userHakoniwaComment_get();
  ASSERT_EQ(comments.size(), 8u);
  for (const FieldMap& comment : comments) {
    const int64_t due = fieldOf(comment, "COMMENT_TIME").asInt();
    EXPECT_GE(due, kNow + 3600);
    EXPECT_LT(due, kNow + 3600 + 18000);
  }
  const auto placed = placedByGirl();
  ASSERT_EQ(placed.size(), 8u);
  for (const auto& [girl, row] : placed) {
    // A COMMENT_TIME of 0 in a detail row means the girl has nothing to say in this frame.
    EXPECT_EQ(fieldOf(row, "COMMENT_TIME").asInt(), 0) << girl;
    EXPECT_EQ(fieldOf(row, "FIELD_ID").asInt(), girl <= 4 ? 1 : 2);
    EXPECT_EQ(fieldOf(row, "POS_ID").asInt(), girl);
    EXPECT_EQ(fieldOf(row, "ACTION_ID").asInt(), girl % 3 + 1);
  }
  // Compared as a set: the ids must be 1 to 8, but which girl gets which is left open.
  std::set<int> ids;
  for (const auto& [girl, row] : placed) ids.insert(fieldOf(row, "ID").asInt());
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(DormScheduleTest, of_six_due_comments_four_are_shown_and_every_placed_girl_is_re_armed) {
  prime("master_hakoniwa_wed.json", "[" + slotRow(11, 0, eightApart()) + "]");
  // Each due time differs, so the time handed on also identifies the girl: girl 3 must show kNow -
  // 30.
  commentsDueAt({kNow - 10, kNow - 20, kNow - 30, kNow - 40, kNow - 50, kNow - 60, 0, 0});
  user().setHakoniwaSchedule();
  const auto placed = placedByGirl();
  // Which four are shown depends on the draws, so they are counted and not named.
  int shown = 0;
  for (int girl = 1; girl <= 6; ++girl) {
    const int64_t detailTime = fieldOf(placed.at(girl), "COMMENT_TIME").asInt();
    if (detailTime != 0) {
      ++shown;
      EXPECT_EQ(detailTime, kNow - 10 * girl) << "the due time is handed on";
    }
    EXPECT_GE(commentTime(girl), kNow + 3600) << "shown or dropped, the girl's next comment is 1 to 6 hours away";
  }
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(fieldOf(placed.at(7), "COMMENT_TIME").asInt(), 0);
  EXPECT_EQ(commentTime(7), kNow + 99999) << "a comment not yet due is left alone";
}

TEST_F(DormScheduleTest, a_girl_not_placed_keeps_her_due_comment) {
  std::vector<Place> places = eightApart();
  // Index 2 is girl 3; field 0 takes her out of the slot.
  places[2] = {0, "", 0};
  prime("master_hakoniwa_wed.json", "[" + slotRow(11, 0, places) + "]");
  commentsDueAt({0, 0, kNow - 5, 0, 0, 0, 0, 0});
  user().setHakoniwaSchedule();
  EXPECT_EQ(placedByGirl().count(3), 0u);
  // Re-arming would have moved this to at least kNow + 3600.
  EXPECT_EQ(commentTime(3), kNow - 5);
}

TEST_F(DormScheduleTest, two_girls_on_one_spot_leave_it_to_the_first_in_the_random_order) {
  prime("master_hakoniwa_wed.json", "[" + slotRow(11, 0, {{1, "3", 1}, {1, "3.0000000", 2}, {1, "4", 1}}) + "]");
  commentsDueAt({0, 0, 0, 0, 0, 0, 0, 0});
  // Eight comment keys, then the girls' keys: girl 2 comes first, girl 1 last.
  std::vector<uint32_t> draws(8, 0);
  // The lowest key goes first: 10 is girl 2, 20 is girl 3, and 70 puts girl 1 behind everyone.
  for (uint32_t key : {70u, 10u, 20u, 30u, 40u, 50u, 60u, 65u}) draws.push_back(key);
  engine::Random::script(draws);
  user().setHakoniwaSchedule();
  const auto placed = placedByGirl();
  ASSERT_EQ(placed.size(), 2u);
  // "3" and "3.0000000" both read as position 3, so girl 1 finds the spot taken and is not placed
  // at all.
  EXPECT_EQ(fieldOf(placed.at(2), "POS_ID").asInt(), 3);
  EXPECT_EQ(fieldOf(placed.at(3), "POS_ID").asInt(), 4);
}

TEST_F(DormScheduleTest, a_position_list_is_drawn_by_the_remainder_of_its_length) {
  prime("master_hakoniwa_wed.json", "[" + slotRow(11, 0, {{2, "2-5-7", 1}}) + "]");
  commentsDueAt({0, 0, 0, 0, 0, 0, 0, 0});
  for (const auto& [draw, pos] : std::vector<std::pair<uint32_t, int>>{{0, 2}, {4, 5}, {8, 7}}) {
    // Sixteen draws go to the comment keys and the girls' keys; the seventeenth picks the
    // position. With three entries, 4 % 3 = 1 picks 5 and 8 % 3 = 2 picks 7.
    std::vector<uint32_t> draws(16, 0);
    draws.push_back(draw);
    // Scripted again on each pass, because the call before has used the draws up.
    engine::Random::script(draws);
    user().setHakoniwaSchedule();
    const auto placed = placedByGirl();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(fieldOf(placed.at(1), "POS_ID").asInt(), pos) << draw;
  }
}

TEST_F(DormScheduleTest, before_the_first_slot_of_the_day_nobody_is_placed_and_the_next_view_builds_again) {
  prime("master_hakoniwa_wed.json", "[" + slotRow(0, 0, eightApart()) + "]");
  user().setHakoniwaSchedule();
  ASSERT_FALSE(user().userHakoniwaDetail_get().empty());
  const FieldMap before = user().userHakoniwa_get();

  // With 13:00 still ahead no slot has started today: the earlier placements are cleared, but the
  // frame keeps its old start time.
  prime("master_hakoniwa_wed.json", "[" + slotRow(13, 0, eightApart()) + "]");
  user().setHakoniwaSchedule();
  EXPECT_TRUE(user().userHakoniwaDetail_get().empty());
  EXPECT_EQ(fieldOf(user().userHakoniwa_get(), "START_TIME").asString(), fieldOf(before, "START_TIME").asString());

  prime("master_hakoniwa_wed.json", "[" + slotRow(11, 0, {}) + "]");
  // One minute into the 11:00 slot, so a frame written for it would cover this moment, and false
  // means none was written.
  at(tokyoTime(2026, 12, 23, 11, 1));
  user().setHakoniwaSchedule();
  EXPECT_FALSE(user().isSetHakoniwaSchedule()) << "a slot with nobody in it sets no frame";
}

}  // namespace
