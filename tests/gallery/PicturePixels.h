// PicturePixels: the pixels of a shown picture's own file, read once per file, and which of
// them lies under a point of the screen: what a frame's paper, rim and band are, measured on
// the frame itself rather than on a screen that may lay other things over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
};

class PicturePixels {
 public:
  // The pixels of the file (cached by path); none when it cannot be read.
  static const PicturePixels& of(const std::string& path);

  bool empty() const { return pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Top-down, inside the picture.
  Rgba at(int x, int y) const { return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }

 private:
  explicit PicturePixels(const std::string& path);

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// The pixel of the sprite's own picture drawn at a point of the screen; none off the sprite,
// or for a picture not read from a file.
std::optional<Rgba> pixelUnder(engine::Sprite* sprite, engine::Vec2 world);
// What covers a point: clear, or drawn fully enough to hide what lies behind.
bool isOpaque(const Rgba& pixel);
