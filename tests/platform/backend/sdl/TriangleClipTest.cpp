/*
 * Checks that clipping cuts triangles to a target rectangle, splits long ones to a given edge
 * length and keeps texture coordinates in step. Results are judged by total area and by properties
 * of each vertex, so the tests do not depend on how the clipper divides the shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backend/sdl/TriangleClip.h"

using engine::sdl::clipTriangles;

namespace {

// Sums half the absolute cross product of two edges per triangle. The absolute value keeps
// triangles of opposite winding from cancelling out; overlapping ones would count twice.
float area(const std::vector<SDL_Vertex>& triangles) {
  float total = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const SDL_FPoint a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return total;
}

std::vector<SDL_Vertex> quad(float x0, float y0, float x1, float y1) {
  const SDL_Color white{255, 255, 255, 255};
  return {{{x0, y0}, white, {0, 0}}, {{x1, y0}, white, {1, 0}}, {{x0, y1}, white, {0, 1}}, {{x1, y1}, white, {1, 1}}};
}

// Two triangles sharing the diagonal between corners 1 and 2.
const int kQuadIndices[] = {0, 1, 2, 2, 1, 3};

}  // namespace

TEST(TriangleClip, a_quad_past_the_target_keeps_its_visible_area_in_short_triangles) {
  // Covers x from -300 to 900 and y from -500 to 1636, so 900 by 640 lies within the target.
  const auto vertices = quad(-300, -500, 900, 1636);
  std::vector<SDL_Vertex> out;
  clipTriangles(vertices.data(), 4, kQuadIndices, 6, SDL_FRect{0, 0, 1136, 640}, 256, out);
  EXPECT_NEAR(area(out), 900.0f * 640.0f, 1.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const SDL_Vertex& v = out[i];
    EXPECT_GE(v.position.x, -1e-3f);
    EXPECT_LE(v.position.x, 900 + 1e-3f);
    EXPECT_GE(v.position.y, -1e-3f);
    EXPECT_LE(v.position.y, 640 + 1e-3f);
    // Texture coordinates follow the position across the original quad.
    EXPECT_NEAR(v.tex_coord.x, (v.position.x + 300) / 1200, 1e-4f);
    EXPECT_NEAR(v.tex_coord.y, (v.position.y + 500) / 2136, 1e-4f);
    // Wraps round within the triangle: vertex 5 is followed by vertex 3, so all three edges are
    // measured.
    const SDL_Vertex& next = out[i % 3 == 2 ? i - 2 : i + 1];
    EXPECT_LE(std::hypot(next.position.x - v.position.x, next.position.y - v.position.y), 256 + 1e-3f);
  }
}

TEST(TriangleClip, geometry_outside_the_target_vanishes_and_small_geometry_passes_whole) {
  std::vector<SDL_Vertex> out;
  const auto outside = quad(2000, 2000, 2100, 2100);
  clipTriangles(outside.data(), 4, kQuadIndices, 6, SDL_FRect{0, 0, 1136, 640}, 256, out);
  EXPECT_TRUE(out.empty());
  const auto inside = quad(10, 10, 110, 60);
  clipTriangles(inside.data(), 4, kQuadIndices, 6, SDL_FRect{0, 0, 1136, 640}, 256, out);
  // The longest edge, the diagonal of 100 by 50, is about 112 and below 256, so nothing is split.
  EXPECT_EQ(out.size(), 6u);
  EXPECT_NEAR(area(out), 5000.0f, 1e-2f);
  const std::vector<SDL_Vertex> list = {inside[0], inside[1], inside[2]};
  out.clear();
  // Without indices the vertices are taken in order, three to a triangle; this one is half of the
  // quad's 5000.
  clipTriangles(list.data(), 3, nullptr, 0, SDL_FRect{0, 0, 1136, 640}, 256, out);
  EXPECT_NEAR(area(out), 2500.0f, 1e-2f);
}
