/*
 * Draws the engine's frames through an SDL renderer, with caches of textures for pictures and
 * glyphs. A stack of surfaces says where drawing goes, at which scale and under which clips:
 * beginFrame lays the window or a design-sized texture at the bottom, masks and render targets
 * push textures of their own and pop them, and endFrame unwinds the stack and presents. Draws can
 * wait in a batch, so a change of target or clip flushes it first. Weak tokens tie cached textures
 * to their owners, and a sweep every so many frames frees those whose owner is gone.
 */
#include "backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "backend/media/TtfFont.h"
#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/PixelBlur.h"
#include "engine/Texture2D.h"
#include "engine/Utf8.h"

namespace engine::sdl {
namespace {

// RGBA32 names the order of the bytes in memory on any machine, so the pixel loops below can count
// on red at byte 0 and alpha at byte 3.
constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_RGBA32;
constexpr Color4B kPlaceholderFill{200, 40, 160, 160};
constexpr Color4B kPlaceholderText{255, 255, 255, 255};
constexpr float kPlaceholderFontSize = 12;
constexpr float kPlaceholderBorder = 2;
// Text drawn at more than this scale is rendered from a larger face, in quarter steps.
constexpr float kSharpTextFrom = 1.1f;
constexpr float kTextScaleSteps = 4;
// Cached textures whose owner is gone are released every this many frames.
constexpr unsigned kStaleSweepFrames = 60;
// A frame shown at more than this scale is drawn at the design size and scaled once.
constexpr float kDrawnAtDesignFrom = 1.001f;

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Rectangles that do not meet give a size of zero, never a negative one: 0 to 10 and 20 to 30 give
// a width of 0 at 20.
Rect intersect(const Rect& a, const Rect& b) {
  const float minX = std::max(a.getMinX(), b.getMinX());
  const float minY = std::max(a.getMinY(), b.getMinY());
  const float maxX = std::min(a.getMaxX(), b.getMaxX());
  const float maxY = std::min(a.getMaxY(), b.getMaxY());
  return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

// The glyph softened over the radius, on a surface grown by the blur's reach on every side
// so the softening is not cut; takes the glyph's surface.
SDL_Surface* blurred(SDL_Surface* glyph, int radius) {
  // With no blur to do, the glyph's own surface goes straight back, null included. Otherwise it is
  // freed below whether or not the grown one could be made, so the caller owns only what is
  // returned.
  if (!glyph || radius < 1) return glyph;
  const int reach = blurReach(radius);
  SDL_Surface* grown = SDL_CreateRGBSurfaceWithFormat(0, glyph->w + 2 * reach, glyph->h + 2 * reach, 32, SDL_PIXELFORMAT_ARGB8888);
  if (grown) {
    // The margin is white like the glyph, at zero alpha, so that colour mixed in from it does not
    // darken the edges.
    SDL_FillRect(grown, nullptr, SDL_MapRGBA(grown->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_Rect at{reach, reach, glyph->w, glyph->h};
    SDL_BlitSurface(glyph, nullptr, grown, &at);
    blurPixels(static_cast<unsigned char*>(grown->pixels), grown->w, grown->h, grown->pitch, radius);
  }
  SDL_FreeSurface(glyph);
  return grown;
}

// A renderer whose info cannot be read counts as not software.
bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), software_(isSoftware(renderer)) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Frees the textures made from renderer_ but not renderer_ itself, which the caller owns and must
// keep alive until this is done.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
  for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
  for (auto& [key, picture] : turnedQuads_) SDL_DestroyTexture(picture.texture);
  for (auto& [key, kept] : keptCopies_) SDL_DestroyTexture(kept.texture);
  SDL_DestroyTexture(pictureTarget_);
  SDL_DestroyTexture(designFrame_);
  SDL_FreeSurface(designPixels_);
  SDL_DestroyTexture(underlay_);
  for (auto& [key, cached] : glyphs_) SDL_DestroyTexture(cached.texture);
  for (SDL_Texture* target : spareTargets_) SDL_DestroyTexture(target);
  if (captured_) SDL_FreeSurface(captured_);
  IMG_Quit();
}

void SdlRenderer::beginFrame(Color4B clearColor) {
  const Director* director = Director::getInstance();
  const Rect viewport = director->getViewport();
  const Size design = director->getWinSize();
  // Drops whatever an unfinished frame left behind, so that each frame starts with exactly one
  // surface at the bottom.
  surfaces_.clear();
  masks_.clear();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Rect area{static_cast<int>(std::lround(viewport.origin.x)), static_cast<int>(std::lround(viewport.origin.y)),
                static_cast<int>(std::lround(viewport.size.width)), static_cast<int>(std::lround(viewport.size.height))};
  const float scale = design.width > 0 ? viewport.size.width / design.width : 1;
  const int designWidth = static_cast<int>(std::lround(design.width));
  const int designHeight = static_cast<int>(std::lround(design.height));
  // At 1.5 times the design size the frame is composed in a design-sized texture, which endFrame
  // scales up once. At 1 or below, or when there is no such texture, drawing goes straight to the
  // window.
  SDL_Texture* frame = scale > kDrawnAtDesignFrom ? designFrame(designWidth, designHeight) : nullptr;
  composing_ = frame != nullptr;
  if (composing_) {
    view_ = SDL_FRect{viewport.origin.x, viewport.origin.y, viewport.size.width, viewport.size.height};
    area = SDL_Rect{0, 0, designWidth, designHeight};
    SDL_SetRenderTarget(renderer_, frame);
    // The composed frame has scale 1 and no origin, while the window's surface below carries the
    // viewport's. toPixel reads both from the surface, so drawing code need not know which is in
    // use.
    surfaces_.push_back(Surface{frame, 1, Vec2(), design.height, {}});
  } else {
    surfaces_.push_back(Surface{nullptr, scale, viewport.origin, design.height, {}});
  }
  applyClip();
  beginOpening();
  Draw clear;
  clear.kind = Draw::Kind::Clear;
  clear.dest = SDL_FRect{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                         static_cast<float>(area.h)};
  clear.color = clearColor;
  issue(clear);
}

// Surfaces still pushed are popped first, so that the frame's own target is bound again. The
// capture is read before SDL_RenderPresent, because the back buffer's contents cannot be relied on
// after it.
void SdlRenderer::endFrame() {
  flushBatch();
  endOpening();
  while (surfaces_.size() > 1) popSurface();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (composing_) showDesignFrame();
  if (capture_) {
    capture_ = false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // A pointer taken from getCapturedFrame therefore holds only until the next capture.
    if (captured_) SDL_FreeSurface(captured_);
    captured_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTargetFormat);
    if (captured_) SDL_RenderReadPixels(renderer_, nullptr, kTargetFormat, captured_->pixels, captured_->pitch);
  }
  SDL_RenderPresent(renderer_);
  closeFrameOpening();
  if (++frame_ % kStaleSweepFrames == 0) releaseStale();
}

void SdlRenderer::drawnSize(int& width, int& height) const {
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
}

// Each texture is forgotten before it is destroyed: SDL may give a later texture the same address,
// and a record still holding the old one would then match the wrong picture.
void SdlRenderer::releaseStale() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      forgetTexture(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(scaledFaces_, [](const auto& entry) { return entry.second.original.expired(); });
  for (auto it = glyphs_.begin(); it != glyphs_.end();) {
    if (it->second.owner.expired()) {
      forgetTexture(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
      it = glyphs_.erase(it);
    } else {
      ++it;
    }
  }
  releaseStalePictures();
}

// Turns y over, since world y grows upward and pixel y downward. With scale 2, origin (10, 0) and
// height 100, world (5, 90) becomes pixel (20, 20). A surface must be on the stack.
SDL_FPoint SdlRenderer::toPixel(Vec2 world) const {
  const Surface& s = surfaces_.back();
  return SDL_FPoint{s.origin.x + world.x * s.scale, s.origin.y + (s.height - world.y) * s.scale};
}

void SdlRenderer::Bounds::add(SDL_FPoint p) {
  minX = std::min(minX, p.x);
  minY = std::min(minY, p.y);
  maxX = std::max(maxX, p.x);
  maxY = std::max(maxY, p.y);
}

// A picture without a transparent pixel becomes a texture without alpha in the frame's own
// format: SDL copies that several times faster than a blended one.
SDL_Texture* SdlRenderer::textureOfPicture(SDL_Surface* image) {
  if (!hasTransparentPixel(image)) {
    const Uint32 format = frameFormat();
    // When the frame's format has alpha itself, or the conversion fails, the picture is uploaded
    // as it was decoded.
    if (!SDL_ISPIXELFORMAT_ALPHA(format)) {
      if (SDL_Surface* opaque = SDL_ConvertSurfaceFormat(image, format, 0)) {
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, opaque);
        SDL_FreeSurface(opaque);
        return made;
      }
    }
  }
  return SDL_CreateTextureFromSurface(renderer_, image);
}

// A renderer can exist without a window, for instance over a bare surface; RGB888 is assumed for
// it.
Uint32 SdlRenderer::frameFormat() const {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  return window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_RGB888};
}

// A format with neither alpha nor palette is answered without reading a pixel; a palette is looked
// into because its entries can carry alpha. When the conversion fails the answer is true, which
// costs the faster copy but cannot lose transparency.
bool SdlRenderer::hasTransparentPixel(SDL_Surface* image) {
  if (!SDL_ISPIXELFORMAT_ALPHA(image->format->format) && !image->format->palette) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, kTargetFormat, 0);
  if (!rgba) return true;
  bool transparent = false;
  for (int y = 0; y < rgba->h && !transparent; ++y) {
    // Rows are stepped by the pitch, which can be larger than four bytes times the width.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w && !transparent; ++x) transparent = row[x * 4 + 3] != 255;
  }
  SDL_FreeSurface(rgba);
  return transparent;
}

