// FrameGround: what of a frame's own picture lies under the screen: its paper, its rim or
// band (drawn, but not paper), or nothing of it; and the band along its top that holds its
// title.
#pragma once

#include <optional>

#include "engine/Sprite.h"

enum class Ground { None, Paper, Rim };

Ground groundUnder(engine::Sprite* frame, engine::Vec2 world);

// Of the box's lines of design pixels (rows, and columns), how many lie mostly on paper and
// how many mostly on the rim.
struct GroundLines {
  int paperRows = 0;
  int rimRows = 0;
  int paperColumns = 0;
  int rimColumns = 0;
};
GroundLines groundLines(engine::Sprite* frame, const engine::Rect& box);

// The band across the frame's top, above its paper, where it is deep enough to hold a title;
// none for a frame whose paper starts under a thin rim.
std::optional<engine::Rect> titleBand(engine::Sprite* frame);
