/*
 * Copies an SDL surface into a tightly packed pixel array, together with the scale and origin that
 * place design coordinates on it. pixelsOf turns a design-space box into the pixel range that at
 * can read, and the free functions compare the colours found there. changedPixels joins the two
 * halves.
 */
#include "ScreenFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

ScreenFrame::ScreenFrame(SDL_Surface* surface, const engine::Rect& viewport, const engine::Size& design) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  // A failed conversion leaves the frame empty, with zero width and height, so pixelsOf gives
  // boxes without pixels.
  if (!rgb) return;
  width_ = rgb->w;
  height_ = rgb->h;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    // Rows are found by pitch, in bytes, because a surface may pad them; the copy has no padding.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
    std::copy(row, row + width_, pixels_.begin() + static_cast<long>(y) * width_);
  }
  SDL_FreeSurface(rgb);
  scale_ = design.width > 0 ? viewport.size.width / design.width : 1;
  origin_ = viewport.origin;
  designHeight_ = design.height;
}

Rgb ScreenFrame::at(int x, int y) const {
  const uint32_t p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  return Rgb{static_cast<double>(p >> 16 & 0xFF), static_cast<double>(p >> 8 & 0xFF), static_cast<double>(p & 0xFF)};
}

PixelBox ScreenFrame::pixelsOf(const engine::Rect& box) const {
  const auto column = [&](double x) { return static_cast<int>(std::lround(origin_.x + x * scale_)); };
  // Design y grows upwards and rows downwards: with height 720, scale 2 and origin 0, y 100 to 200
  // becomes rows 1040 to 1240.
  const auto row = [&](double y) { return static_cast<int>(std::lround(origin_.y + (designHeight_ - y) * scale_)); };
  return PixelBox{std::max(0, column(box.getMinX())), std::max(0, row(box.getMaxY())),
                  std::min(width_, column(box.getMaxX())), std::min(height_, row(box.getMinY()))};
}

double luminance(const Rgb& colour) {
  const auto linear = [](double channel) {
    const double c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(double luminanceA, double luminanceB) {
  return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

Rgb over(const Rgb& a, double alpha, const Rgb& b) {
  return Rgb{a.r * alpha + b.r * (1 - alpha), a.g * alpha + b.g * (1 - alpha), a.b * alpha + b.b * (1 - alpha)};
}

double difference(const Rgb& a, const Rgb& b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

int changedPixels(const ScreenFrame& a, const ScreenFrame& b, const engine::Rect& box, double by) {
  // The box is clipped to frame a alone and at checks no bounds, so b must be at least as large as
  // a.
  const PixelBox pixels = a.pixelsOf(box);
  int changed = 0;
  for (int y = pixels.top; y < pixels.bottom; ++y) {
    for (int x = pixels.left; x < pixels.right; ++x) changed += difference(a.at(x, y), b.at(x, y)) >= by;
  }
  return changed;
}
