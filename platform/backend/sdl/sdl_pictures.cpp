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
// Pixels that the pictures of labels, those of turned quads and the kept copies may hold,
// each (16 MB).
constexpr size_t kTurnedQuadPixels = 4u << 20;
constexpr size_t kKeptCopyPixels = 4u << 20;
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

// A copy that SDL would tint, scale or flip comes from a kept copy that holds it so, once
// the same copy was drawn before (a fade or a growing note repeats its steps). A turned copy
// keeps its turn: its whole texture is kept tinted.
void SdlRenderer::showFromKeptCopy(Draw& draw) {
  const Color4B c = draw.color;
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  CopyKey key{draw.texture, draw.source, draw.source.w, draw.source.h, SDL_FLIP_NONE, packed(c)};
  if (draw.angle == 0) {
    // Upright copies stand on whole pixels.
    key.shownWidth = static_cast<int>(draw.dest.w);
    key.shownHeight = static_cast<int>(draw.dest.h);
    key.flip = draw.flip;
    const bool scaled = key.shownWidth != key.part.w || key.shownHeight != key.part.h;
    if (plain && !scaled && draw.flip == SDL_FLIP_NONE) return;
  } else {
    if (plain) return;
    key.part = SDL_Rect{0, 0, 0, 0};
    SDL_QueryTexture(draw.texture, nullptr, nullptr, &key.part.w, &key.part.h);
    key.shownWidth = key.part.w;
    key.shownHeight = key.part.h;
  }
  SDL_Texture* kept = keptCopy(key);
  if (!kept) return;
  draw.texture = kept;
  draw.color = Color4B{255, 255, 255, 255};
  if (draw.angle == 0) {
    draw.source = SDL_Rect{};
    draw.flip = SDL_FLIP_NONE;
  }
}

// The kept copy, made at its second draw; null while SDL is to copy it straight.
SDL_Texture* SdlRenderer::keptCopy(const CopyKey& key) {
  if (pictureTarget_ && surfaces_.back().target == pictureTarget_) return nullptr;
  if (key.shownWidth <= 0 || key.shownHeight <= 0) return nullptr;
  KeptCopy& kept = keptCopies_[key];
  const bool drawnBefore = kept.seen != 0;
  kept.seen = frame_ + 1;
  if (kept.texture || !drawnBefore || keptCopyPixels_ >= kKeptCopyPixels) return kept.texture;
  kept.texture = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET, key.shownWidth, key.shownHeight);
  if (!kept.texture) return nullptr;
  // Copied unblended with SDL's tint, scale and flip: the texels themselves, alpha included.
  pushSurface(kept.texture, 1, Vec2(), static_cast<float>(key.shownHeight));
  const SDL_Color c{static_cast<Uint8>(key.color >> 24), static_cast<Uint8>(key.color >> 16),
                    static_cast<Uint8>(key.color >> 8), static_cast<Uint8>(key.color)};
  SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(key.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(key.texture, c.a);
  SDL_RenderCopyEx(renderer_, key.texture, &key.part, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(key.flip));
  SDL_SetTextureColorMod(key.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(key.texture, 255);
  SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_BLEND);
  popSurface();
  SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
  restamp(kept.texture);
  keptCopyPixels_ += pixelsOf(kept.texture);
  return kept.texture;
}

// Pictures drawn from a texture that goes, or that is drawn into, would show what it held.
void SdlRenderer::forgetTexture(SDL_Texture* texture) {
  // Held draws may name the texture or what is made from it.
  endOpening();
  dropKept(keptCopies_, keptCopyPixels_, [texture](const auto& entry) { return entry.first.texture == texture; });
  dropKept(turnedQuads_, turnedQuadPixels_, [texture](const auto& entry) { return entry.first.texture == texture; });
}

void SdlRenderer::releaseStalePictures() {
  dropKept(pictures_, labelPixels_, [](const auto& entry) { return entry.second.owner.expired(); });
  // Turned quads not drawn in the last frame wait for one that stays the same; copies not
  // drawn since the last sweep go.
  const unsigned lastFrame = frame_;
  const unsigned lastSweep = lastSweep_;
  dropKept(keptCopies_, keptCopyPixels_, [lastSweep](const auto& entry) { return entry.second.seen <= lastSweep; });
  lastSweep_ = frame_;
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
