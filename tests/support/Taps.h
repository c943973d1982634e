// Finding what a player would tap on a screen: a button by the picture it shows, and the
// point at the middle of any node, in design coordinates.
#pragma once

#include <string>

#include "engine/Node.h"

// The first visible image button under root whose picture's path ends with image; nullptr
// when there is none.
engine::Node* buttonShowing(engine::Node* root, const std::string& image);
// The middle of the node's box on screen.
engine::Vec2 middleOf(const engine::Node* node);
