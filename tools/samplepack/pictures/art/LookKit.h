// What several looks share: repeatable scatter from a picture's path, captions that report
// when they do not fit, and a few drawn motifs.
#pragma once

#include <cstdint>
#include <string>

#include "art/Looks.h"
#include "art/Text.h"

namespace art {

// The same path scatters its motifs the same way in every build.
class Scatter {
 public:
  explicit Scatter(const std::string& seed);
  double next();
  double between(double low, double high) { return low + (high - low) * next(); }

 private:
  uint64_t state_;
};

// Draws the text; when it cannot fit, error names the picture's row and the caption.
bool drawCaption(const Canvas& canvas, const Picture& picture, const std::string& text, const Box& box,
                 const TextStyle& style, std::string& error);

// Captions given as "x,y[,size]:text|..." rather than one text.
bool isRowLabels(const std::string& caption);
// "x,y[,size]:text|...": each text starts at x with its middle y below the top edge, where
// the screen's controls or values of that row stand beside it; size (in pixels) for a small
// caption over a value. "@x,y:text" is a round slot centred there with its text inside.
bool drawRowLabels(const Canvas& canvas, const Picture& picture, const std::string& labels, TextStyle style,
                   std::string& error);

// A variant that places something: "kind@x,y,w,h" in the picture's pixels (y down).
bool placedVariant(const std::string& variant, std::string& kind, Box& box);

// A cut jewel filling the box, the jewels' symbol.
void jewel(const Canvas& canvas, const Box& b);
// An item's tile with its symbol and no name.
void itemTile(const Canvas& canvas, const Box& box, const Subject& item);
// A four-pointed sparkle.
void sparkle(const Canvas& canvas, double cx, double cy, double size, const Rgba& colour);
// Soft round lights of the colour scattered over the box.
void bokeh(const Canvas& canvas, Scatter& scatter, const Box& box, int count, double maxRadius, const Rgba& colour);
// The soft shadow of something lying on the paper at the box (a card): dropped a little
// down and right, and fading out before the picture's right and lower edges, so that nothing
// of it stands as a plate round the thing.
void liftedShadow(const Canvas& canvas, const Box& thing, double radius);
// Outlined white text on the colour: what every caption on a coloured body uses.
TextStyle onColour(const Rgba& base, double size);

}  // namespace art
