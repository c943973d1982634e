/*
 * Tells which pixel of a picture file lies under a point of the screen. pixelUnder() carries the
 * point into the sprite, undoes its flips, scales it to the shown part of the texture and reads
 * the pixel from the decoded file. Each file is decoded once and kept until the program ends.
 */
#include "PicturePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Alpha from which a pixel hides what lies behind it.
constexpr uint8_t kOpaque = 128;

}  // namespace

// A file that cannot be read is kept too, as an empty picture, and is not tried again.
const PicturePixels& PicturePixels::of(const std::string& path) {
  static std::map<std::string, std::unique_ptr<PicturePixels>> read;
  auto [at, added] = read.try_emplace(path);
  if (added) at->second.reset(new PicturePixels(path));
  return *at->second;
}

PicturePixels::PicturePixels(const std::string& path) {
  SDL_Surface* file = IMG_Load(path.c_str());
  if (!file) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(file);
  if (!rgba) return;
  width_ = rgba->w;
  height_ = rgba->h;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    // Rows are stepped by the surface's pitch, which may be more than four bytes times the width.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < width_; ++x) {
      const uint8_t* p = row + 4 * x;
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Rgba{p[0], p[1], p[2], p[3]};
    }
  }
  SDL_FreeSurface(rgba);
}

std::optional<Rgba> pixelUnder(engine::Sprite* sprite, engine::Vec2 world) {
  const engine::Texture2D* texture = sprite->getTexture();
  if (!texture || texture->getKind() != engine::Texture2D::Kind::Image || sprite->isTextureRectRotated()) return std::nullopt;
  const engine::Size size = sprite->getContentSize();
  const engine::Rect shown = sprite->getTextureRect();
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  const engine::Vec2 local = sprite->getWorldToNodeTransform().apply(world);
  if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return std::nullopt;
  const float across = sprite->isFlippedX() ? size.width - local.x : local.x;
  // The node's y runs up and the file's rows run down, so an unflipped sprite needs the turn: at
  // height 100, y 10 is row 90. A vertical flip cancels it.
  const float down = sprite->isFlippedY() ? local.y : size.height - local.y;
  const PicturePixels& pixels = PicturePixels::of(texture->getPath());
  // A sprite 50 wide showing 100 pixels from column 200 has column 220 under a point 10 across.
  const int x = static_cast<int>(std::floor(shown.getMinX() + across * shown.size.width / size.width));
  const int y = static_cast<int>(std::floor(shown.getMinY() + down * shown.size.height / size.height));
  // Also catches a file that could not be read and a shown part that reaches past the picture's
  // edge.
  if (pixels.empty() || x < 0 || y < 0 || x >= pixels.width() || y >= pixels.height()) return std::nullopt;
  return pixels.at(x, y);
}

bool isOpaque(const Rgba& pixel) { return pixel.a >= kOpaque; }
