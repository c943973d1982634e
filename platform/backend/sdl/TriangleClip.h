// Clips triangles to the render target and splits large ones. SDL's software renderer
// reads outside a texture (and crashes) for textured triangles that reach far past the
// target or span several hundred pixels, so geometry is cut to the target and into small
// triangles first; what is drawn stays the same.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// Appends the visible part of each triangle of (vertices, indices) to out, as a triangle
// list (without indices: every three vertices of vertexCount make one triangle)
// (three vertices per triangle) whose edges are at most maxEdge pixels long, with
// positions, colours and texture coordinates interpolated at the cuts.
void clipTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                   const SDL_FRect& target, float maxEdge, std::vector<SDL_Vertex>& out);

}  // namespace engine::sdl
