/*
 * Cuts each triangle to the target rectangle, then breaks what is left into pieces with short
 * edges. A triangle passes the four target edges in turn, each pass feeding the next, and comes
 * out as a convex polygon of no or several corners. That polygon is fanned into triangles, which
 * are halved recursively and appended to the caller's list. Both stages make new corners by the
 * same linear interpolation.
 */
#include "backend/sdl/TriangleClip.h"

#include <array>

namespace engine::sdl {
namespace {

// A triangle clipped by four edges has at most seven corners.
constexpr size_t kMaxCorners = 9;
using Polygon = std::array<SDL_Vertex, kMaxCorners>;

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  // The difference is taken as int, so a falling channel works too: 200 to 100 at t = 0.25 gives
  // 175.5, stored as 175.
  const auto channel = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t + 0.5f); };
  return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                    {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                     channel(a.color.a, b.color.a)},
                    {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                     a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// One edge of the target: distance > 0 is inside.
struct Edge {
  int axis;  // 0 x, 1 y
  float bound;
  float sign;  // +1 keeps coordinates above bound, -1 below
  float distance(const SDL_Vertex& v) const { return sign * ((axis == 0 ? v.position.x : v.position.y) - bound); }
};

// Walks the outline once, keeping inside corners and adding one wherever a side crosses the edge.
// in and out must be different arrays, since corners are still read after others are written. With
// count 0 the loop never runs, so the modulo never divides by zero.
size_t clipByEdge(const Polygon& in, size_t count, const Edge& edge, Polygon& out) {
  size_t written = 0;
  for (size_t i = 0; i < count; ++i) {
    const SDL_Vertex& current = in[i];
    const SDL_Vertex& next = in[(i + 1) % count];
    const float dc = edge.distance(current);
    const float dn = edge.distance(next);
    if (dc >= 0) {
      out[written++] = current;
    }
    // The two distances lie on different sides here, so the divisor cannot be zero: dc = 3 and dn
    // = -1 put the cut at t = 0.75.
    if ((dc >= 0) != (dn >= 0)) {
      out[written++] = lerp(current, next, dc / (dc - dn));
    }
  }
  return written;
}

float lengthSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
  const float dx = a.position.x - b.position.x;
  const float dy = a.position.y - b.position.y;
  return dx * dx + dy * dy;
}

// Halves the longest edge until every edge is short enough.
void split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxEdgeSquared,
           std::vector<SDL_Vertex>& out) {
  const float ab = lengthSquared(a, b);
  const float bc = lengthSquared(b, c);
  const float ca = lengthSquared(c, a);
  if (ab <= maxEdgeSquared && bc <= maxEdgeSquared && ca <= maxEdgeSquared) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
  } else if (ab >= bc && ab >= ca) {
    // Each half swaps one end for the middle, which keeps the corner order.
    const SDL_Vertex middle = lerp(a, b, 0.5f);
    split(a, middle, c, maxEdgeSquared, out);
    split(middle, b, c, maxEdgeSquared, out);
  } else if (bc >= ca) {
    const SDL_Vertex middle = lerp(b, c, 0.5f);
    split(a, b, middle, maxEdgeSquared, out);
    split(a, middle, c, maxEdgeSquared, out);
  } else {
    const SDL_Vertex middle = lerp(c, a, 0.5f);
    split(a, b, middle, maxEdgeSquared, out);
    split(middle, b, c, maxEdgeSquared, out);
  }
}

}  // namespace

void clipTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                   const SDL_FRect& target, float maxEdge, std::vector<SDL_Vertex>& out) {
  const int corners = indices ? indexCount : vertexCount;
  const auto corner = [&](int i) -> const SDL_Vertex& { return vertices[indices ? indices[i] : i]; };
  const Edge edges[] = {{0, target.x, 1}, {0, target.x + target.w, -1}, {1, target.y, 1}, {1, target.y + target.h, -1}};
  // One or two leftover corners are ignored.
  for (int t = 0; t + 2 < corners; t += 3) {
    Polygon polygon{corner(t), corner(t + 1), corner(t + 2)};
    Polygon scratch;
    size_t count = 3;
    for (const Edge& edge : edges) {
      count = clipByEdge(polygon, count, edge, scratch);
      polygon = scratch;
    }
    // Written as i + 1 < count because count is unsigned and may be 0. Five corners give three
    // triangles. maxEdge must be above zero for the splitting to end.
    for (size_t i = 1; i + 1 < count; ++i) {
      split(polygon[0], polygon[i], polygon[i + 1], maxEdge * maxEdge, out);
    }
  }
}

}  // namespace engine::sdl
