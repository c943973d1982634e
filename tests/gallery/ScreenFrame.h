// ScreenFrame: one drawn frame of the screen, its pixels read back from the renderer, with
// the mapping from design coordinates (y up) to its pixels, and the measure of how two
// colours stand apart (relative luminance and contrast ratio, as readability guides give them).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Types.h"

struct SDL_Surface;

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

// Whole pixels [left, right) x [top, bottom), top-down.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

class ScreenFrame {
 public:
  ScreenFrame() = default;
  // A copy of the surface's pixels; the viewport is where the design area lies on it.
  ScreenFrame(SDL_Surface* surface, const engine::Rect& viewport, const engine::Size& design);

  bool empty() const { return pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  // The pixels a design-space box covers, clipped to the frame.
  PixelBox pixelsOf(const engine::Rect& box) const;
  // Frame pixels per design pixel.
  double scale() const { return scale_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;  // 0xRRGGBB
  double scale_ = 1;
  engine::Vec2 origin_;
  double designHeight_ = 0;
};

// Relative luminance of a colour given in 0..255 channels.
double luminance(const Rgb& colour);
// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white).
double contrastRatio(double luminanceA, double luminanceB);
// Colour a over colour b at alpha (0..1).
Rgb over(const Rgb& a, double alpha, const Rgb& b);
// The larger of the channel differences.
double difference(const Rgb& a, const Rgb& b);
// How many of the pixels the design-space box covers differ between the frames by at least
// that much in some channel.
int changedPixels(const ScreenFrame& a, const ScreenFrame& b, const engine::Rect& box, double by);
