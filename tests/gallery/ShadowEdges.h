// ShadowEdges: how sharply a label's shadow changes the screen from one pixel to the next,
// away from the letters themselves: a shadow blurred over many pixels has no edge there, while
// copies of the letters drawn beside them (ghosts) do.
#pragma once

#include "ScreenFrame.h"

// The frames of one box drawn three ways: as shown, without the label's shadow, without the
// label. The largest change in the shadow's effect between two neighbouring pixels that both
// lie clear of the letters (0..255).
double sharpestShadowStep(const ScreenFrame& shown, const ScreenFrame& unshadowed, const ScreenFrame& bare,
                          const PixelBox& box);