// Finds the texture by its address and lets the life token tell whether the entry is still its
// own: a new Texture2D can stand where a dead one stood, and the expired entry is then replaced. A
// picture that fails to decode is cached as null, so the file is not read and the warning not
// logged again at each draw.
SDL_Texture* SdlRenderer::textureFor(const Texture2D& texture) {
  const auto found = textures_.find(&texture);
  if (found != textures_.end() && !found->second.owner.expired()) {
    if (found->second.version != texture.getPixelsVersion()) uploadPixels(texture, found->second);
    return found->second.texture;
  }
  // Waiting triangles may name the texture about to go, or a target about to be made.
  flushBatch();
  if (found != textures_.end()) {
    forgetTexture(found->second.texture);
    SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
  }
  SDL_Texture* made = nullptr;
  if (texture.getKind() == Texture2D::Kind::RenderTarget) {
    made = SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_TARGET, texture.getPixelsWide(),
                             texture.getPixelsHigh());
    if (made) {
      // A new target's contents are undefined, so it is cleared to transparent at once. The
      // previous target is put back because this can happen in the middle of a frame.
      SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
      SDL_SetRenderTarget(renderer_, made);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      SDL_SetRenderTarget(renderer_, previous);
    }
  } else if (texture.getKind() == Texture2D::Kind::Pixels) {
    made = SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_STREAMING, texture.getPixelsWide(),
                             texture.getPixelsHigh());
  } else if (texture.getKind() == Texture2D::Kind::Image) {
    if (SDL_Surface* image = IMG_Load(texture.getPath().c_str())) {
      made = textureOfPicture(image);
      SDL_FreeSurface(image);
    } else {
      logWarning("cannot decode %s: %s", texture.getPath().c_str(), IMG_GetError());
    }
  }
  if (made) SDL_SetTextureBlendMode(made, texture.isOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  restamp(made);
  CachedTexture& cached = textures_[&texture] =
      CachedTexture{texture.getLifeToken(), made, texture.getPixelsWide(), texture.getPixelsHigh()};
  // The streaming texture holds no picture until this first upload, which also records the version
  // in the entry just stored.
  if (texture.getKind() == Texture2D::Kind::Pixels) uploadPixels(texture, cached);
  return made;
}

