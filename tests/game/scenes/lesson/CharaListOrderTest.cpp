/*
 * Checks card ordering, filtering and scroll windowing on small hand-built rows. Sorting yields
 * row positions, filtering narrows such a list without reordering it, and a helper turns positions
 * back into card IDs so that expectations read as cards. The windowing check stands apart and
 * needs only numbers.
 */
#include <gtest/gtest.h>

#include "scenes/lesson/CharaListOrder.h"

namespace {

using charalist::CharaListOrder;

// LOVE copies the level while SINMITSU_MAX stays 10, so the level argument also decides whether a
// card's love is full.
FieldMap card(int id, int type, int rare, int status, int charaId, int level, int girl = 1) {
  return {{"ID", id},       {"TYPE", type},   {"RARE", rare},      {"STATUS", status},    {"CHARA_ID", charaId},
          {"LEVEL", level}, {"GIRL_NO", girl}, {"LOVE", level},    {"SINMITSU_MAX", 10}, {"AWAKE_STATUS", 0}};
}

// The order holds indices into rows, not card IDs, so it must come from the same rows passed here.
std::vector<int> ids(const FieldMapList& rows, const std::vector<int>& order) {
  std::vector<int> result;
  for (const int i : order) result.push_back(fieldOf(rows[static_cast<size_t>(i)], "ID").asInt());
  return result;
}

}  // namespace

TEST(CharaListOrder, keys_sort_in_their_direction_and_break_ties_their_fixed_way) {
  // Cards 5 and 6 differ only in ID, which leaves the joined order to separate them. By level
  // descending in mode 2, card 7 leads with 30; among the 20s, type puts card 1 last, rarity puts
  // 2 before it, evolution puts 3 before that, and CHARA_ID 6 beats 8, giving 5, 6, 4.
  const FieldMapList rows = {card(1, 2, 1, 0, 9, 20), card(2, 1, 3, 0, 5, 20), card(3, 1, 4, 0, 7, 20),
                             card(4, 1, 4, 1, 8, 20), card(5, 1, 4, 1, 6, 20), card(6, 1, 4, 1, 6, 20),
                             card(7, 3, 2, 0, 1, 30)};
  const CharaListOrder order(rows);
  struct Case {
    int key;
    bool descending;
    int mode;
    std::vector<int> ids;
  };
  // Key 42 gives the same order as key 0. In kEvolveMode the level ties skip mode 2's fixed rules:
  // 6 comes before 5.
  const Case cases[] = {
      {0, true, 2, {7, 6, 5, 4, 3, 2, 1}},
      {0, false, 2, {1, 2, 3, 4, 5, 6, 7}},
      // level: type up, rarity down, evolved first, lower card first, then the joined order
      {3, true, 2, {7, 5, 6, 4, 3, 2, 1}},
      // attribute ascending, the higher rarity first within one attribute all the same
      {1, false, 2, {5, 6, 4, 3, 2, 1, 7}},
      {2, true, 2, {5, 6, 4, 3, 2, 7, 1}},
      {42, false, 2, {1, 2, 3, 4, 5, 6, 7}},
      {3, true, charalist::kEvolveMode, {7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(rows, order.sorted(c.key, c.descending, c.mode)), c.ids) << c.key;
}

TEST(CharaListOrder, filters_hide_by_girl_switch_and_evolution_state) {
  FieldMapList rows = {card(1, 1, 1, 0, 1, 10, 1), card(2, 2, 2, 1, 2, 5, 2), card(3, 3, 4, 0, 3, 3, 1)};
  rows[0]["EVOLVE_ITEM_ENOUGH"] = true;
  rows[2]["AWAKE_STATUS"] = 1;
  const CharaListOrder order(rows);
  const std::vector<int> all = order.sorted(0, false, 2);
  auto shown = [&](charalist::Filter filter, int mode = 2, int evolve = 0) {
    return ids(rows, order.filtered(all, filter, mode, evolve));
  };
  charalist::Filter girl;
  girl.girl = 1;
  EXPECT_EQ(shown(girl), (std::vector<int>{1, 3}));
  EXPECT_EQ(shown(girl, charalist::kNoGirlFilterMode), (std::vector<int>{1, 2, 3}));
  charalist::Filter awake;
  awake.off[charalist::kAfterAwakeOff] = true;
  EXPECT_EQ(shown(awake), (std::vector<int>{1, 2}));
  // The loop relies on the four rarity switches having consecutive values.
  charalist::Filter rarities;
  for (int s = charalist::kRare1Off; s <= charalist::kRare4Off; ++s) rarities.off[static_cast<size_t>(s)] = true;
  EXPECT_TRUE(shown(rarities).empty());
  // STATUS is 0 or 1 on these cards, so switching off both states leaves none.
  charalist::Filter states;
  states.off[charalist::kBeforeEvolveOff] = states.off[charalist::kAfterEvolveOff] = true;
  EXPECT_TRUE(shown(states).empty());
  // In evolve mode the rarity switches hide nothing; the evolve choice decides instead.
  EXPECT_EQ(shown(rarities, charalist::kEvolveMode, charalist::kAllCards), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shown({}, charalist::kEvolveMode, charalist::kCanEvolve), (std::vector<int>{1}));
  EXPECT_EQ(shown({}, charalist::kEvolveMode, charalist::kLoveFull), (std::vector<int>{1}));
}

TEST(CharaListOrder, only_the_rows_in_view_are_drawn) {
  // The pair is a half-open range: 400 / 110 is about 3.6, so the partly visible fourth row counts
  // and the end is 4.
  EXPECT_EQ(charalist::rowsInView(0, 400, 110, 165), (std::pair<int, int>{0, 4}));
  EXPECT_EQ(charalist::rowsInView(220, 400, 110, 165), (std::pair<int, int>{2, 6}));
  EXPECT_EQ(charalist::rowsInView(-50, 400, 110, 2), (std::pair<int, int>{0, 2}));
  // Both ends clamp to the row count, so scrolling far past the end gives an empty range.
  EXPECT_EQ(charalist::rowsInView(99999, 400, 110, 165), (std::pair<int, int>{165, 165}));
  EXPECT_EQ(charalist::rowsInView(0, 400, 110, 0), (std::pair<int, int>{0, 0}));
}
