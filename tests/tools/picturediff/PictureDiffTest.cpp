#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sstream>

#include "PictureDiff.h"
#include "support/TempDir.h"

namespace {

// A grey picture with some pixels set to other values.
void writePicture(const std::string& path, int width, int height, std::initializer_list<std::pair<int, int>> changed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 100, 100, 100, 255));
  for (const auto& [at, value] : changed) {
    static_cast<uint8_t*>(surface->pixels)[at * 4] = static_cast<uint8_t>(value);
  }
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

TEST(PictureDiff, counts_pixels_past_the_channel_tolerance_and_the_largest_difference) {
  TempDir dir;
  writePicture(dir.path() + "a.png", 10, 10, {});
  writePicture(dir.path() + "b.png", 10, 10, {{0, 105}, {1, 130}, {2, 60}});
  writePicture(dir.path() + "wide.png", 11, 10, {});
  const PictureDifference d = comparePictures(dir.path() + "a.png", dir.path() + "b.png", 8);
  ASSERT_TRUE(d.comparable);
  EXPECT_EQ(d.pixels, 100u);
  EXPECT_EQ(d.differing, 2u);
  EXPECT_EQ(d.largest, 40);
  EXPECT_FALSE(comparePictures(dir.path() + "a.png", dir.path() + "wide.png", 8).comparable);
  EXPECT_FALSE(comparePictures(dir.path() + "a.png", dir.path() + "none.png", 8).comparable);
}

TEST(PictureDiff, folders_agree_only_when_every_picture_is_on_both_sides_and_within_its_share) {
  TempDir before, after;
  writePicture(before.path() + "010-title.png", 10, 10, {});
  writePicture(after.path() + "010-title.png", 10, 10, {{5, 200}});
  std::ostringstream report;
  EXPECT_TRUE(compareFolders(before.path(), after.path(), {8, 0.01}, report));
  EXPECT_FALSE(compareFolders(before.path(), after.path(), {8, 0.005}, report));
  EXPECT_NE(report.str().find("010-title.png: 1 of 100 pixels differ"), std::string::npos);

  writePicture(before.path() + "020-home.png", 10, 10, {});
  EXPECT_FALSE(compareFolders(before.path(), after.path(), {8, 0.01}, report));
  EXPECT_NE(report.str().find("020-home.png: missing"), std::string::npos);
}

}  // namespace
