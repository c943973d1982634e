/*
 * Writes small PNG pictures into a temporary folder and checks what the comparison of two
 * pictures, and of two folders of them, answers. Every picture is grey 100 except the pixels a
 * test names, so each expected count can be worked out by hand from the lists passed in.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sstream>

#include "PictureDiff.h"
#include "support/TempDir.h"

namespace {

// A grey picture with some pixels (by index) given another red value.
void writePicture(const std::string& path, int width, int height, std::initializer_list<std::pair<int, int>> changed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 100, 100, 100, 255));
  for (const auto& [at, value] : changed) {
    // Four bytes a pixel with red first in memory, so at * 4 is the red byte; the index runs on
    // row after row, and on a width of 10 index 14 is x 4, y 1.
    static_cast<uint8_t*>(surface->pixels)[at * 4] = static_cast<uint8_t>(value);
  }
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

PictureTolerance exactly(int channel) { return PictureTolerance{channel, 0, 0}; }

TEST(PictureDiff, counts_pixels_past_the_channel_tolerance_and_the_largest_difference) {
  TempDir dir;
  writePicture(dir.path() + "a.png", 10, 10, {});
  // Against grey 100 the differences are 5, 30 and 40: the first is within the tolerance of 8, so
  // two pixels differ and the largest difference is 40.
  writePicture(dir.path() + "b.png", 10, 10, {{0, 105}, {1, 130}, {2, 60}});
  writePicture(dir.path() + "wide.png", 11, 10, {});
  const PictureDifference d = comparePictures(dir.path() + "a.png", dir.path() + "b.png", exactly(8));
  ASSERT_TRUE(d.comparable);
  EXPECT_EQ(d.pixels, 100u);
  EXPECT_EQ(d.differing, 2u);
  EXPECT_EQ(d.largest, 40);
  EXPECT_FALSE(comparePictures(dir.path() + "a.png", dir.path() + "wide.png", exactly(8)).comparable);
  EXPECT_FALSE(comparePictures(dir.path() + "a.png", dir.path() + "none.png", exactly(8)).comparable);
}

TEST(PictureDiff, an_edge_drawn_a_pixel_over_matches_within_the_shift_only) {
  TempDir dir;
  // A bright column at x 4 in one, at x 5 in the other, on 10 x 10.
  writePicture(dir.path() + "a.png", 10, 10, {{4, 250}, {14, 250}, {24, 250}});
  writePicture(dir.path() + "b.png", 10, 10, {{5, 250}, {15, 250}, {25, 250}});
  // Without a shift: the column's pixels, and those where the other picture has its column.
  EXPECT_EQ(comparePictures(dir.path() + "a.png", dir.path() + "b.png", exactly(8)).differing, 6u);
  EXPECT_EQ(comparePictures(dir.path() + "a.png", dir.path() + "b.png", PictureTolerance{8, 1, 0}).differing, 0u);
  writePicture(dir.path() + "c.png", 10, 10, {{7, 250}, {17, 250}, {27, 250}});
  // The columns are three pixels apart, past the shift of 1. The count is 3, not the 6 of a
  // comparison without shift: only one of the two columns is counted.
  EXPECT_EQ(comparePictures(dir.path() + "a.png", dir.path() + "c.png", PictureTolerance{8, 1, 0}).differing, 3u);
}

TEST(PictureDiff, folders_agree_only_when_every_picture_is_on_both_sides_and_within_its_share) {
  TempDir before, after;
  writePicture(before.path() + "010-title.png", 10, 10, {});
  writePicture(after.path() + "010-title.png", 10, 10, {{5, 200}});
  std::ostringstream report;
  // One pixel of 100 is a share of exactly 0.01, which still passes; half that share refuses the
  // same pair.
  EXPECT_TRUE(compareFolders(before.path(), after.path(), PictureTolerance{8, 0, 0.01}, report));
  EXPECT_FALSE(compareFolders(before.path(), after.path(), PictureTolerance{8, 0, 0.005}, report));
  EXPECT_NE(report.str().find("010-title.png: 1 of 100 pixels differ"), std::string::npos);

  // The first picture still agrees at this share, so only the one without a counterpart can make
  // the folders differ.
  writePicture(before.path() + "020-home.png", 10, 10, {});
  EXPECT_FALSE(compareFolders(before.path(), after.path(), PictureTolerance{8, 0, 0.01}, report));
  EXPECT_NE(report.str().find("020-home.png: missing"), std::string::npos);
}

}  // namespace
