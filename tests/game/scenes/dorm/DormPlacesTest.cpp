#include <gtest/gtest.h>

#include "engine/Random.h"
#include "widgets/dorm/DormPlaces.h"
#include "widgets/dorm/HakoniwaChara.h"

namespace {

using dormplaces::getRandomPos;

class DormPlacesTest : public ::testing::Test {
 protected:
  ~DormPlacesTest() override { engine::Random::reset(); }
};

TEST_F(DormPlacesTest, design_points_map_to_the_screen_centred_and_upside_down) {
  EXPECT_EQ(dormplaces::exchangeSystemPos({693, 320}, {1136, 640}), engine::Vec2(568, 320));
  EXPECT_EQ(dormplaces::exchangeSystemPos({0, 0}, {1136, 640}), engine::Vec2(-125, 640));
  EXPECT_EQ(dormplaces::exchangeSystemPos({1386.7f, 640}, {1386, 768}), engine::Vec2(1386, 64)) << "cut to whole points";
}

TEST_F(DormPlacesTest, a_line_point_lies_one_to_a_hundred_percent_of_the_way) {
  engine::Random::script({0, 99, 349});
  EXPECT_EQ(getRandomPos({0, 0}, {200, 100}), engine::Vec2(2, 1));
  EXPECT_EQ(getRandomPos({0, 0}, {200, 100}), engine::Vec2(200, 100));
  EXPECT_EQ(getRandomPos({0, 0}, {200, 100}), engine::Vec2(100, 50));
}

TEST_F(DormPlacesTest, an_area_point_is_the_first_draw_inside_three_of_its_edges) {
  // A square: draws outside the box cannot happen, so the first draw counts.
  engine::Random::script({30, 40});
  EXPECT_EQ(getRandomPos({{{100, 100}, {200, 100}, {200, 200}, {100, 200}}}), engine::Vec2(130, 140));
  // A triangle in the box's lower half: the first draw is above the slope, the second below.
  engine::Random::script({10, 90, 90, 10});
  EXPECT_EQ(getRandomPos({{{0, 0}, {100, 0}, {100, 100}, {0, 0}}}), engine::Vec2(90, 10));
}

TEST_F(DormPlacesTest, an_area_whose_right_side_is_the_untested_closing_edge_gives_its_first_corner) {
  // Corners run so that the edge from the fourth corner back to the first is the right one:
  // every inside point crosses no tested edge.
  engine::Random::seed(3);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(getRandomPos({{{200, 100}, {100, 100}, {100, 200}, {200, 200}}}), engine::Vec2(200, 100));
  }
}

TEST_F(DormPlacesTest, a_flat_area_does_not_divide_by_zero) {
  engine::Random::seed(4);
  const engine::Vec2 point = getRandomPos({{{50, 80}, {50, 80}, {50, 80}, {50, 80}}});
  EXPECT_EQ(point, engine::Vec2(50, 80));
}

TEST_F(DormPlacesTest, the_longest_comment_line_chooses_the_bubble_and_its_font) {
  struct Case {
    int longest, size, font;
  };
  for (const Case& c : {Case{1, 1, 14}, Case{14, 1, 14}, Case{15, 2, 14}, Case{19, 2, 14}, Case{20, 3, 14},
                        Case{21, 3, 14}, Case{22, 4, 14}, Case{25, 4, 14}, Case{26, 4, 14}, Case{27, 4, 13},
                        Case{30, 4, 13}, Case{31, 5, 13}, Case{80, 5, 13}}) {
    const HakoniwaChara::BubbleLook look = HakoniwaChara::bubbleLook(c.longest);
    EXPECT_EQ(look.size, c.size) << c.longest;
    EXPECT_EQ(look.fontSize, c.font) << c.longest;
  }
}

}  // namespace
