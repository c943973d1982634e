// FrameLooks: what a drawn frame shows in a box of it: an input field (a thin border round
// one flat field, nearly square cornered, lying whole on one ground, as an edit frame is
// drawn and a button is not), and how far two frames differ there.
#pragma once

#include <string>

#include "ScreenFrame.h"

// Why the box does not read as an input field; empty when it does.
std::string inputFieldFault(const ScreenFrame& frame, const engine::Rect& box);
// The largest channel difference between the two frames' pixels in the box.
double largestDifference(const ScreenFrame& a, const ScreenFrame& b, const engine::Rect& box);
