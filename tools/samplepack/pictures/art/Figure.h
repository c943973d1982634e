// The stylised girl every character picture is drawn with: big head, bangs and long hair
// in a deeper shade of her colour, a dress in her colour, drawn to fill a box.
#pragma once

#include "art/Canvas.h"

namespace art {

enum class Framing {
  Head,   // face and hair only
  Bust,   // down to the waist
  Full,   // head to shoes
};

// Draws her centred in the box, her feet (or the framing's lower edge) on its bottom.
void drawGirl(const Canvas& canvas, const Box& box, const Rgba& colour, Framing framing);

}  // namespace art