// New pixels: what was drawn from the old ones (held draws, kept copies) must not show them.
void SdlRenderer::uploadPixels(const Texture2D& texture, CachedTexture& cached) {
  // Recorded even when there is no texture, so that the versions agree and later lookups return
  // straight away.
  cached.version = texture.getPixelsVersion();
  if (!cached.texture) return;
  flushBatch();
  forgetTexture(cached.texture);
  restamp(cached.texture);
  // The pixels are packed at four bytes each: a row of 100 takes 400 bytes.
  SDL_UpdateTexture(cached.texture, nullptr, texture.getPixels().data(), texture.getPixelsWide() * 4);
}

// A tinted box with a border and the missing file's name, so an absent resource is seen.
void SdlRenderer::drawPlaceholder(const AffineTransform& nodeToWorld, const Texture2D& texture, const Rect& dest,
                                  Color4B tint) {
  // The box fades with the node while keeping its own colour: at a tint alpha of 128 the fill's
  // 160 becomes 80.
  const auto alpha = static_cast<uint8_t>(kPlaceholderFill.a * tint.a / 255);
  const Color4B fill{kPlaceholderFill.r, kPlaceholderFill.g, kPlaceholderFill.b, alpha};
  const Color4B border{kPlaceholderText.r, kPlaceholderText.g, kPlaceholderText.b, tint.a};
  drawQuad(nodeToWorld, dest, TexturePart{}, fill);
  const float b = kPlaceholderBorder;
  for (const Rect& edge : {Rect(dest.getMinX(), dest.getMinY(), dest.size.width, b),
                           Rect(dest.getMinX(), dest.getMaxY() - b, dest.size.width, b),
                           Rect(dest.getMinX(), dest.getMinY(), b, dest.size.height),
                           Rect(dest.getMaxX() - b, dest.getMinY(), b, dest.size.height)}) {
    drawQuad(nodeToWorld, edge, TexturePart{}, border);
  }
  const auto font = FontCache::getInstance().getTrueType(FontCache::kDefaultFallbackFont, kPlaceholderFontSize);
  const auto* face = dynamic_cast<const TrueTypeFace*>(font.get());
  // Without a usable fallback font the box and its border still show; only the name is left out.
  if (!face) return;
  const std::string name = baseName(texture.getName());
  // Laid out once per name and box size.
  const std::string key = name + "@" + std::to_string(dest.size.width) + "x" + std::to_string(dest.size.height);
  auto layout = placeholderLayouts_.find(key);
  if (layout == placeholderLayouts_.end()) {
    TextLayoutOptions options;
    // A box 3 wide would leave -1 between its borders; the layout gets at least 1.
    options.maxWidth = std::max(dest.size.width - 2 * b, 1.0f);
    options.boxHeight = std::max(dest.size.height - 2 * b, 1.0f);
    options.hAlignment = TextHAlignment::CENTER;
    options.vAlignment = TextVAlignment::CENTER;
    layout = placeholderLayouts_.emplace(key, layoutText(utf8ToUtf32(name), *face, options)).first;
  }
  const Vec2 inset(dest.getMinX() + b, dest.getMinY() + b);
  for (const LaidLetter& letter : layout->second.letters) {
    if (letter.c != U'\n') drawGlyph(nodeToWorld, *face, letter.c, inset + letter.cellTopLeft, border, 0, 0);
  }
}

