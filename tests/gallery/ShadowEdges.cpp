/*
 * Finds the letters by comparing the frame without the shadow to the one without the label, then
 * measures the shadow only where no letter is near. InkMask holds the letter pixels, and
 * sharpestShadowStep skips any pair of neighbours that touches them. The box must lie inside all
 * three frames, as pixels are read unchecked.
 */
#include "ShadowEdges.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A pixel the letters (with their outline) change by more than this is theirs.
constexpr double kInkDifference = 8;
// Pixels this close to the letters take their antialiased edge.
constexpr int kInkMargin = 1;

class InkMask {
 public:
  InkMask(const ScreenFrame& unshadowed, const ScreenFrame& bare, const PixelBox& box) : box_(box) {
    const int width = box.right - box.left;
    ink_.assign(static_cast<size_t>(width * (box.bottom - box.top)), false);
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (difference(unshadowed.at(x, y), bare.at(x, y)) > kInkDifference) mark(x, y);
      }
    }
  }
  // Looks at the pixel and the ring around it; positions outside the box count as free of ink, so
  // border pixels need no special case.
  bool nearInk(int x, int y) const {
    for (int dy = -kInkMargin; dy <= kInkMargin; ++dy) {
      for (int dx = -kInkMargin; dx <= kInkMargin; ++dx) {
        if (isInk(x + dx, y + dy)) return true;
      }
    }
    return false;
  }

 private:
  void mark(int x, int y) { ink_[index(x, y)] = true; }
  bool isInk(int x, int y) const {
    return x >= box_.left && x < box_.right && y >= box_.top && y < box_.bottom && ink_[index(x, y)];
  }
  size_t index(int x, int y) const { return static_cast<size_t>((y - box_.top) * (box_.right - box_.left) + x - box_.left); }

  PixelBox box_;
  std::vector<bool> ink_;
};

}  // namespace

double sharpestShadowStep(const ScreenFrame& shown, const ScreenFrame& unshadowed, const ScreenFrame& bare,
                          const PixelBox& box) {
  const InkMask letters(unshadowed, bare, box);
  const auto effect = [&](int x, int y) { return difference(shown.at(x, y), unshadowed.at(x, y)); };
  double sharpest = 0;
  for (int y = box.top; y + 1 < box.bottom; ++y) {
    for (int x = box.left; x + 1 < box.right; ++x) {
      if (letters.nearInk(x, y)) continue;
      // Looking only right and down meets no pair twice. An effect of 40 beside one of 10 is a
      // step of 30, while an even shadow gives 0 however dark it is.
      if (!letters.nearInk(x + 1, y)) sharpest = std::max(sharpest, std::fabs(effect(x, y) - effect(x + 1, y)));
      if (!letters.nearInk(x, y + 1)) sharpest = std::max(sharpest, std::fabs(effect(x, y) - effect(x, y + 1)));
    }
  }
  return sharpest;
}
