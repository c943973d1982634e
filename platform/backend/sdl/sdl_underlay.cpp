// The frame's opening: its first copies and fills (the clear, a background, its shade, what
// never moves) are often those of the last frame. They are held back while they match the
// last frame's; once one differs, or anything else is drawn, the frame starts from the
// underlay, a copy of the pixels those same draws made before, and draws on from there. A
// run of matching draws that stays as long for two frames becomes the underlay.
#include "backend/sdl/SdlRenderer.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Fewer opening draws than this (the clear and one more) are not worth an underlay.
constexpr size_t kUnderlayDraws = 2;

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

bool SdlRenderer::Draw::operator==(const Draw& other) const {
  return kind == other.kind && texture == other.texture && stamp == other.stamp && sameRect(source, other.source) &&
         sameRect(dest, other.dest) && angle == other.angle && flip == other.flip && color == other.color &&
         blended == other.blended;
}

void SdlRenderer::restamp(SDL_Texture* texture) {
  endOpening();
  if (texture) stamps_[texture] = ++lastStamp_;
}

void SdlRenderer::beginOpening() {
  opening_.clear();
  openingState_ = OpeningState::Held;
}

bool SdlRenderer::atTopLevel() const {
  return surfaces_.size() == 1 && surfaces_.back().clips.empty() && masks_.empty();
}

void SdlRenderer::issue(Draw draw) {
  if (draw.texture) {
    const auto stamp = stamps_.find(draw.texture);
    draw.stamp = stamp == stamps_.end() ? 0 : stamp->second;
  }
  if (openingState_ == OpeningState::Closed || !atTopLevel()) {
    execute(draw);
    return;
  }
  const size_t index = opening_.size();
  opening_.push_back(draw);
  if (openingState_ == OpeningState::Held) {
    if (index < lastOpening_.size() && lastOpening_[index] == draw) return;
    settle(index);
  }
  execute(draw);
}

void SdlRenderer::execute(const Draw& draw) {
  switch (draw.kind) {
    case Draw::Kind::Clear: {
      int width = 0, height = 0;
      drawnSize(width, height);
      const SDL_FRect& area = draw.dest;
      if (draw.color.a == 255 && area.x <= 0 && area.y <= 0 && area.x + area.w >= static_cast<float>(width) &&
          area.y + area.h >= static_cast<float>(height)) {
        // No borders: one fill of the whole frame.
        SDL_SetRenderDrawColor(renderer_, draw.color.r, draw.color.g, draw.color.b, 255);
        SDL_RenderClear(renderer_);
        return;
      }
      // Borders outside the design area stay black.
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_SetRenderDrawColor(renderer_, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
      SDL_RenderFillRectF(renderer_, &area);
      return;
    }
    case Draw::Kind::Fill:
      SDL_SetRenderDrawColor(renderer_, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
      SDL_RenderFillRectF(renderer_, &draw.dest);
      return;
    case Draw::Kind::Copy: break;
  }
  const Color4B c = draw.color;
  const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
  if (tinted) {
    SDL_SetTextureColorMod(draw.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(draw.texture, c.a);
  }
  if (!draw.blended) SDL_SetTextureBlendMode(draw.texture, SDL_BLENDMODE_NONE);
  const SDL_Rect* source = draw.source.w > 0 ? &draw.source : nullptr;
  if (draw.angle == 0 && draw.flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, draw.texture, source, &draw.dest);
  } else {
    SDL_RenderCopyExF(renderer_, draw.texture, source, &draw.dest, draw.angle, nullptr,
                      static_cast<SDL_RendererFlip>(draw.flip));
  }
  // The triangles blend, and take their colour from their vertices alone.
  if (!draw.blended) SDL_SetTextureBlendMode(draw.texture, SDL_BLENDMODE_BLEND);
  if (tinted) {
    SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(draw.texture, 255);
  }
}

void SdlRenderer::endOpening() {
  if (openingState_ == OpeningState::Held) settle(opening_.size());
  openingState_ = OpeningState::Closed;
}

// The first count held draws, all as in the last frame, go to the frame: from the underlay
// where it holds some of them.
void SdlRenderer::settle(size_t count) {
  openingState_ = OpeningState::Recording;
  int width = 0, height = 0;
  drawnSize(width, height);
  size_t from = 0;
  if (underlayHolds(count, width, height)) {
    SDL_RenderCopy(renderer_, underlay_, nullptr, nullptr);
    from = underlayDraws_;
  }
  for (size_t i = from; i < count; ++i) execute(opening_[i]);
  if (count >= kUnderlayDraws && count == settledLastFrame_ && (count != underlayDraws_ || from == 0)) {
    takeUnderlay(count, width, height);
  }
  settledThisFrame_ = count;
}

// Whether the underlay holds the pixels of the first of the held draws (count of them).
bool SdlRenderer::underlayHolds(size_t count, int width, int height) const {
  if (!underlay_ || underlayDraws_ == 0 || underlayDraws_ > count) return false;
  if (underlayWidth_ != width || underlayHeight_ != height) return false;
  return std::equal(underlayOpening_.begin(), underlayOpening_.end(), opening_.begin());
}

void SdlRenderer::takeUnderlay(size_t draws, int width, int height) {
  // In the frame's format when that has four bytes a pixel, so that it is copied unconverted.
  const Uint32 format = SDL_BYTESPERPIXEL(frameFormat()) == 4 ? frameFormat() : Uint32{SDL_PIXELFORMAT_RGBA32};
  if (!underlay_ || underlayWidth_ != width || underlayHeight_ != height) {
    SDL_DestroyTexture(underlay_);
    underlay_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
    underlayWidth_ = width;
    underlayHeight_ = height;
    if (!underlay_) return;
    // It covers the whole frame: copied, never blended.
    SDL_SetTextureBlendMode(underlay_, SDL_BLENDMODE_NONE);
  }
  underlayPixels_.resize(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, format, underlayPixels_.data(), width * 4) != 0 ||
      SDL_UpdateTexture(underlay_, nullptr, underlayPixels_.data(), width * 4) != 0) {
    underlayDraws_ = 0;
    underlayOpening_.clear();
    return;
  }
  underlayDraws_ = draws;
  underlayOpening_.assign(opening_.begin(), opening_.begin() + static_cast<std::ptrdiff_t>(draws));
}

void SdlRenderer::closeFrameOpening() {
  lastOpening_.swap(opening_);
  settledLastFrame_ = settledThisFrame_;
  settledThisFrame_ = 0;
}

}  // namespace engine::sdl
