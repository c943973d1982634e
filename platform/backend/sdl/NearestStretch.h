// A nearest-pixel stretch of a whole 32-bit surface onto a rectangle of another of the same
// format, its rows spread over a few threads: one thread cannot write a window of millions
// of pixels as fast as memory takes them. Each pixel comes from the texel SDL's own
// nearest-pixel stretch would take, so that the two give the same picture.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// False, drawing nothing, when the formats differ, are not 32-bit, or dest does not lie
// wholly inside `to`.
bool stretchNearest(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& dest);

}  // namespace engine::sdl
