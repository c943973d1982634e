// Canvas: one antialiased picture being drawn (a cairo image surface), with the few shapes
// every look is made of. Coordinates are pixels from the top-left corner.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "art/Palette.h"

namespace art {

struct Box {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  Box inset(double by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }
  Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
  double centreX() const { return x + w / 2; }
  double centreY() const { return y + h / 2; }
  double bottom() const { return y + h; }
  double right() const { return x + w; }
};

// Words set on a picture: their lines as laid out, where their letters lie (a box for each
// run of letters between spaces) and at what size.
struct Words {
  std::vector<std::string> lines;
  std::vector<Box> runs;
  double size = 0;
  // A line ended inside a word: the picture was too small to keep its words whole.
  bool cutsWords = false;
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Box bounds() const { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }
  bool savePng(const std::string& path) const;

  // The words drawn on it so far, in the order they were drawn.
  const std::vector<Words>& words() const { return words_; }
  void noteWords(Words words) const { words_.push_back(std::move(words)); }

  void setColour(const Rgba& c) const;
  // Path helpers: they set the current path, the caller fills or strokes it.
  void roundedRect(const Box& box, double radius) const;
  void ellipse(const Box& box) const;
  void star(double cx, double cy, double outer, double inner, int points) const;
  void heart(double cx, double cy, double size) const;

  void fill(const Rgba& c) const;
  // Fills the current path from top to bottom colour over the box's height.
  void fillVertical(const Box& box, const Rgba& top, const Rgba& bottom) const;
  void fillRadial(double cx, double cy, double radius, const Rgba& inner, const Rgba& outer) const;
  void stroke(const Rgba& c, double width) const;

  // A soft shadow of a rounded box, blurred over blur pixels, offset by (dx, dy).
  void softShadow(const Box& box, double radius, double blur, double dx, double dy, const Rgba& colour) const;
  // A glossy rounded body: dark rim, gradient face and a highlight on its upper half.
  void glossyBody(const Box& box, double radius, const Rgba& base) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  mutable std::vector<Words> words_;
};

// Blurs an image surface in place with three box passes of the radius.
void blurSurface(cairo_surface_t* surface, int radius);

}  // namespace art
