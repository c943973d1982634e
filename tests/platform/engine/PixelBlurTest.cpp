/*
 * Blurs one white dot on a clear square and reads the alpha around it. The spread must be
 * symmetrical, must not grow with distance and must end exactly at the reach the engine reports
 * for that radius. A radius of 0 must change nothing.
 */
#include "engine/PixelBlur.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An odd side gives a true middle: 41 / 2 = 20 leaves 20 pixels on either side, room for the
// probes just past the reach.
constexpr int kSide = 41;
constexpr int kMiddle = kSide / 2;
constexpr int kChannels = 4;

// One opaque white pixel in the middle of a clear square, blurred.
std::vector<unsigned char> blurredDot(int radius) {
  std::vector<unsigned char> pixels(kSide * kSide * kChannels, 0);
  // The dot starts at byte (20 * 41 + 20) * 4 = 3360 and fills four channels.
  for (int c = 0; c < kChannels; ++c) pixels[(kMiddle * kSide + kMiddle) * kChannels + c] = 255;
  engine::blurPixels(pixels.data(), kSide, kSide, kSide * kChannels, radius);
  return pixels;
}

int alphaAt(const std::vector<unsigned char>& pixels, int x, int y) { return pixels[(y * kSide + x) * kChannels + 3]; }

}  // namespace

TEST(PixelBlur, a_dot_fades_evenly_from_its_middle_to_the_blurs_reach_and_no_further) {
  constexpr int kRadius = 1;
  const std::vector<unsigned char> pixels = blurredDot(kRadius);
  const int reach = engine::blurReach(kRadius);
  EXPECT_GT(alphaAt(pixels, kMiddle, kMiddle), 0);
  // Walks outwards from the middle: each pixel is no stronger than the one before, left equals
  // right, and down equals right.
  for (int d = 1; d <= reach; ++d) {
    EXPECT_LE(alphaAt(pixels, kMiddle + d, kMiddle), alphaAt(pixels, kMiddle + d - 1, kMiddle)) << d;
    EXPECT_EQ(alphaAt(pixels, kMiddle + d, kMiddle), alphaAt(pixels, kMiddle - d, kMiddle)) << d;
    EXPECT_EQ(alphaAt(pixels, kMiddle, kMiddle + d), alphaAt(pixels, kMiddle + d, kMiddle)) << d;
  }
  // The first pixel past the reach is fully clear, along the row and on the diagonal.
  EXPECT_EQ(alphaAt(pixels, kMiddle + reach + 1, kMiddle), 0);
  EXPECT_EQ(alphaAt(pixels, kMiddle + reach + 1, kMiddle + reach + 1), 0);
}

TEST(PixelBlur, no_radius_leaves_the_pixels_as_they_were) {
  const std::vector<unsigned char> pixels = blurredDot(0);
  EXPECT_EQ(alphaAt(pixels, kMiddle, kMiddle), 255);
  EXPECT_EQ(alphaAt(pixels, kMiddle + 1, kMiddle), 0);
}
