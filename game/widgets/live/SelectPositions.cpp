/*
 * Computes tables from place name to point afresh on each call; both branches of a function give
 * the same names, so a lookup need not know the screen kind.
 */
#include "widgets/live/SelectPositions.h"

namespace selectpositions {

// The wide table takes some heights from the bottom or top edge where the normal one takes them
// from the middle. They agree at a visible height of 640: btn_diff's 94 equals 320 - 226, and
// btn_filter's 640 - 190 equals 320 + 130.
std::map<std::string, engine::Vec2> musicSelect(engine::Size visible, bool wide) {
  const float w = visible.width;
  const float h = visible.height;
  if (wide) {
    return {
        {"btn_left", {100, h / 2}},          {"btn_right", {w - 100, h / 2}},
        {"progress_pos", {76, 0}},           {"event_timer_pos", {226, h - 148}},
        {"premium_shop_pos", {166, h / 2 + 108}}, {"btn_diff", {791, 94}},
        {"btn_others", {363, 176}},          {"btn_live_type_2", {w - 183, h - 140}},
        {"btn_live_type_3", {w - 214, h - 140}}, {"btn_filter", {w - 127, h - 190}},
    };
  }
  return {
      {"btn_left", {60, h / 2}},                {"btn_right", {w - 60, h / 2}},
      {"progress_pos", {0, 0}},                 {"event_timer_pos", {150, h / 2 + 172}},
      {"premium_shop_pos", {90, h / 2 + 108}},  {"btn_diff", {666, h / 2 - 226}},
      {"btn_others", {238, h / 2 - 144}},       {"btn_live_type_2", {w - 143, h / 2 + 180}},
      {"btn_live_type_3", {w - 174, h / 2 + 180}}, {"btn_filter", {w - 87, h / 2 + 130}},
  };
}

// The text, start and friend places have a fixed x, 125 further right when wide (450 becomes 575),
// while btn_right follows the width.
std::map<std::string, engine::Vec2> unitSelect(engine::Size visible, bool wide) {
  const float w = visible.width;
  const float h = visible.height;
  if (wide) {
    return {
        {"img_down_txt", {575, 394}}, {"btn_start", {1041, 79}},          {"friend_pos", {561, 73}},
        {"btn_left", {116, h / 2 - 36}}, {"btn_right", {w - 116, h / 2 - 36}},
    };
  }
  return {
      {"img_down_txt", {450, 74 + h / 2}}, {"btn_start", {916, h / 2 - 241}}, {"friend_pos", {436, h / 2 - 247}},
      {"btn_left", {40, h / 2 - 36}},      {"btn_right", {w - 40, h / 2 - 36}},
  };
}

}  // namespace selectpositions
