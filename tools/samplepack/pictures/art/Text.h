// Text on a picture, set with pango in the game's font (IPAex Gothic): shrunk until it fits
// its box, wrapped where the game's labels would wrap it (the line-breaking rules, words kept
// whole), optionally outlined and shadowed. The canvas notes the words it drew.
#pragma once

#include <string>

#include "art/Canvas.h"

namespace art {

enum class Align { Left, Centre, Right };

struct TextStyle {
  // The size tried first and the smallest allowed, in pixels.
  double size = 24;
  double minSize = 10;
  Rgba fill = palette::kWhite;
  // A vertical gradient from fill to fillBottom when set (alpha above 0).
  Rgba fillBottom{0, 0, 0, 0};
  Rgba outline{0, 0, 0, 0};
  double outlineWidth = 0;
  Rgba shadow{0, 0, 0, 0};
  double shadowDrop = 0;
  bool bold = true;
  Align align = Align::Centre;
  double lineSpacing = 1.0;
  // An ornament (a background's notes, a sleeper's "z") says nothing: no words to note.
  bool ornament = false;
};

// Draws text centred vertically in the box at the largest size that fits; false (nothing
// drawn) when even the smallest size does not fit.
bool drawText(const Canvas& canvas, const std::string& text, const Box& box, const TextStyle& style);

}  // namespace art
