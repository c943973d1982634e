/*
 * Checks stretchNearest against SDL_BlitScaled by drawing one source picture with both and
 * comparing the two targets whole. The targets are first filled with one known value, so a pixel
 * drawn outside the rectangle shows as a difference just as a wrong one inside it does. A second
 * test uses the same fill to see that a refused call draws nothing.
 */
#include "backend/sdl/NearestStretch.h"

#include <gtest/gtest.h>

#include <cstring>

using engine::sdl::stretchNearest;

namespace {

constexpr Uint32 kUntouched = 0x5a5a5a5a;

struct Surface {
  SDL_Surface* surface;
  Surface(int w, int h, Uint32 format) : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
  ~Surface() { SDL_FreeSurface(surface); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Uint32& at(int x, int y) const {
    // The pitch counts bytes, so the row is found on a byte pointer and x indexes 32-bit pixels
    // after the cast.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
  }
  bool operator==(const Surface& other) const {
    return surface->h == other.surface->h && surface->pitch == other.surface->pitch &&
           std::memcmp(surface->pixels, other.surface->pixels, static_cast<size_t>(surface->pitch) * surface->h) == 0;
  }
};

// Every source pixel differs from every other, so a pixel taken from a neighbour shows.
void fillDistinct(const Surface& from) {
  for (int y = 0; y < from.surface->h; ++y) {
    for (int x = 0; x < from.surface->w; ++x) {
      // The index is spread over three colour bytes: x 0, y 1 at width 1386 gives 1386, stored as
      // 106, 5, 0. It stays distinct up to 16777216 pixels, well above the 887040 of the largest
      // case.
      const int i = y * from.surface->w + x;
      from.at(x, y) = SDL_MapRGBA(from.surface->format, i & 0xff, (i >> 8) & 0xff, (i >> 16) & 0xff, 255);
    }
  }
}

struct StretchCase {
  int fromW, fromH, toW, toH;
  SDL_Rect dest;
  Uint32 format;
};

}  // namespace

// Ours and SDL's own stretch, from the same picture onto the same rectangle: the same pixels
// inside it and nothing changed outside it, at wide-screen sizes, odd ratios and shrinking.
TEST(NearestStretch, takes_the_pixels_sdls_own_stretch_takes) {
  const StretchCase cases[] = {
      {1386, 640, 2436, 1200, {0, 38, 2436, 1125}, SDL_PIXELFORMAT_RGB888},
      {1136, 640, 2272, 1280, {0, 0, 2272, 1280}, SDL_PIXELFORMAT_ARGB8888},
      {7, 5, 40, 31, {3, 2, 23, 29}, SDL_PIXELFORMAT_RGB888},
      {13, 11, 13, 11, {0, 0, 13, 11}, SDL_PIXELFORMAT_ABGR8888},
      {30, 20, 9, 7, {0, 1, 9, 5}, SDL_PIXELFORMAT_RGB888},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromW << "x" << c.fromH << " onto " << c.dest.w << "x" << c.dest.h);
    Surface from(c.fromW, c.fromH, c.format), ours(c.toW, c.toH, c.format), sdls(c.toW, c.toH, c.format);
    fillDistinct(from);
    SDL_FillRect(ours.surface, nullptr, kUntouched);
    SDL_FillRect(sdls.surface, nullptr, kUntouched);
    SDL_SetSurfaceBlendMode(from.surface, SDL_BLENDMODE_NONE);
    // SDL_BlitScaled writes the clipped rectangle back through its pointer, so it gets a copy of
    // the const case.
    SDL_Rect dest = c.dest;
    ASSERT_EQ(SDL_BlitScaled(from.surface, nullptr, sdls.surface, &dest), 0);
    ASSERT_TRUE(stretchNearest(*from.surface, *ours.surface, c.dest));
    EXPECT_TRUE(ours == sdls);
  }
}

TEST(NearestStretch, refuses_other_formats_and_rectangles_past_the_edge_and_draws_nothing) {
  Surface from(8, 8, SDL_PIXELFORMAT_RGB888), other(16, 16, SDL_PIXELFORMAT_ARGB8888), to(16, 16, SDL_PIXELFORMAT_RGB888);
  fillDistinct(from);
  SDL_FillRect(to.surface, nullptr, kUntouched);
  EXPECT_FALSE(stretchNearest(*from.surface, *other.surface, SDL_Rect{0, 0, 16, 16}));
  // The first would end at column 17 of 16, the second starts above the top row, the third has no
  // width.
  for (const SDL_Rect& dest : {SDL_Rect{1, 0, 16, 16}, SDL_Rect{0, -1, 10, 10}, SDL_Rect{0, 0, 0, 5}}) {
    EXPECT_FALSE(stretchNearest(*from.surface, *to.surface, dest));
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(to.at(x, y), kUntouched);
  }
}
