// The tap pulse, the one-width slides and the top and bottom masks that screens and panels
// share (Base and BaseNode offer them under their own names).
#pragma once

#include "engine/Node.h"

namespace feedback {

// Anchor to the centre, scale to 1.2 and back; a null node is ignored.
void buttonPulse(engine::Node* node);
// Moves the node horizontally by dx in the slide time.
void slideBy(engine::Node* node, float dx);
// Two layers of the colour, one above and one below the layout (tags 88888870, 88888871).
void addTopBottomMask(engine::Node* parent, const engine::Color4B& color, const engine::Size& visibleSize);

}  // namespace feedback
