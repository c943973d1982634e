// Pictures: the quads of one picture (a label's text), and a quad that only triangles can
// draw (a turned sprite), are drawn into a texture of their own once they have stayed the
// same, at the same place, for a frame, and are copied from it while they do; what changes
// every frame (a counting score, a label sliding in, a spinning sprite) is drawn straight. A
// picture is drawn with the frame's own transforms, shifted by whole pixels only, so that
// copying it covers the very pixels its quads would.
#include <cmath>

#include "backend/sdl/SdlRenderer.h"

namespace engine::sdl {
namespace {

constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_RGBA32;
// A larger picture is drawn straight every frame.
constexpr int kMaxPictureSide = 1024;
// Pixels that the pictures of labels, those of turned quads and the tinted textures may
// hold, each (16 MB).
constexpr size_t kTurnedQuadPixels = 4u << 20;
constexpr size_t kTintedPixels = 4u << 20;
constexpr size_t kLabelPixels = 4u << 20;

uint32_t packed(Color4B c) { return uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a; }

size_t pixelsOf(SDL_Texture* texture) {
  int width = 0, height = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Drops the kept textures of the entries that pass test, counting their pixels off.
template <typename Map, typename Test>
void dropKept(Map& kept, size_t& pixels, Test test) {
  for (auto it = kept.begin(); it != kept.end();) {
    if (test(*it)) {
      pixels -= pixelsOf(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
      it = kept.erase(it);
    } else {
      ++it;
    }
  }
}
// Picture targets grow in steps of this many pixels.
constexpr int kTargetStep = 64;

int roundedUp(int value) { return (value + kTargetStep - 1) / kTargetStep * kTargetStep; }

}  // namespace

SDL_FPoint SdlRenderer::originPixel(const AffineTransform& nodeToWorld) const {
  return toPixel(nodeToWorld.apply(Vec2(0, 0)));
}

SdlRenderer::Placement SdlRenderer::placementOf(const AffineTransform& nodeToWorld) const {
  const SDL_FPoint origin = originPixel(nodeToWorld);
  const Surface& surface = surfaces_.back();
  return Placement{nodeToWorld.a,
                   nodeToWorld.b,
                   nodeToWorld.c,
                   nodeToWorld.d,
                   origin.x - std::floor(origin.x),
                   origin.y - std::floor(origin.y),
                   surface.target,
                   surface.scale};
}

bool SdlRenderer::beginPicture(const PictureKey& key, const AffineTransform& nodeToWorld) {
  pictureMode_ = PictureMode::Direct;
  picture_ = nullptr;
  const auto owner = key.owner.lock();
  if (surfaces_.empty() || !owner) return true;
  Picture& picture = pictures_[owner.get()];
  const Placement placement = placementOf(nodeToWorld);
  picture_ = &picture;
  pictureTransform_ = nodeToWorld;
  if (picture.owner.lock() != owner || picture.version != key.version || !(picture.placement == placement)) {
    picture.owner = key.owner;
    picture.version = key.version;
    picture.placement = placement;
    picture.ready = false;
    return true;
  }
  if (picture.ready) {
    pictureMode_ = PictureMode::Show;
    return false;
  }
  pictureMode_ = PictureMode::Record;
  recorded_.clear();
  return true;
}

void SdlRenderer::endPicture() {
  if (pictureMode_ == PictureMode::Show) {
    showPicture(*picture_, pictureTransform_);
  } else if (pictureMode_ == PictureMode::Record) {
    // Leaves recording first: the quads are drawn for real now.
    pictureMode_ = PictureMode::Direct;
    const size_t before = pixelsOf(picture_->texture);
    const bool made = labelPixels_ < kLabelPixels && makePicture(*picture_, recorded_, pictureTransform_);
    labelPixels_ = labelPixels_ + pixelsOf(picture_->texture) - before;
    if (made) {
      showPicture(*picture_, pictureTransform_);
    } else {
      drawQuads(recorded_, pictureTransform_);
    }
  }
  pictureMode_ = PictureMode::None;
  picture_ = nullptr;
}

// Anything but quads inside a picture: what was recorded is drawn straight, and so is the rest.
void SdlRenderer::abandonPicture() {
  if (pictureMode_ != PictureMode::Record) return;
  pictureMode_ = PictureMode::Direct;
  drawQuads(recorded_, pictureTransform_);
}

void SdlRenderer::drawQuads(const std::vector<PictureQuad>& quads, const AffineTransform& nodeToWorld) {
  for (const PictureQuad& quad : quads) drawQuadNow(nodeToWorld, quad.dest, quad.part, quad.color);
}

// A turned quad drawn at the same place as in the last frame is made a picture; false when
// it is to be drawn straight.
bool SdlRenderer::drawTurnedQuad(const AffineTransform& nodeToWorld, const Rect& dest, const TexturePart& part,
                                 Color4B color) {
  if (!part.texture || (pictureTarget_ && surfaces_.back().target == pictureTarget_)) return false;
  const TurnedQuad key{part.texture, part.u0, part.v0, part.u1, part.v1, packed(color),
                       dest.origin.x, dest.origin.y, dest.size.width, dest.size.height, placementOf(nodeToWorld)};
  const auto found = turnedQuads_.find(key);
  if (found == turnedQuads_.end()) {
    turnedQuads_.emplace(key, Picture{}).first->second.seen = frame_ + 1;
    return false;
  }
  Picture& picture = found->second;
  const bool drawnLastFrame = picture.seen == frame_;
  picture.seen = frame_ + 1;
  if (!picture.ready) {
    if (!drawnLastFrame || turnedQuadPixels_ >= kTurnedQuadPixels) return false;
    if (!makePicture(picture, {PictureQuad{dest, part, color}}, nodeToWorld)) return false;
    turnedQuadPixels_ += pixelsOf(picture.texture);
  }
  showPicture(picture, nodeToWorld);
  return true;
}

// The texture tinted once it was drawn with the same tint in the last frame; null when it
// is to be copied with SDL's tint.
SDL_Texture* SdlRenderer::tintedTexture(SDL_Texture* texture, Color4B color) {
  if (pictureTarget_ && surfaces_.back().target == pictureTarget_) return nullptr;
  Tinted& tinted = tinted_[{texture, packed(color)}];
  const bool drawnLastFrame = tinted.seen == frame_;
  tinted.seen = frame_ + 1;
  if (tinted.texture || !drawnLastFrame || tintedPixels_ >= kTintedPixels) return tinted.texture;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  tinted.texture = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!tinted.texture) return nullptr;
  // Copied unblended with SDL's tint: the texels themselves, tint applied, alpha included.
  pushSurface(tinted.texture, 1, Vec2(), static_cast<float>(height));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  popSurface();
  SDL_SetTextureBlendMode(tinted.texture, SDL_BLENDMODE_BLEND);
  restamp(tinted.texture);
  tintedPixels_ += pixelsOf(tinted.texture);
  return tinted.texture;
}

// Pictures drawn from a texture that goes, or that is drawn into, would show what it held.
void SdlRenderer::forgetTexture(SDL_Texture* texture) {
  // Held draws may name the texture or what is made from it.
  endOpening();
  dropKept(tinted_, tintedPixels_, [texture](const auto& entry) { return entry.first.first == texture; });
  dropKept(turnedQuads_, turnedQuadPixels_, [texture](const auto& entry) { return entry.first.texture == texture; });
}

void SdlRenderer::releaseStalePictures() {
  dropKept(pictures_, labelPixels_, [](const auto& entry) { return entry.second.owner.expired(); });
  // Tints and turned quads not drawn in the last frame wait for one that stays the same.
  const unsigned lastFrame = frame_;
  dropKept(tinted_, tintedPixels_, [lastFrame](const auto& entry) { return entry.second.seen < lastFrame; });
  dropKept(turnedQuads_, turnedQuadPixels_, [lastFrame](const auto& entry) { return entry.second.seen < lastFrame; });
}

SDL_Texture* SdlRenderer::pictureTarget(int width, int height) {
  int haveWidth = 0, haveHeight = 0;
  if (pictureTarget_) SDL_QueryTexture(pictureTarget_, nullptr, nullptr, &haveWidth, &haveHeight);
  if (haveWidth >= width && haveHeight >= height) return pictureTarget_;
  SDL_DestroyTexture(pictureTarget_);
  pictureTarget_ = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET,
                                     roundedUp(std::max(width, haveWidth)), roundedUp(std::max(height, haveHeight)));
  if (pictureTarget_) SDL_SetTextureBlendMode(pictureTarget_, SDL_BLENDMODE_BLEND);
  return pictureTarget_;
}

// The recorded quads into the picture target, on the frame's own mapping moved by whole
// pixels, then read back with straight alpha into the picture's texture.
bool SdlRenderer::makePicture(Picture& picture, const std::vector<PictureQuad>& quads,
                              const AffineTransform& nodeToWorld) {
  // Held draws may show the picture's old texture.
  endOpening();
  Bounds bounds;
  for (const PictureQuad& quad : quads) {
    for (const Vec2 corner : {Vec2(quad.dest.getMinX(), quad.dest.getMinY()), Vec2(quad.dest.getMaxX(), quad.dest.getMaxY()),
                              Vec2(quad.dest.getMinX(), quad.dest.getMaxY()), Vec2(quad.dest.getMaxX(), quad.dest.getMinY())}) {
      bounds.add(toPixel(nodeToWorld.apply(corner)));
    }
  }
  const int left = static_cast<int>(std::floor(bounds.minX));
  const int top = static_cast<int>(std::floor(bounds.minY));
  const int width = static_cast<int>(std::ceil(bounds.maxX)) - left;
  const int height = static_cast<int>(std::ceil(bounds.maxY)) - top;
  if (quads.empty() || width <= 0 || height <= 0) {
    picture.pixels = SDL_Rect{};
    picture.ready = true;
    return true;
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide) return false;
  SDL_Texture* target = pictureTarget(width, height);
  if (!target) return false;
  const Surface frame = surfaces_.back();
  pushSurface(target, frame.scale, Vec2(frame.origin.x - static_cast<float>(left), frame.origin.y - static_cast<float>(top)),
              frame.height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  drawQuads(quads, nodeToWorld);
  flushBatch();
  const SDL_Rect area{0, 0, width, height};
  picturePixels_.resize(static_cast<size_t>(width) * height * 4);
  SDL_RenderReadPixels(renderer_, &area, kPictureFormat, picturePixels_.data(), width * 4);
  popSurface();
  // Quads blended into the transparent target left their colours multiplied by alpha.
  for (size_t i = 0; i < picturePixels_.size(); i += 4) straightenAlpha(&picturePixels_[i]);
  int haveWidth = 0, haveHeight = 0;
  if (picture.texture) SDL_QueryTexture(picture.texture, nullptr, nullptr, &haveWidth, &haveHeight);
  if (haveWidth != width || haveHeight != height) {
    SDL_DestroyTexture(picture.texture);
    picture.texture = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!picture.texture) return false;
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(picture.texture, nullptr, picturePixels_.data(), width * 4);
  restamp(picture.texture);
  const SDL_FPoint origin = originPixel(nodeToWorld);
  picture.pixels = SDL_Rect{left - static_cast<int>(std::floor(origin.x)), top - static_cast<int>(std::floor(origin.y)),
                            width, height};
  picture.ready = true;
  return true;
}

void SdlRenderer::showPicture(const Picture& picture, const AffineTransform& nodeToWorld) {
  if (picture.pixels.w == 0 || !picture.texture) return;
  const SDL_FPoint origin = originPixel(nodeToWorld);
  Draw draw;
  draw.texture = picture.texture;
  draw.dest = SDL_FRect{std::floor(origin.x) + static_cast<float>(picture.pixels.x),
                        std::floor(origin.y) + static_cast<float>(picture.pixels.y),
                        static_cast<float>(picture.pixels.w), static_cast<float>(picture.pixels.h)};
  flushBatch();
  const SDL_FPoint corners[] = {{draw.dest.x, draw.dest.y}, {draw.dest.x + draw.dest.w, draw.dest.y + draw.dest.h}};
  addToMaskBounds(corners, 2);
  issue(draw);
}

}  // namespace engine::sdl
