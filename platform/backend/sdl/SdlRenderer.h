// The engine's renderer on SDL_Renderer. Every shape goes through SDL_RenderGeometry, so
// rotation, scale and tint need no special cases. Pictures, glyphs and placeholders are
// turned into textures once and kept while their engine texture or font lives; a label is
// drawn from cached glyphs, never re-rendered per frame. Masks (clipping by drawn
// stencils) render stencil and content into frame-sized targets and combine them.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/TextLayout.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame(Color4B clearColor) override;
  void endFrame() override;
  void drawSolidRect(const AffineTransform& nodeToWorld, const Size& size, Color4B color) override;
  void drawTexture(const AffineTransform& nodeToWorld, const Texture2D& texture, const Rect& source, const Rect& dest,
                   Color4B tint, bool flipX, bool flipY) override;
  void drawTriangles(const AffineTransform& nodeToWorld, const Vertex* vertices, size_t count,
                     const Texture2D* texture) override;
  void drawGlyph(const AffineTransform& nodeToWorld, const TrueTypeFace& face, char32_t c, Vec2 cellTopLeft,
                 Color4B color, float outlineWidth) override;
  void pushClipRect(const Rect& worldRect) override;
  void popClipRect() override;
  void beginMask() override;
  void beginMaskedContent(bool inverted, float alphaThreshold) override;
  void endMask() override;
  void beginRenderTarget(Texture2D& target, const Color4B* clear) override;
  void endRenderTarget() override;

  // The next endFrame keeps a copy of the frame before presenting it.
  void captureNextFrame() { capture_ = true; }
  // The captured frame (RGBA), nullptr before any capture. The renderer owns it.
  SDL_Surface* getCapturedFrame() const { return captured_; }

 private:
  struct CachedTexture {
    std::weak_ptr<const void> owner;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  // One level of drawing: the frame or a target, with its own mapping and clips.
  // world (x, y) lands on pixel (origin.x + x * scale, origin.y + (height - y) * scale).
  struct Surface {
    SDL_Texture* target = nullptr;
    float scale = 1;
    Vec2 origin;
    float height = 0;
    std::vector<Rect> clips;
  };
  // Pixel bounds of what was drawn, so that only that area is combined.
  struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void add(SDL_FPoint p);
  };
  struct Mask {
    SDL_Texture* stencil = nullptr;
    SDL_Texture* content = nullptr;
    bool inverted = false;
    float threshold = 1;
    bool inContent = false;
    Bounds stencilBounds;
    Bounds contentBounds;
  };

  SDL_FPoint toPixel(Vec2 world) const;
  SDL_Texture* textureFor(const Texture2D& texture);
  const TrueTypeFace* scaledFace(const TrueTypeFace& face, float scale);
  SDL_Texture* glyphFor(const TrueTypeFace& face, char32_t c, int outline, int* w, int* h);
  void drawPlaceholder(const AffineTransform& nodeToWorld, const Texture2D& texture, const Rect& dest, Color4B tint);
  void drawQuad(const AffineTransform& nodeToWorld, const Rect& dest, SDL_Texture* texture, float u0, float v0,
                float u1, float v1, Color4B color);
  void submit(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
  SDL_FRect targetRect() const;
  SDL_Rect maskArea(const Mask& mask, int width, int height) const;
  void applyClip();
  void pushSurface(SDL_Texture* target, float scale, Vec2 origin, float height);
  void popSurface();
  SDL_Texture* takeTarget();
  void giveBackTarget(SDL_Texture* target);
  void releaseStale();

  SDL_Renderer* renderer_;
  std::map<const Texture2D*, CachedTexture> textures_;
  std::map<std::tuple<const void*, char32_t, int>, CachedTexture> glyphs_;
  std::map<std::string, TextLayout> placeholderLayouts_;
  // Larger faces for text drawn scaled up, by face and scale.
  struct ScaledFace {
    std::weak_ptr<const void> original;
    std::shared_ptr<FontFace> face;
  };
  std::map<std::pair<const void*, float>, ScaledFace> scaledFaces_;
  std::vector<Surface> surfaces_;
  std::vector<Mask> masks_;
  std::vector<SDL_Texture*> spareTargets_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<SDL_Vertex> clipped_;
  std::vector<uint8_t> stencilPixels_;
  std::vector<uint8_t> contentPixels_;
  bool capture_ = false;
  SDL_Surface* captured_ = nullptr;
  unsigned frame_ = 0;
};

}  // namespace engine::sdl
