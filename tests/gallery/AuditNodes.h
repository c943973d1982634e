// What the screen audit asks of nodes: shown or not, where they lie, what picture they show,
// and how a finding names a place.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

// Rounding of positions and anti-aliased edges.
constexpr float kSlack = 2;
// A pixel differs when a channel moves this far; a text shows when this many of the pixels
// under its letters change with it.
constexpr double kChangedPixel = 24;
constexpr int kShowingPixels = 6;

// Shown: it and every parent visible, and not faded out.
bool isShown(engine::Node* node);
engine::Rect worldBox(engine::Node* node);
// "(x, y) wxh".
std::string describe(const engine::Rect& box);
bool inside(const engine::Rect& inner, const engine::Rect& outer);
bool overlap(const engine::Rect& a, const engine::Rect& b);
// The part of a inside b (empty when they do not meet).
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b);
// The part of the node a player sees: on the screen, inside the window of every clipping list
// around it (empty once scrolled out).
engine::Rect seenBox(engine::Node* node);
// The part of the screen where the node may show: inside the window of every clipping list
// around it.
engine::Rect clipOf(engine::Node* node);
// The picture's path under the pack's resource or assets root, as the table names it.
std::string relativeOf(const engine::Texture2D& texture);
// The button the node is or lies on; nullptr when none.
engine::Node* buttonHolding(engine::Node* node);
// "the button image/.../btn_x.png", or "a button" when it shows no picture.
std::string buttonName(engine::Node* button);
// A layer over the whole screen that dims what was drawn before it (a popup's backdrop).
bool dimsScreen(engine::Node* node);
// A layer over the whole screen that dims it or takes every touch (the tutorial's balloon):
// what was drawn before it cannot be tapped.
bool coversScreen(engine::Node* node);

// Hides a node while it lives.
class Hidden {
 public:
  explicit Hidden(engine::Node* node) : node_(node), was_(node->isVisible()) { node_->setVisible(false); }
  ~Hidden() { node_->setVisible(was_); }
  Hidden(const Hidden&) = delete;
  Hidden& operator=(const Hidden&) = delete;

 private:
  engine::Node* node_;
  bool was_;
};
