/*
 * Blurs in place by averaging along rows and then columns, several times over. Each line is first
 * turned into running sums, so a pixel costs the same whatever the radius, and the line can be
 * overwritten while it is being averaged.
 */
#include "engine/PixelBlur.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

constexpr int kBlurPasses = 3;
constexpr int kChannels = 4;

// One horizontal or vertical running-sum pass.
void boxPass(unsigned char* data, int width, int height, int stride, int radius, bool horizontal) {
  const int length = horizontal ? width : height;
  const int lines = horizontal ? height : width;
  std::vector<int> sums(static_cast<size_t>(length + 1) * kChannels);
  for (int line = 0; line < lines; ++line) {
    const auto at = [&](int i) {
      return data + (horizontal ? line * stride + i * kChannels : i * stride + line * kChannels);
    };
    for (int i = 0; i < length; ++i) {
      for (int c = 0; c < kChannels; ++c) {
        sums[static_cast<size_t>(i + 1) * kChannels + c] = sums[static_cast<size_t>(i) * kChannels + c] + at(i)[c];
      }
    }
    for (int i = 0; i < length; ++i) {
      const int from = std::max(0, i - radius);
      const int to = std::min(length, i + radius + 1);
      for (int c = 0; c < kChannels; ++c) {
        const int total = sums[static_cast<size_t>(to) * kChannels + c] - sums[static_cast<size_t>(from) * kChannels + c];
        // Divides by the full window even at the borders, so what lies outside counts as 0: with
        // radius 1, an edge pixel of 90 beside a 0 becomes 30.
        at(i)[c] = static_cast<unsigned char>(total / (2 * radius + 1));
      }
    }
  }
}

}  // namespace

void blurPixels(unsigned char* data, int width, int height, int stride, int radius) {
  if (radius < 1) return;
  for (int pass = 0; pass < kBlurPasses; ++pass) {
    boxPass(data, width, height, stride, radius, true);
    boxPass(data, width, height, stride, radius, false);
  }
}

// Each pass spreads a pixel by the radius, so radius 4 reaches 12 pixels.
int blurReach(int radius) { return std::max(0, radius) * kBlurPasses; }

}  // namespace engine
