// The drawing interface that a backend implements; nodes call it from draw(). Coordinates
// are design coordinates (y up, origin bottom-left); the backend maps them to its pixels.
// Calls that a renderer cannot honour may stay no-ops: only what a backend can show is
// required, so test renderers implement just the few they record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Types.h"

namespace engine {

class Texture2D;
class TrueTypeFace;

struct Vertex {
  Vec2 position;  // node space
  Color4B color;
  Vec2 texCoord;  // 0..1 across the texture, y down
};

// Names one picture that a renderer may keep: forgotten when owner expires, made again
// when version changes.
struct PictureKey {
  std::weak_ptr<const void> owner;
  uint64_t version = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame(Color4B clearColor) = 0;
  virtual void endFrame() = 0;
  // A solid rectangle (0, 0, size) in the space that nodeToWorld maps from.
  virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Size& size, Color4B color) = 0;

  // source: texture pixels, y down from the top-left; dest: node space. The tint
  // multiplies the texture's colour and alpha.
  virtual void drawTexture(const AffineTransform& nodeToWorld, const Texture2D& texture, const Rect& source,
                           const Rect& dest, Color4B tint, bool flipX, bool flipY) {
    (void)nodeToWorld, (void)texture, (void)source, (void)dest, (void)tint, (void)flipX, (void)flipY;
  }
  // A list of triangles (three vertices each), textured when texture is not null.
  virtual void drawTriangles(const AffineTransform& nodeToWorld, const Vertex* vertices, size_t count,
                             const Texture2D* texture) {
    (void)nodeToWorld, (void)vertices, (void)count, (void)texture;
  }
  // One character; cellTopLeft is the top-left of its line cell in node space. With an
  // outline the glyph is drawn thickened by outlineWidth around the same cell; with a blur
  // (a soft shadow) it is softened over that radius.
  virtual void drawGlyph(const AffineTransform& nodeToWorld, const TrueTypeFace& face, char32_t c,
                         Vec2 cellTopLeft, Color4B color, float outlineWidth, float blur) {
    (void)nodeToWorld, (void)face, (void)c, (void)cellTopLeft, (void)color, (void)outlineWidth, (void)blur;
  }

  // Quads (textures, glyphs, solid rectangles) that together make one picture, such as a
  // label's text: a renderer may keep it and show it again while its key stays the same.
  // When beginPicture returns false the picture is kept, and the caller skips its draws;
  // either way endPicture follows. nodeToWorld is the one every draw of the picture uses.
  virtual bool beginPicture(const PictureKey& key, const AffineTransform& nodeToWorld) {
    (void)key, (void)nodeToWorld;
    return true;
  }
  virtual void endPicture() {}

  // Later drawing shows only inside the rectangle (world space), nested clips intersect.
  virtual void pushClipRect(const Rect& worldRect) { (void)worldRect; }
  virtual void popClipRect() {}

  // Masking by drawn content: draw the stencil after beginMask, the content after
  // beginMaskedContent, then endMask shows the content where the stencil's alpha exceeds
  // alphaThreshold (or, inverted, where it does not).
  virtual void beginMask() {}
  virtual void beginMaskedContent(bool inverted, float alphaThreshold) { (void)inverted, (void)alphaThreshold; }
  virtual void endMask() {}

  // Draws into a render-target texture until endRenderTarget; clear paints it first.
  // Inside, world space is the target's own pixel space (origin bottom-left).
  virtual void beginRenderTarget(Texture2D& target, const Color4B* clear) { (void)target, (void)clear; }
  virtual void endRenderTarget() {}
};

}  // namespace engine
