// What the screen audit asks of nodes: shown or not, where they lie, what picture they show,
// and how a finding names a place.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

// Rounding of positions and anti-aliased edges.
constexpr float kSlack = 2;

// Shown: it and every parent visible, and not faded out.
bool isShown(engine::Node* node);
engine::Rect worldBox(engine::Node* node);
// "(x, y) wxh".
std::string describe(const engine::Rect& box);
bool inside(const engine::Rect& inner, const engine::Rect& outer);
bool overlap(const engine::Rect& a, const engine::Rect& b);
// The part of a inside b (empty when they do not meet).
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b);
// The picture's path under the pack's resource or assets root, as the table names it.
std::string relativeOf(const engine::Texture2D& texture);
// "the button image/.../btn_x.png", or "a button" when it shows no picture.
std::string buttonName(engine::Node* button);
// A layer over the whole screen that dims what was drawn before it (a popup's backdrop).
bool dimsScreen(engine::Node* node);
// "the button image/.../btn_x.png", or "a button" when it shows no picture.
std::string buttonName(engine::Node* button);
// A layer over the whole screen that dims it or takes every touch (the tutorial's balloon):
// what was drawn before it cannot be tapped.
bool coversScreen(engine::Node* node);
