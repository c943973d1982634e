// Geometry and colour values shared by the whole engine.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Equality compares the floats exactly, without tolerance, so a computed position may differ from
// the one it was meant to reach.
struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// The origin is the lower corner on both axes as long as width and height are not negative; the
// tests below count on that.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float getMinX() const { return origin.x; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr bool containsPoint(Vec2 p) const {
    // All four edges belong to the rectangle, so a point on the border shared by two neighbours
    // lies in both: (10, 5) is in Rect(0, 0, 10, 10) and in Rect(10, 0, 10, 10).
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& o) const {
    // Rectangles that merely touch count as intersecting, in line with containsPoint.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  // Only declared here, because the type is still incomplete inside its own body; the definitions
  // follow the struct.
  static const Color3B WHITE;
  static const Color3B BLACK;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: (this * other)(p) = this(other(p)).
  constexpr AffineTransform concat(const AffineTransform& o) const {
    // The order matters. Moving by 10 in x, concat scaling by 2, takes (1, 0) to (12, 0); scaling
    // concat moving takes it to (22, 0).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  AffineTransform inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse. The identity
    // comes back instead, and the caller gets no sign of it.
    if (det == 0) {
      return identity();
    }
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part, so it passes through the inverted matrix:
    // for scale 2 and tx 10 the result is scale 0.5 and tx -5, which brings 12 back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect applyToRect(const Rect& r) const;
};

// Gives the upright box around the four transformed corners, which is larger than the shape itself
// when the rotation is not a multiple of 90 degrees. A quarter turn (a = 0, b = 1, c = -1, d = 0)
// takes Rect(0, 0, 4, 2) to Rect(-2, 0, 2, 4).
inline Rect AffineTransform::applyToRect(const Rect& r) const {
  const Vec2 corners[] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                          apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::fmin(minX, p.x);
    maxX = std::fmax(maxX, p.x);
    minY = std::fmin(minY, p.y);
    maxY = std::fmax(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
