// How the line-up carousel fills up a gacha's featured cards.
#include <gtest/gtest.h>

#include "scenes/gacha/NodeGameGachaIntroduction.h"

// Compares the IDs of the rows lineUpOf returns, in order, with the expected line-up. One or two
// featured cards are cycled until there are four, so {7, 9} gives 7, 9, 7, 9; three or more come
// back unchanged, and none stays none.
TEST(GachaLineUp, fills_up_to_four_cards_by_repeating_the_featured_ones) {
  const auto rows = [](std::initializer_list<int> ids) {
    FieldMapList out;
    for (const int id : ids) out.push_back({{"ID", id}});
    return out;
  };
  const struct {
    FieldMapList featured;
    std::vector<int> lineUp;
  } cases[] = {
      {rows({}), {}},
      {rows({7}), {7, 7, 7, 7}},
      {rows({7, 9}), {7, 9, 7, 9}},
      {rows({7, 9, 11}), {7, 9, 11}},
      {rows({1, 2, 3, 4, 5}), {1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    std::vector<int> ids;
    for (const FieldMap& row : NodeGameGachaIntroduction::lineUpOf(c.featured)) ids.push_back(fieldOf(row, "ID").asInt());
    EXPECT_EQ(ids, c.lineUp);
  }
}
