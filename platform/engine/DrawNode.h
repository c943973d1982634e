// DrawNode: shapes drawn in its own space (dots, segments, rectangles, polygons, circles),
// kept until clear(). Subclasses may draw more after the shapes.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  Color4B toColor4B() const;
};

class DrawNode : public Node {
 public:
  static constexpr int kCircleSegments = 48;

  static DrawNode* create();
  void drawDot(const Vec2& centre, float radius, const Color4F& color);
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
  // A convex polygon filled, with an outline of borderWidth when it is above 0.
  void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth, const Color4F& border);
  void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
  void drawCircle(const Vec2& centre, float radius, const Color4F& color);
  void drawSolidCircle(const Vec2& centre, float radius, const Color4F& color);
  void clear() { triangles_.clear(); }
  size_t getTriangleCount() const { return triangles_.size() / 3; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 public:
  DrawNode();

 private:
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
  std::vector<Vec2> circlePoints(const Vec2& centre, float radius) const;

  std::vector<Vertex> triangles_;
  std::vector<Vertex> faded_;
};

}  // namespace engine
