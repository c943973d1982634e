// A frame shown larger than its design size is drawn at the design size into a picture of
// its own and copied onto the window once, scaled: smoothed by a GPU, to the nearest pixel
// by SDL's software renderer, for which a smoothed copy costs several times as much. On the
// software renderer the copy is ours, on a few threads, onto the window surface it draws in.
#include <cmath>

#include "backend/sdl/NearestStretch.h"
#include "backend/sdl/SdlRenderer.h"

namespace engine::sdl {

SDL_Texture* SdlRenderer::designFrame(int width, int height) {
  int shownWidth = 0, shownHeight = 0;
  if (designFrame_) SDL_QueryTexture(designFrame_, nullptr, nullptr, &shownWidth, &shownHeight);
  if (designFrame_ && shownWidth == width && shownHeight == height) return designFrame_;
  flushBatch();
  SDL_DestroyTexture(designFrame_);
  // In the window's format, so that draws into it and its copy onto the window are not converted.
  designFrame_ = SDL_CreateTexture(renderer_, frameFormat(), SDL_TEXTUREACCESS_TARGET, width, height);
  if (!designFrame_) return nullptr;
  SDL_SetTextureBlendMode(designFrame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(designFrame_, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return designFrame_;
}

// Only the borders are filled: the copy covers the rest.
void SdlRenderer::showDesignFrame() {
  const bool read = software_ && readDesignFrame();
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const SDL_Rect view{static_cast<int>(std::lround(view_.x)), static_cast<int>(std::lround(view_.y)),
                      static_cast<int>(std::lround(view_.w)), static_cast<int>(std::lround(view_.h))};
  const SDL_Rect borders[] = {{0, 0, width, view.y},
                              {0, view.y + view.h, width, height - view.y - view.h},
                              {0, view.y, view.x, view.h},
                              {view.x + view.w, view.y, width - view.x - view.w, view.h}};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const SDL_Rect& border : borders) {
    if (border.w > 0 && border.h > 0) SDL_RenderFillRect(renderer_, &border);
  }
  if (!read || !stretchOntoWindow(view)) SDL_RenderCopy(renderer_, designFrame_, nullptr, &view);
}

bool SdlRenderer::readDesignFrame() {
  int width = 0, height = 0;
  SDL_QueryTexture(designFrame_, nullptr, nullptr, &width, &height);
  if (!designPixels_ || designPixels_->w != width || designPixels_->h != height) {
    SDL_FreeSurface(designPixels_);
    designPixels_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, frameFormat());
  }
  return designPixels_ &&
         SDL_RenderReadPixels(renderer_, nullptr, designPixels_->format->format, designPixels_->pixels,
                              designPixels_->pitch) == 0;
}

// The borders' fills wait in SDL's queue until the present; they do not reach the view.
bool SdlRenderer::stretchOntoWindow(const SDL_Rect& view) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
  return window && window->w == width && window->h == height && stretchNearest(*designPixels_, *window, view);
}

}  // namespace engine::sdl
