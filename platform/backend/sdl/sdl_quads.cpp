// Quads and triangles: a quad that shows whole texture pixels without skew is copied, turned
// if need be (SDL's software renderer copies pixels several times faster than it fills
// textured triangles); everything else is clipped into triangles that wait in one batch
// while the texture stays the same. Anything that changes SDL's state, or draws another way,
// sends the batch first.
#include <algorithm>
#include <cmath>

#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/TriangleClip.h"
#include "engine/Texture2D.h"

namespace engine::sdl {
namespace {

// Longest triangle edge, in pixels, handed to SDL (see TriangleClip.h).
constexpr float kMaxTriangleEdge = 256;
// How far from a whole pixel, or from a right angle, still counts as one.
constexpr float kPixelSlack = 1e-3f;
constexpr double kAngleSlackDegrees = 1e-3;

SDL_Color sdlColor(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

float length(SDL_FPoint v) { return std::hypot(v.x, v.y); }

bool isWhole(float value) { return std::fabs(value - std::round(value)) <= kPixelSlack; }

// Turns that are right angles are made exact: SDL copies those without resampling.
double snappedAngle(double degrees) {
  const double quarter = std::round(degrees / 90) * 90;
  return std::fabs(degrees - quarter) <= kAngleSlackDegrees ? quarter : degrees;
}

}  // namespace

void SdlRenderer::drawQuad(const AffineTransform& nodeToWorld, const Rect& dest, const TexturePart& part,
                           Color4B color) {
  if (pictureMode_ == PictureMode::Record) {
    recorded_.push_back(PictureQuad{dest, part, color});
    return;
  }
  drawQuadNow(nodeToWorld, dest, part, color);
}

void SdlRenderer::drawQuadNow(const AffineTransform& nodeToWorld, const Rect& dest, const TexturePart& part,
                              Color4B color) {
  const Vec2 corners[] = {{dest.getMinX(), dest.getMaxY()}, {dest.getMaxX(), dest.getMaxY()},
                          {dest.getMinX(), dest.getMinY()}, {dest.getMaxX(), dest.getMinY()}};
  SDL_FPoint pixels[4];
  for (int i = 0; i < 4; ++i) pixels[i] = toPixel(nodeToWorld.apply(corners[i]));
  // A freely turned quad that stays put is kept as a picture; one that moves is copied turned.
  if (copyQuad(pixels, part, color, false) || drawTurnedQuad(nodeToWorld, dest, part, color) ||
      copyQuad(pixels, part, color, true)) {
    return;
  }
  const SDL_Color c = sdlColor(color);
  const SDL_FPoint uv[] = {{part.u0, part.v0}, {part.u1, part.v0}, {part.u0, part.v1}, {part.u1, part.v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{pixels[i], c, uv[i]};
  static const int indices[] = {0, 1, 2, 2, 1, 3};
  submit(part.texture, vertices, 4, indices, 6);
}

// corners: top-left, top-right, bottom-left, bottom-right of the quad, in pixels. The quad's
// top edge gives the turn; a quad whose sides run the other way round is mirrored, which SDL
// draws as a vertical flip before the turn. Turns other than right angles only with
// freeTurns: SDL turns those texel by texel as the triangles do, but its edges may fall a
// pixel aside.
bool SdlRenderer::copyQuad(const SDL_FPoint corners[4], const TexturePart& part, Color4B color, bool freeTurns) {
  const SDL_FPoint across{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  const SDL_FPoint down{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  const float width = length(across);
  const float height = length(down);
  if (width <= 0 || height <= 0) return false;
  // Skewed: the sides are not at right angles.
  if (std::fabs(across.x * down.x + across.y * down.y) > kPixelSlack * width * height) return false;
  const double angle = snappedAngle(std::atan2(across.y, across.x) * 180 / M_PI);
  const bool rightAngle = std::fmod(angle, 90) == 0;
  if (!rightAngle && !freeTurns) return false;
  const bool upright = std::fmod(std::fabs(angle), 180) == 0;
  // A solid turned freely is two triangles: SDL fills only upright rectangles.
  if (!part.texture && !upright) return false;
  SDL_Rect src{};
  Uint32 format = 0;
  if (part.texture && !sourceRect(part, src, format)) return false;
  const SDL_FPoint centre{(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[3].y) / 2};
  SDL_FRect dst{centre.x - width / 2, centre.y - height / 2, width, height};
  if (rightAngle) {
    // Whole pixels, as the filled triangles would cover them.
    const float spanX = upright ? width : height;
    const float spanY = upright ? height : width;
    const float left = std::round(centre.x - spanX / 2), right = std::round(centre.x + spanX / 2);
    const float top = std::round(centre.y - spanY / 2), bottom = std::round(centre.y + spanY / 2);
    const float sizeX = upright ? right - left : bottom - top;
    const float sizeY = upright ? bottom - top : right - left;
    dst = SDL_FRect{(left + right - sizeX) / 2, (top + bottom - sizeY) / 2, sizeX, sizeY};
  }
  flushBatch();
  addToMaskBounds(corners, 4);
  if (dst.w <= 0 || dst.h <= 0) return true;
  Draw draw;
  draw.dest = dst;
  draw.color = color;
  if (!part.texture) {
    draw.kind = Draw::Kind::Fill;
    issue(draw);
    return true;
  }
  const bool mirrored = across.x * down.y - across.y * down.x < 0;
  draw.flip = SDL_FLIP_NONE;
  if (part.u0 > part.u1) draw.flip ^= SDL_FLIP_HORIZONTAL;
  if ((part.v0 > part.v1) != mirrored) draw.flip ^= SDL_FLIP_VERTICAL;
  draw.angle = angle;
  draw.source = src;
  draw.texture = part.texture;
  const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  // A texture without alpha shown at full opacity covers what is below: no blending.
  draw.blended = !plain || SDL_ISPIXELFORMAT_ALPHA(format);
  showFromKeptCopy(draw);
  issue(draw);
  return true;
}

// The part's texels as whole pixels, and the texture's format; false when the part's
// edges fall between texels.
bool SdlRenderer::sourceRect(const TexturePart& part, SDL_Rect& src, Uint32& format) {
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(part.texture, &format, nullptr, &textureWidth, &textureHeight);
  const float x0 = std::min(part.u0, part.u1) * textureWidth, x1 = std::max(part.u0, part.u1) * textureWidth;
  const float y0 = std::min(part.v0, part.v1) * textureHeight, y1 = std::max(part.v0, part.v1) * textureHeight;
  if (!isWhole(x0) || !isWhole(x1) || !isWhole(y0) || !isWhole(y1)) return false;
  src = SDL_Rect{static_cast<int>(std::round(x0)), static_cast<int>(std::round(y0)),
                 static_cast<int>(std::round(x1 - x0)), static_cast<int>(std::round(y1 - y0))};
  return src.w > 0 && src.h > 0;
}

void SdlRenderer::addToMaskBounds(const SDL_FPoint* points, int count) {
  // A picture being made counts where it is shown, not where it is drawn.
  if (masks_.empty() || (pictureTarget_ && surfaces_.back().target == pictureTarget_)) return;
  Mask& mask = masks_.back();
  Bounds& bounds = mask.inContent ? mask.contentBounds : mask.stencilBounds;
  for (int i = 0; i < count; ++i) bounds.add(points[i]);
}

void SdlRenderer::submit(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                         int indexCount) {
  for (int i = 0; i < count; ++i) addToMaskBounds(&vertices[i].position, 1);
  if (texture != batchTexture_) flushBatch();
  batchTexture_ = texture;
  clipTriangles(vertices, count, indices, indexCount, targetRect(), kMaxTriangleEdge, batch_);
}

void SdlRenderer::flushBatch() {
  if (!batch_.empty()) {
    endOpening();
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
  }
  batchTexture_ = nullptr;
}

SDL_FRect SdlRenderer::targetRect() const {
  int width = 0, height = 0;
  drawnSize(width, height);
  return SDL_FRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::drawSolidRect(const AffineTransform& nodeToWorld, const Size& size, Color4B color) {
  if (surfaces_.empty() || color.a == 0) return;
  drawQuad(nodeToWorld, Rect(0, 0, size.width, size.height), TexturePart{}, color);
}

void SdlRenderer::drawTexture(const AffineTransform& nodeToWorld, const Texture2D& texture, const Rect& source,
                              const Rect& dest, Color4B tint, bool flipX, bool flipY) {
  if (surfaces_.empty() || tint.a == 0) return;
  SDL_Texture* sdlTexture = textureFor(texture);
  if (!sdlTexture) {
    drawPlaceholder(nodeToWorld, texture, dest, tint);
    return;
  }
  const Size size = texture.getContentSize();
  TexturePart part{sdlTexture, source.getMinX() / size.width, source.getMinY() / size.height,
                   source.getMaxX() / size.width, source.getMaxY() / size.height};
  if (flipX) std::swap(part.u0, part.u1);
  if (flipY) std::swap(part.v0, part.v1);
  drawQuad(nodeToWorld, dest, part, tint);
}

void SdlRenderer::drawTriangles(const AffineTransform& nodeToWorld, const Vertex* vertices, size_t count,
                                const Texture2D* texture) {
  if (surfaces_.empty() || count < 3) return;
  abandonPicture();
  SDL_Texture* sdlTexture = texture ? textureFor(*texture) : nullptr;
  scratch_.resize(count - count % 3);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const Vertex& v = vertices[i];
    scratch_[i] = SDL_Vertex{toPixel(nodeToWorld.apply(v.position)), sdlColor(v.color),
                             SDL_FPoint{v.texCoord.x, v.texCoord.y}};
  }
  submit(sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
}

}  // namespace engine::sdl
