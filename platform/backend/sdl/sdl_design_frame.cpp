// A frame shown larger than its design size is drawn at the design size into a picture of
// its own and copied onto the window once, scaled: smoothed by a GPU, to the nearest pixel
// by SDL's software renderer, for which a smoothed copy costs several times as much.
#include <cmath>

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
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetTextureScaleMode(designFrame_, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return designFrame_;
}

// Only the borders are filled: the copy covers the rest.
void SdlRenderer::showDesignFrame() {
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
  SDL_RenderCopy(renderer_, designFrame_, nullptr, &view);
}

}  // namespace engine::sdl
