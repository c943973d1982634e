// The engine's renderer on SDL_Renderer. A textured quad that shows whole pixels of its
// texture without skew is copied with SDL_RenderCopy (Ex for flips and turns); anything
// else (skewed quads, triangles, parts of texels) goes through SDL_RenderGeometry,
// consecutive triangles of one texture in one call.
// Pictures, glyphs and placeholders are turned into textures once and kept while their
// engine texture or font lives. A picture (a label's text) that stays the same from one
// frame to the next is drawn once into a texture of its own and then shown from it.
// Masks (clipping by drawn stencils) render stencil and content into frame-sized targets
// and combine them. A frame shown larger than its design size is drawn at the design size
// and scaled onto the window in one copy, so that drawing costs what the design's pixels
// cost, whatever the window.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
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
                 Color4B color, float outlineWidth, float blur) override;
  bool beginPicture(const PictureKey& key, const AffineTransform& nodeToWorld) override;
  void endPicture() override;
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
    // The pixels version a pixel texture shows.
    uint64_t version = 0;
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
  // Part of a texture between texture coordinates (u0, v0) and (u1, v1); no texture for a
  // solid colour.
  struct TexturePart {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };
  struct PictureQuad {
    Rect dest;
    TexturePart part;
    Color4B color;
  };
  // Where a picture was drawn: it is shown again only from the same place, up to whole
  // pixels, so that it covers the very pixels its draws would.
  struct Placement {
    float a = 0, b = 0, c = 0, d = 0;
    float phaseX = 0, phaseY = 0;
    SDL_Texture* target = nullptr;
    float scale = 0;
    auto operator<=>(const Placement&) const = default;
  };
  struct Picture {
    std::weak_ptr<const void> owner;
    uint64_t version = 0;
    Placement placement;
    // Holds the current version; until then the picture's draws go straight to the frame.
    bool ready = false;
    SDL_Texture* texture = nullptr;
    SDL_Rect pixels{};  // offset from the pixel of the node's origin, and size
    // The frame it was last drawn in, plus one; 0 for never.
    unsigned seen = 0;
  };
  // A quad that only triangles can draw (turned or skewed), kept as a picture by what it
  // shows and where.
  struct TurnedQuad {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    uint32_t color = 0;
    float x = 0, y = 0, width = 0, height = 0;
    Placement placement;
    auto operator<=>(const TurnedQuad&) const = default;
  };
  enum class PictureMode { None, Direct, Record, Show };
  // One copy or fill on the frame, as it goes to SDL.
  struct Draw {
    enum class Kind { Clear, Fill, Copy } kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    // What the texture held when drawn: a texture made or drawn into again shows other pixels.
    uint64_t stamp = 0;
    SDL_Rect source{};  // none: the whole texture
    SDL_FRect dest{};
    double angle = 0;
    int flip = SDL_FLIP_NONE;
    Color4B color{255, 255, 255, 255};  // the fill's colour, or the copy's tint
    bool blended = true;
    bool operator==(const Draw& other) const;
  };
  enum class OpeningState { Held, Recording, Closed };
  // What a kept copy holds: part of a texture at the size it is shown, flipped and tinted.
  // SDL copies a tinted, scaled or flipped texture several times slower than a plain one.
  struct CopyKey {
    SDL_Texture* texture = nullptr;
    SDL_Rect part{};
    int shownWidth = 0;
    int shownHeight = 0;
    int flip = SDL_FLIP_NONE;
    uint32_t color = 0;
    auto operator<=>(const CopyKey& other) const {
      return std::tie(texture, part.x, part.y, part.w, part.h, shownWidth, shownHeight, flip, color) <=>
             std::tie(other.texture, other.part.x, other.part.y, other.part.w, other.part.h, other.shownWidth,
                      other.shownHeight, other.flip, other.color);
    }
  };
  struct KeptCopy {
    SDL_Texture* texture = nullptr;
    unsigned seen = 0;  // as Picture::seen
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
  // Pixels of what is drawn on now: the target's, or the window's.
  void drawnSize(int& width, int& height) const;
  // The design-sized picture a scaled-up frame is drawn in; nullptr when it cannot be made.
  SDL_Texture* designFrame(int width, int height);
  // The design-sized frame onto the window's view, with black borders.
  void showDesignFrame();
  // The design frame's pixels into designPixels_, while it is the target.
  bool readDesignFrame();
  // designPixels_ stretched straight onto the window's surface, which SDL's software
  // renderer draws into; false when that surface is not the one shown at its size.
  bool stretchOntoWindow(const SDL_Rect& view);
  SDL_Texture* textureFor(const Texture2D& texture);
  void uploadPixels(const Texture2D& texture, CachedTexture& cached);
  SDL_Texture* textureOfPicture(SDL_Surface* image);
  // The window's pixel format: SDL copies a texture of that format into the frame unconverted.
  Uint32 frameFormat() const;
  static bool hasTransparentPixel(SDL_Surface* image);
  const TrueTypeFace* scaledFace(const TrueTypeFace& face, float scale);
  SDL_Texture* glyphFor(const TrueTypeFace& face, char32_t c, int outline, int blur, int* w, int* h);
  void drawPlaceholder(const AffineTransform& nodeToWorld, const Texture2D& texture, const Rect& dest, Color4B tint);
  void drawQuad(const AffineTransform& nodeToWorld, const Rect& dest, const TexturePart& part, Color4B color);
  void drawQuadNow(const AffineTransform& nodeToWorld, const Rect& dest, const TexturePart& part, Color4B color);
  bool copyQuad(const SDL_FPoint corners[4], const TexturePart& part, Color4B color, bool freeTurns);
  static bool sourceRect(const TexturePart& part, SDL_Rect& src, Uint32& format);
  void addToMaskBounds(const SDL_FPoint* points, int count);
  void submit(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
  void flushBatch();
  Placement placementOf(const AffineTransform& nodeToWorld) const;
  SDL_FPoint originPixel(const AffineTransform& nodeToWorld) const;
  bool makePicture(Picture& picture, const std::vector<PictureQuad>& quads, const AffineTransform& nodeToWorld);
  void showPicture(const Picture& picture, const AffineTransform& nodeToWorld);
  void drawQuads(const std::vector<PictureQuad>& quads, const AffineTransform& nodeToWorld);
  bool drawTurnedQuad(const AffineTransform& nodeToWorld, const Rect& dest, const TexturePart& part, Color4B color);
  void showFromKeptCopy(Draw& draw);
  SDL_Texture* keptCopy(const CopyKey& key);
  void forgetTexture(SDL_Texture* texture);
  void restamp(SDL_Texture* texture);
  void beginOpening();
  bool atTopLevel() const;
  void issue(Draw draw);
  void execute(const Draw& draw);
  void endOpening();
  void settle(size_t count);
  bool underlayHolds(size_t count, int width, int height) const;
  void takeUnderlay(size_t draws, int width, int height);
  void closeFrameOpening();
  void releaseStalePictures();
  void abandonPicture();
  SDL_Texture* pictureTarget(int width, int height);
  // Colours blended into a transparent layer come out multiplied by alpha; this undoes it.
  static void straightenAlpha(uint8_t* rgba);
  SDL_FRect targetRect() const;
  SDL_Rect maskArea(const Mask& mask, int width, int height) const;
  void applyClip();
  void pushSurface(SDL_Texture* target, float scale, Vec2 origin, float height);
  void popSurface();
  SDL_Texture* takeTarget();
  void giveBackTarget(SDL_Texture* target);
  void releaseStale();

  SDL_Renderer* renderer_;
  const bool software_;
  std::map<const Texture2D*, CachedTexture> textures_;
  std::map<std::tuple<const void*, char32_t, int, int>, CachedTexture> glyphs_;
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
  // Triangles of one texture waiting to go to SDL in one call.
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  std::map<const void*, Picture> pictures_;
  size_t labelPixels_ = 0;
  PictureMode pictureMode_ = PictureMode::None;
  Picture* picture_ = nullptr;
  AffineTransform pictureTransform_;
  std::vector<PictureQuad> recorded_;
  std::map<TurnedQuad, Picture> turnedQuads_;
  size_t turnedQuadPixels_ = 0;
  std::map<CopyKey, KeptCopy> keptCopies_;
  size_t keptCopyPixels_ = 0;
  // The frame of the last sweep of what was kept.
  unsigned lastSweep_ = 0;
  std::unordered_map<SDL_Texture*, uint64_t> stamps_;
  uint64_t lastStamp_ = 0;
  OpeningState openingState_ = OpeningState::Closed;
  std::vector<Draw> opening_;
  std::vector<Draw> lastOpening_;
  size_t settledThisFrame_ = 0;
  size_t settledLastFrame_ = 0;
  SDL_Texture* underlay_ = nullptr;
  int underlayWidth_ = 0;
  int underlayHeight_ = 0;
  size_t underlayDraws_ = 0;
  std::vector<Draw> underlayOpening_;
  std::vector<uint8_t> underlayPixels_;
  SDL_Texture* designFrame_ = nullptr;
  SDL_Surface* designPixels_ = nullptr;
  bool composing_ = false;
  SDL_FRect view_{};
  SDL_Texture* pictureTarget_ = nullptr;
  std::vector<uint8_t> picturePixels_;
  std::vector<uint8_t> stencilPixels_;
  std::vector<uint8_t> contentPixels_;
  bool capture_ = false;
  SDL_Surface* captured_ = nullptr;
  unsigned frame_ = 0;
};

}  // namespace engine::sdl
