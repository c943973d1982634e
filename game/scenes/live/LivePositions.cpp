/*
 * Builds the table of named screen positions for the live from the visible size.
 */
#include "scenes/live/LivePositions.h"

namespace {
// A wide screen moves what hugs a side edge inward by this much.
constexpr float kWideShift = 76;
}  // namespace

std::map<std::string, engine::Vec2> livePositions(engine::Size visible, bool wideScreen) {
  const float w = visible.width;
  const float h = visible.height;
  // With a width of 1136, combo_pos has x 950 on a normal screen and 874 on a wide one. Entries
  // placed from the centre ignore the shift, and the menu button has a wide position of its own.
  const float s = wideScreen ? kWideShift : 0;
  return {
      {"life_pos", {181 + s, h - 46}},
      {"combo_pos", {w - 186 - s, h - 170}},
      {"combo_img", {w - 96 - s, h - 188}},
      {"pvp_base", {35 + s, 0}},
      {"menu_btn_pos", wideScreen ? engine::Vec2(w - 170, h / 2 + 270) : engine::Vec2(w - 94, h - 50)},
      {"img_skill_score_up", {w / 2 - 186, h - 94}},
      {"img_skill_life_up", {103 + s, h - 94}},
      {"img_skill_combo_up", {w - 96 - s, h - 223}},
      {"img_skill_damgega_gurad", {225 + s, h - 94}},
      {"img_skill_score_plus", {w / 2 - 64, h - 94}},
  };
}