// Face, letter, outline and blur together make the key, so each combination is rendered once. The
// face enters by its address, and the weak token exposes a new face at an old address. A letter
// that cannot be rendered is kept with a null texture and not tried again; a face that is not a
// TtfFace gives null.
SDL_Texture* SdlRenderer::glyphFor(const TrueTypeFace& face, char32_t c, int outline, int blur, int* w, int* h) {
  const auto* ttf = dynamic_cast<const media::TtfFace*>(&face);
  if (!ttf) return nullptr;
  const auto key = std::make_tuple(static_cast<const void*>(&face), c, outline, blur);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end() && found->second.owner.expired()) {
    // Waiting triangles may still name the texture that is about to go.
    flushBatch();
    forgetTexture(found->second.texture);
    SDL_DestroyTexture(found->second.texture);
    glyphs_.erase(found);
    found = glyphs_.end();
  }
  if (found == glyphs_.end()) {
    CachedTexture cached{ttf->weak_from_this(), nullptr, 0, 0};
    // White glyphs, tinted per draw through the vertex colour.
    if (SDL_Surface* surface = blurred(TTF_RenderGlyph32_Blended(ttf->handle(outline), c, SDL_Color{255, 255, 255, 255}), blur)) {
      cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      cached.width = surface->w;
      cached.height = surface->h;
      SDL_FreeSurface(surface);
      if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
      restamp(cached.texture);
    }
    found = glyphs_.emplace(key, cached).first;
  }
  *w = found->second.width;
  *h = found->second.height;
  return found->second.texture;
}

