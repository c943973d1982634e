// Where the dorm puts its characters: master positions in the 1386 x 640 design space (origin
// top-left, y down) turned into screen points, and the random points of a line or an area
// that the walks aim at.
#pragma once

#include <array>

#include "engine/Types.h"

namespace dormplaces {

inline constexpr float kDesignWidth = 1386;
inline constexpr float kDesignHeight = 640;

// The screen point of a design point, cut to whole numbers.
engine::Vec2 exchangeSystemPos(engine::Vec2 design, engine::Size visible);

// A point 1 % to 100 % of the way from a to b.
engine::Vec2 getRandomPos(engine::Vec2 a, engine::Vec2 b);

// A point of the bounding box that the corners' outline holds, tested against three of its
// edges (the last corner is not joined back to the first); the first corner when nine
// tries all miss.
engine::Vec2 getRandomPos(const std::array<engine::Vec2, 4>& corners);

}  // namespace dormplaces
