/*
 * Decodes both pictures to four-byte pixels and measures them in two ways: place against place for
 * the largest channel gap, and within a small neighbourhood for the count of differing pixels. The
 * folder comparison joins the PNG names of both sides, compares each pair and holds the share of
 * differing pixels against the tolerance. A failed load travels as a null surface, then as a
 * result not marked comparable, and ends as a report line and a false return.
 */
#include "PictureDiff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture as RGBA bytes; null when it cannot be read.
Surface readRgba(const std::string& path) {
  const Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) return nullptr;
  // This format fixes the byte order as R, G, B, A on any machine, which the four-byte steps of
  // pixelAt rely on.
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are pitch bytes apart, which may be more than four times the width. Nothing is checked
// here, so x and y must lie inside the surface.
const uint8_t* pixelAt(const SDL_Surface& s, int x, int y) {
  return static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch + x * 4;
}

// Alpha counts like the colours.
int channelDifference(const SDL_Surface& a, int ax, int ay, const SDL_Surface& b, int bx, int by) {
  const uint8_t* p = pixelAt(a, ax, ay);
  const uint8_t* q = pixelAt(b, bx, by);
  int largest = 0;
  for (int k = 0; k < 4; ++k) largest = std::max(largest, std::abs(p[k] - q[k]));
  return largest;
}

// Pixels of a with no pixel of b within the shift that matches it within the channel tolerance.
size_t unmatched(const SDL_Surface& a, const SDL_Surface& b, const PictureTolerance& tolerance) {
  size_t count = 0;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      bool matched = false;
      for (int dy = -tolerance.shift; dy <= tolerance.shift && !matched; ++dy) {
        for (int dx = -tolerance.shift; dx <= tolerance.shift && !matched; ++dx) {
          const int bx = x + dx, by = y + dy;
          // The bounds come first, so that no pixel outside b is read.
          matched = bx >= 0 && by >= 0 && bx < b.w && by < b.h &&
                    channelDifference(a, x, y, b, bx, by) <= tolerance.channel;
        }
      }
      count += matched ? 0 : 1;
    }
  }
  return count;
}

std::set<std::string> pngNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives no names instead of throwing.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace

PictureDifference comparePictures(const std::string& before, const std::string& after,
                                  const PictureTolerance& tolerance) {
  PictureDifference difference;
  const Surface a = readRgba(before);
  const Surface b = readRgba(after);
  if (!a || !b || a->w != b->w || a->h != b->h) return difference;
  difference.comparable = true;
  difference.pixels = static_cast<size_t>(a->w) * static_cast<size_t>(a->h);
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) difference.largest = std::max(difference.largest, channelDifference(*a, x, y, *b, x, y));
  }
  // Both ways are needed: a lone dot drawn only in b leaves each pixel of a with a match beside it
  // at shift 1, and only the search from b finds the dot unmatched.
  difference.differing = std::max(unmatched(*a, *b, tolerance), unmatched(*b, *a, tolerance));
  return difference;
}

bool compareFolders(const std::string& before, const std::string& after, const PictureTolerance& tolerance,
                    std::ostream& report) {
  std::set<std::string> names = pngNames(before);
  const std::set<std::string> afterNames = pngNames(after);
  names.insert(afterNames.begin(), afterNames.end());
  bool alike = true;
  for (const std::string& name : names) {
    const PictureDifference d =
        comparePictures((fs::path(before) / name).string(), (fs::path(after) / name).string(), tolerance);
    if (!d.comparable) {
      report << name << ": missing on one side, unreadable or of another size\n";
      alike = false;
      continue;
    }
    // A picture of 100 by 100 with 20 differing pixels has a share of 0.002 and still passes at
    // that tolerance; 21 do not.
    const double share = d.pixels ? static_cast<double>(d.differing) / static_cast<double>(d.pixels) : 0;
    const bool within = share <= tolerance.share;
    report << name << ": " << d.differing << " of " << d.pixels << " pixels differ (" << share * 100
           << " %), largest channel difference " << d.largest << (within ? "" : "  TOO MANY") << "\n";
    alike = alike && within;
  }
  return alike;
}