// Returns the face itself when it is no TtfFace or no larger one can be had; drawGlyph sees that
// from the address and falls back to a scale of 1. The float works as a key because drawGlyph
// passes quarter steps, which floats hold exactly.
const TrueTypeFace* SdlRenderer::scaledFace(const TrueTypeFace& face, float scale) {
  const auto* ttf = dynamic_cast<const media::TtfFace*>(&face);
  if (!ttf) return &face;
  const auto key = std::make_pair(static_cast<const void*>(&face), scale);
  auto found = scaledFaces_.find(key);
  if (found == scaledFaces_.end() || found->second.original.expired()) {
    ScaledFace scaled{ttf->weak_from_this(), FontCache::getInstance().getTrueType(face.getPath(), face.getSize() * scale)};
    found = scaledFaces_.insert_or_assign(key, std::move(scaled)).first;
  }
  const auto* big = dynamic_cast<const TrueTypeFace*>(found->second.face.get());
  return big ? big : &face;
}

// Text drawn larger than its design size (a big window, a scaled label) is rendered from
// a face at the drawn size, so it stays sharp; the scale is rounded to limit the faces.
void SdlRenderer::drawGlyph(const AffineTransform& nodeToWorld, const TrueTypeFace& face, char32_t c,
                            Vec2 cellTopLeft, Color4B color, float outlineWidth, float blur) {
  if (surfaces_.empty() || color.a == 0) return;
  // The root of the determinant is the transform's mean scale, whatever its rotation: a node
  // stretched by 1 and 4 counts as 2, and on a surface at 1.5 the text is drawn at 3.
  const float drawn = surfaces_.back().scale * std::sqrt(std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
  // A drawn scale of 1.3 gives 1.25, while 1.05 stays with the original face.
  const float scale = drawn > kSharpTextFrom ? std::round(drawn * kTextScaleSteps) / kTextScaleSteps : 1;
  const TrueTypeFace* source = scale != 1 ? scaledFace(face, scale) : &face;
  const float used = source == &face ? 1 : scale;
  const int outline = static_cast<int>(std::lround(outlineWidth * used));
  const int blurRadius = static_cast<int>(std::lround(blur * used / 2));
  int w = 0, h = 0;
  SDL_Texture* glyph = glyphFor(*source, c, outline, blurRadius, &w, &h);
  if (!glyph) return;
  // An outlined or blurred glyph's picture grows by the outline and the blur's reach on every side.
  const float inset = static_cast<float>(outline + blurReach(blurRadius)) / used;
  // The larger face adds sharpness and not size, so its pixels are divided back into design units:
  // a picture 30 wide at 1.25 covers 24. The height is taken off because a rectangle's origin is
  // its lower edge and the cell is given by its top.
  const Rect dest(cellTopLeft.x - inset, cellTopLeft.y + inset - h / used, w / used, h / used);
  drawQuad(nodeToWorld, dest, TexturePart{glyph}, color);
}

// Held draws belong under the old clip, so they go out before it changes. Clips are stored in
// world coordinates and converted here with the current surface's scale and origin.
void SdlRenderer::applyClip() {
  flushBatch();
  const Surface& s = surfaces_.back();
  if (s.clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  Rect clip = s.clips.front();
  for (const Rect& r : s.clips) clip = intersect(clip, r);
  // The highest world y is the topmost pixel row, so the corners trade their y.
  const SDL_FPoint topLeft = toPixel(Vec2(clip.getMinX(), clip.getMaxY()));
  const SDL_FPoint bottomRight = toPixel(Vec2(clip.getMaxX(), clip.getMinY()));
  const int x = static_cast<int>(std::lround(topLeft.x));
  const int y = static_cast<int>(std::lround(topLeft.y));
  // Both edges are rounded and the size is their difference, so clips that share an edge meet
  // without a gap or an overlap: 10.4 to 20.6 becomes 10 to 21, a width of 11.
  const SDL_Rect rect{x, y, std::max(0, static_cast<int>(std::lround(bottomRight.x)) - x),
                      std::max(0, static_cast<int>(std::lround(bottomRight.y)) - y)};
  if (rect.w == 0 || rect.h == 0) {
    // SDL treats an empty clip as none; clip to a pixel outside instead.
    const SDL_Rect nowhere{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &nowhere);
    return;
  }
  SDL_RenderSetClipRect(renderer_, &rect);
}

// Each clip is stored as given and applyClip intersects the whole stack, so a pop brings back the
// outer clip exactly. An opaque-looking shortcut such as keeping only the intersection would lose
// it.
void SdlRenderer::pushClipRect(const Rect& worldRect) {
  abandonPicture();
  endOpening();
  if (surfaces_.empty()) return;
  surfaces_.back().clips.push_back(worldRect);
  applyClip();
}

void SdlRenderer::popClipRect() {
  abandonPicture();
  endOpening();
  if (surfaces_.empty() || surfaces_.back().clips.empty()) return;
  surfaces_.back().clips.pop_back();
  applyClip();
}

// The flush must precede the change of target, or held draws would land in the new one. The new
// surface starts without clips.
void SdlRenderer::pushSurface(SDL_Texture* target, float scale, Vec2 origin, float height) {
  flushBatch();
  surfaces_.push_back(Surface{target, scale, origin, height, {}});
  SDL_SetRenderTarget(renderer_, target);
  applyClip();
}

void SdlRenderer::popSurface() {
  flushBatch();
  if (surfaces_.empty()) return;
  surfaces_.pop_back();
  // The stack runs empty when a render target was drawn outside a frame; SDL then goes back to the
  // window, unclipped.
  SDL_SetRenderTarget(renderer_, surfaces_.empty() ? nullptr : surfaces_.back().target);
  if (surfaces_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    applyClip();
  }
}

// A transparent target the size of what is drawn now, for a mask layer.
SDL_Texture* SdlRenderer::takeTarget() {
  int width = 0, height = 0;
  drawnSize(width, height);
  SDL_Texture* target = nullptr;
  // Only an exact match will do, because endMask compares layers pixel by pixel. A spare can still
  // hold an earlier mask's pixels, so the callers clear it once it is bound.
  for (auto it = spareTargets_.begin(); it != spareTargets_.end(); ++it) {
    int w = 0, h = 0;
    SDL_QueryTexture(*it, nullptr, nullptr, &w, &h);
    if (w == width && h == height) {
      target = *it;
      spareTargets_.erase(it);
      break;
    }
  }
  if (!target) target = SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  return target;
}

void SdlRenderer::giveBackTarget(SDL_Texture* target) {
  if (target) spareTargets_.push_back(target);
}

// Starts the stencil layer, which beginMaskedContent and endMask must follow in that order; masks
// may nest. It shares the parent's size, scale and origin, so that a pixel has the same
// coordinates in the stencil, the content and the parent.
void SdlRenderer::beginMask() {
  abandonPicture();
  endOpening();
  if (surfaces_.empty()) return;
  // A copy and not a reference: pushSurface grows surfaces_, which can move its elements, and the
  // clips are read after that.
  const Surface parent = surfaces_.back();
  Mask mask;
  mask.stencil = takeTarget();
  masks_.push_back(mask);
  pushSurface(masks_.back().stencil, parent.scale, parent.origin, parent.height);
  surfaces_.back().clips = parent.clips;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::beginMaskedContent(bool inverted, float alphaThreshold) {
  abandonPicture();
  if (masks_.empty()) return;
  // Copied because the pop destroys the entry. The pop also binds the parent again, from which
  // takeTarget then measures the content layer.
  const Surface stencilSurface = surfaces_.back();
  popSurface();
  Mask& mask = masks_.back();
  mask.inContent = true;
  mask.inverted = inverted;
  mask.threshold = alphaThreshold;
  mask.content = takeTarget();
  pushSurface(mask.content, stencilSurface.scale, stencilSurface.origin, stencilSurface.height);
  surfaces_.back().clips = stencilSurface.clips;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
}

// Where the combined layer can hold anything: the content, and inside the stencil unless
// inverted; clamped to the target.
SDL_Rect SdlRenderer::maskArea(const Mask& mask, int width, int height) const {
  // With content from 10.2 to 50.7 across and a stencil from 30 to 80, the area runs from 30 to
  // 51, rounded outward to take in partly covered pixels. An inverted mask keeps content outside
  // the stencil, so there the content alone sets the limits.
  Bounds area = mask.contentBounds;
  if (!mask.inverted) {
    area.minX = std::max(area.minX, mask.stencilBounds.minX);
    area.minY = std::max(area.minY, mask.stencilBounds.minY);
    area.maxX = std::min(area.maxX, mask.stencilBounds.maxX);
    area.maxY = std::min(area.maxY, mask.stencilBounds.maxY);
  }
  const int x0 = std::clamp(static_cast<int>(std::floor(area.minX)), 0, width);
  const int y0 = std::clamp(static_cast<int>(std::floor(area.minY)), 0, height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(area.maxX)), 0, width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(area.maxY)), 0, height);
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Blending onto a transparent target leaves colours multiplied by their alpha, and laying them
// down as they are would darken them a second time. Dividing undoes it: white at half cover is
// stored as 128 with alpha 128 and comes back as 255. Half the alpha is added to round to the
// nearest value, and a pixel of zero alpha becomes all zero instead of dividing by it.
void SdlRenderer::straightenAlpha(uint8_t* rgba) {
  if (rgba[3] == 0) {
    rgba[0] = rgba[1] = rgba[2] = 0;
    return;
  }
  for (int k = 0; k < 3; ++k) rgba[k] = static_cast<uint8_t>(std::min(255, (rgba[k] * 255 + rgba[3] / 2) / rgba[3]));
}

// Keeps the content's pixels where the stencil passes and lays the result over what is
// below, with straight alpha again.
void SdlRenderer::endMask() {
  abandonPicture();
  if (masks_.empty()) return;
  flushBatch();
  // Copied and popped at once, so that masks_.back() further down is the enclosing mask.
  const Mask mask = masks_.back();
  masks_.pop_back();
  // A mask without a content texture leaves these at 0; the area is then empty and nothing is laid
  // down.
  int width = 0, height = 0;
  SDL_QueryTexture(mask.content, nullptr, nullptr, &width, &height);
  const SDL_Rect area = maskArea(mask, width, height);
  if (area.w > 0 && area.h > 0) {
    const size_t bytes = static_cast<size_t>(area.w) * area.h * 4;
    stencilPixels_.resize(bytes);
    contentPixels_.resize(bytes);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The content layer is still the bound target, so it is read first; popSurface later replaces
    // the stencil bound after it with the parent.
    SDL_RenderReadPixels(renderer_, &area, kTargetFormat, contentPixels_.data(), area.w * 4);
    SDL_SetRenderTarget(renderer_, mask.stencil);
    SDL_RenderReadPixels(renderer_, &area, kTargetFormat, stencilPixels_.data(), area.w * 4);
    // A threshold of 0.5 gives 127.5, so alpha 128 passes and 127 does not. No alpha exceeds 255,
    // so a threshold of 1 or more is taken as 0 instead, and any stencil pixel that is not fully
    // transparent passes.
    const float threshold = mask.threshold >= 1 ? 0 : mask.threshold * 255;
    for (size_t i = 0; i < bytes; i += 4) {
      const bool inside = stencilPixels_[i + 3] > threshold;
      uint8_t* p = &contentPixels_[i];
      // Equal means dropped: outside the stencil for a plain mask, inside it for an inverted one.
      if (inside == mask.inverted) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      straightenAlpha(p);
    }
  }
  popSurface();
  if (area.w > 0 && area.h > 0) {
    if (SDL_Texture* result = SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_STATIC, area.w, area.h)) {
      SDL_UpdateTexture(result, nullptr, contentPixels_.data(), area.w * 4);
      SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, result, nullptr, &area);
      applyClip();
      SDL_DestroyTexture(result);
      // An enclosing mask counts this layer as drawn content.
      if (!masks_.empty()) {
        Bounds& outer = masks_.back().inContent ? masks_.back().contentBounds : masks_.back().stencilBounds;
        outer.add(SDL_FPoint{static_cast<float>(area.x), static_cast<float>(area.y)});
        outer.add(SDL_FPoint{static_cast<float>(area.x + area.w), static_cast<float>(area.y + area.h)});
      }
    }
  }
  giveBackTarget(mask.stencil);
  giveBackTarget(mask.content);
}

// Works inside a frame and outside one (a texture drawn once when a screen is built).
void SdlRenderer::beginRenderTarget(Texture2D& target, const Color4B* clear) {
  abandonPicture();
  SDL_Texture* texture = textureFor(target);
  if (!texture) return;
  // Copies kept from the old contents would be out of date once something is drawn into the
  // texture.
  forgetTexture(texture);
  restamp(texture);
  // One world unit is one texel here, with world y = 0 at the texture's lower edge.
  pushSurface(texture, 1, Vec2(), static_cast<float>(target.getPixelsHigh()));
  // Without a clear colour, the new drawing goes over what the texture already holds.
  if (clear) {
    SDL_SetRenderDrawColor(renderer_, clear->r, clear->g, clear->b, clear->a);
    SDL_RenderClear(renderer_);
  }
}

void SdlRenderer::endRenderTarget() {
  abandonPicture();
  popSurface();
}

}  // namespace engine::sdl
