/*
 * Scales a 32-bit surface into a rectangle of another of the same format by picking the nearest
 * source pixel. The column mapping is worked out once and shared read-only, while the rows are
 * split among a few threads that each write their own band. It returns false, with nothing drawn,
 * when the formats or the rectangle do not suit or the lock fails.
 */
#include "backend/sdl/NearestStretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/FewThreads.h"

namespace engine::sdl {

namespace {

constexpr int kBytesPerPixel = 4;

// SDL's mapping in 16.16 fixed point: destination pixel i takes source pixel
// (step / 2 + i * step) >> 16, step = (source << 16) / destination.
class NearestMap {
 public:
  // For 2 source pixels onto 4, the step is 32768 and the positions 16384, 49152, 81920 and 114688
  // shift down to 0, 0, 1, 1. The destination must not be zero; stretchNearest checks that first.
  NearestMap(int source, int destination)
      : step_((static_cast<Uint32>(source) << 16) / static_cast<Uint32>(destination)) {}
  int operator()(int i) const { return static_cast<int>((step_ / 2 + static_cast<Uint32>(i) * step_) >> 16); }

 private:
  Uint32 step_;
};

const Uint32* sourceRow(const SDL_Surface& from, int y) {
  // The pitch is in bytes, so the row offset is added before the cast to pixels.
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) + static_cast<size_t>(y) * from.pitch);
}

}  // namespace

bool stretchNearest(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& dest) {
  if (from.format->format != to.format->format || from.format->BytesPerPixel != kBytesPerPixel) return false;
  if (dest.w <= 0 || dest.h <= 0 || dest.x < 0 || dest.y < 0 || dest.x + dest.w > to.w || dest.y + dest.h > to.h) {
    return false;
  }
  if (SDL_MUSTLOCK(&to) && SDL_LockSurface(&to) != 0) return false;
  const NearestMap column(from.w, dest.w);
  std::vector<int> columns(static_cast<size_t>(dest.w));
  for (int x = 0; x < dest.w; ++x) columns[static_cast<size_t>(x)] = column(x);
  const NearestMap row(from.h, dest.h);
  const auto destRow = [&](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(to.pixels) + static_cast<size_t>(dest.y + y) * to.pitch) +
           dest.x;
  };
  // Rounded up so that no row is left over: 10 rows in 4 parts go 3, 3, 3, 1. A part that starts
  // past the end has an empty loop.
  const int rowsPerPart = (dest.h + static_cast<int>(kFewThreads) - 1) / static_cast<int>(kFewThreads);
  onFewThreads(kFewThreads, [&](size_t part) {
    const int first = static_cast<int>(part) * rowsPerPart;
    const int end = std::min(dest.h, first + rowsPerPart);
    for (int y = first; y < end; ++y) {
      // A row scaled up often repeats the one above it.
      if (y > first && row(y) == row(y - 1)) {
        // Never done for a part's first row, since the row above belongs to another part and may
        // not be written yet.
        std::memcpy(destRow(y), destRow(y - 1), static_cast<size_t>(dest.w) * kBytesPerPixel);
        continue;
      }
      const Uint32* source = sourceRow(from, row(y));
      Uint32* out = destRow(y);
      for (int x = 0; x < dest.w; ++x) out[x] = source[columns[static_cast<size_t>(x)]];
    }
  });
  if (SDL_MUSTLOCK(&to)) SDL_UnlockSurface(&to);
  return true;
}

}  // namespace engine::sdl
