/*
 * Checks how sprites take their size and texture from image files, sub-rectangles and cached
 * frames, and what they show when a picture cannot be read. The fixture writes two small image
 * headers of different sizes into a temporary search path, so a size alone tells which picture was
 * used. Textures and frames live in shared caches, which the fixture purges before it restores the
 * search paths.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Only the header: the engine reads an image's size from it.
void writePngHeader(const std::string& path, uint32_t width, uint32_t height) {
  // Width and height go most significant byte first, as PNG stores them: 40 is written as 0, 0, 0,
  // 40.
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  static_cast<unsigned char>(width >> 24), static_cast<unsigned char>(width >> 16),
                                  static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
                                  static_cast<unsigned char>(height >> 24), static_cast<unsigned char>(height >> 16),
                                  static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
                                  8, 6, 0, 0, 0};
  // Binary mode matters: a text stream may translate the newline bytes in the signature on some
  // platforms.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}

class Sprites : public EngineFixture {
 protected:
  Sprites() {
    previous_ = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.path()});
    FileUtils::getInstance().createDirectory(dir.path() + "image");
    writePngHeader(dir.path() + "image/a.png", 40, 30);
    writePngHeader(dir.path() + "image/b.png", 8, 16);
  }
  ~Sprites() override {
    Director::getInstance()->purgeCachedData();
    FileUtils::getInstance().setSearchPaths(previous_);
  }
  TempDir dir;
  std::vector<std::string> previous_;
};

TEST_F(Sprites, content_size_follows_the_picture_the_rect_and_a_texture_swap) {
  Sprite* sprite = Sprite::create("image/a.png");
  EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
  EXPECT_FALSE(sprite->getTexture()->isMissing());
  sprite->setTextureRect(Rect(4, 2, 10, 12));
  EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
  // The new texture also drops the rect set above, so the size becomes the whole of b.png.
  sprite->setTexture("image/b.png");
  EXPECT_EQ(sprite->getContentSize(), Size(8, 16));
  EXPECT_EQ(Sprite::create("image/a.png", Rect(0, 0, 5, 6))->getContentSize(), Size(5, 6));
}

TEST_F(Sprites, a_missing_picture_gives_a_named_placeholder_not_a_null_sprite) {
  Sprite* sprite = Sprite::create("image/absent.png");
  ASSERT_NE(sprite, nullptr);
  ASSERT_TRUE(sprite->getTexture()->isMissing());
  // The placeholder keeps the name that was asked for, which tells a maintainer which file is
  // absent.
  EXPECT_EQ(sprite->getTexture()->getName(), "image/absent.png");
  EXPECT_EQ(sprite->getContentSize(), Texture2D::kMissingImageSize);
}

TEST_F(Sprites, a_broken_picture_is_a_placeholder_too) {
  // This file exists but has no image header, so the fallback covers unreadable content as well as
  // absent files.
  std::ofstream(dir.path() + "image/broken.png") << "not a picture";
  EXPECT_TRUE(Sprite::create("image/broken.png")->getTexture()->isMissing());
}

TEST_F(Sprites, the_cache_shares_textures_and_the_purge_drops_them) {
  Texture2D* first = TextureCache::getInstance().addImage("image/a.png");
  EXPECT_EQ(Sprite::create("image/a.png")->getTexture(), first);
  Sprite* holder = Sprite::create("image/a.png");
  // Holds the sprite, and through it its texture, across the purge. The cache must count nothing
  // afterwards, yet the sprite still has its 40 x 30 size.
  holder->retain();
  Director::getInstance()->purgeCachedData();
  EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
  EXPECT_EQ(holder->getContentSize(), Size(40, 30));
  holder->release();
}

TEST_F(Sprites, frames_from_the_cache_set_texture_and_rect_and_flips_are_kept) {
  // The rect covers part of the 40 x 30 picture, so a size of 20 x 10 proves that the frame's rect
  // was used and not the whole texture.
  SpriteFrame* frame = SpriteFrame::create("image/a.png", Rect(10, 0, 20, 10));
  SpriteFrameCache::getInstance().addSpriteFrame(frame, "a_part.png");
  Sprite* sprite = Sprite::createWithSpriteFrameName("a_part.png");
  EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
  EXPECT_TRUE(sprite->isFrameDisplayed(frame));
  sprite->setFlippedX(true);
  // Flipping one axis must leave the other as it was.
  EXPECT_TRUE(sprite->isFlippedX());
  EXPECT_FALSE(sprite->isFlippedY());
}

}  // namespace
