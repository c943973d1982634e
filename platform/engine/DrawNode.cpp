/*
 * Turns every shape into plain triangles in the node's own space and hands them to the renderer in
 * one call. The draw methods only append to triangles_, so later shapes follow earlier ones in the
 * list, and the list is sent again each time draw() runs. Filled shapes go through drawSolidPoly,
 * while outlines are built from thin quads or round-ended segments.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Line width of the outline shapes (rect, circle, line).
constexpr float kHairline = 1;

// Clamps before scaling, so 1.5 gives 255 and -1 gives 0; 0.5 becomes 127.5 and rounds to 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

Color4B Color4F::toColor4B() const { return Color4B{channel(r), channel(g), channel(b), channel(a)}; }

DrawNode::DrawNode() = default;

DrawNode* DrawNode::create() { return makeAutoreleased<DrawNode>(); }

// Appends exactly three vertices, which getTriangleCount relies on when it divides by 3.
void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
  triangles_.push_back(Vertex{a, color, {}});
  triangles_.push_back(Vertex{b, color, {}});
  triangles_.push_back(Vertex{c, color, {}});
}

// Points lie 7.5 degrees apart, counterclockwise from the positive x axis; index 12 is straight
// up. The first point is not repeated at the end, so outlines must wrap round.
std::vector<Vec2> DrawNode::circlePoints(const Vec2& centre, float radius) const {
  std::vector<Vec2> points;
  for (int i = 0; i < kCircleSegments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
    points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  return points;
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
  const Color4B c = color.toColor4B();
  // A fan around vertex 0: four corners give (0,1,2) and (0,2,3). Fewer than three vertices add
  // nothing, and only a convex outline is sure to be covered correctly.
  for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], c);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
  const std::vector<Vec2> points = circlePoints(centre, radius);
  drawSolidPoly(points.data(), static_cast<int>(points.size()), color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  const Vec2 d = to - from;
  const float length = d.length();
  // Equal end points would divide by zero; they skip the quad and leave just the dots, which
  // otherwise round off the ends.
  if (length > 0) {
    const Vec2 normal = Vec2(-d.y / length, d.x / length) * radius;
    const Vec2 quad[] = {from + normal, to + normal, to - normal, from - normal};
    drawSolidPoly(quad, 4, color);
  }
  drawDot(from, radius, color);
  drawDot(to, radius, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  const Vec2 d = to - from;
  const float length = d.length();
  if (length <= 0) return;
  // Half the width to each side: from (0,0) to (10,0) the quad spans y -0.5 to 0.5.
  const Vec2 normal = Vec2(-d.y / length, d.x / length) * (kHairline / 2);
  const Vec2 quad[] = {from + normal, to + normal, to - normal, from - normal};
  drawSolidPoly(quad, 4, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  const Vec2 corners[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  // The modulo joins the last corner to the first.
  for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  const Vec2 corners[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  drawSolidPoly(corners, 4, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
  addTriangle(a, b, c, color.toColor4B());
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
  if (fill.a > 0) drawSolidPoly(vertices, count, fill);
  if (borderWidth <= 0) return;
  // The border is centred on the edge, so a width of 4 reaches 2 units outside the polygon. It is
  // added after the fill to lie on top.
  for (int i = 0; i < count; ++i) drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth / 2, border);
}

void DrawNode::drawCircle(const Vec2& centre, float radius, const Color4F& color) {
  const std::vector<Vec2> points = circlePoints(centre, radius);
  for (size_t i = 0; i < points.size(); ++i) drawLine(points[i], points[(i + 1) % points.size()], color);
}

void DrawNode::drawSolidCircle(const Vec2& centre, float radius, const Color4F& color) { drawDot(centre, radius, color); }

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (triangles_.empty()) return;
  const uint8_t opacity = getDisplayedOpacity();
  if (opacity == 255) {
    renderer.drawTriangles(nodeToWorld, triangles_.data(), triangles_.size(), nullptr);
    return;
  }
  // Fades a copy, since scaling triangles_ itself would darken the shapes further with each frame.
  // Alpha 200 at opacity 128 becomes 100; keeping faded_ as a member reuses its memory.
  faded_ = triangles_;
  for (Vertex& v : faded_) v.color.a = static_cast<uint8_t>(v.color.a * opacity / 255);
  renderer.drawTriangles(nodeToWorld, faded_.data(), faded_.size(), nullptr);
}

}  // namespace engine
