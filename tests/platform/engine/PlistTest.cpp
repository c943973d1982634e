/*
 * Checks the property-list parser on literal strings, then the sprite frame cache on a sheet
 * written to a temporary directory. The sheet test loads the file by its relative name and follows
 * a frame from the cache into a sprite. The search paths and the cache are process-wide, so the
 * fixture restores the one and purges the other when it ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Two frames in two key layouts, told apart by keys such as frame and textureRect. No sheet.png is
// written beside it, so a test can check the texture's name but not its picture.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>game/a.png</key>
    <dict><key>frame</key><string>{{2,4},{30,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{30,20}</string></dict>
    <key>game/b.png</key>
    <dict><key>textureRect</key><string>{{40,0},{10,16}}</string><key>spriteOffset</key><string>{1,-1}</string>
      <key>textureRotated</key><true/><key>spriteSourceSize</key><string>{12,18}</string></dict>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict>
</plist>)";

TEST(Plist, reads_dictionaries_arrays_numbers_booleans_and_entities) {
  const auto value = parsePlist(
      "<plist><dict><key>n</key><real>2.5</real><key>i</key><integer>-3</integer><key>t</key><true/>"
      "<key>s</key><string>a &amp; b</string><key>list</key><array><string>x</string><integer>1</integer></array>"
      "</dict></plist>");
  ASSERT_TRUE(value);
  EXPECT_DOUBLE_EQ((*value)["n"].asNumber(), 2.5);
  EXPECT_DOUBLE_EQ((*value)["i"].asNumber(), -3);
  EXPECT_TRUE((*value)["t"].asBool());
  EXPECT_EQ((*value)["s"].asString(), "a & b");
  EXPECT_EQ((*value)["list"].asArray().size(), 2u);
  // An absent key reads as an empty string, so a lookup can be chained without a check.
  EXPECT_EQ((*value)["missing"].asString(), "");
}

TEST(Plist, malformed_text_gives_nothing) {
  // In order: empty text, a key without a value, text ending inside a string, an array closed by
  // the wrong tag, and text with no markup.
  for (const char* bad : {"", "<plist><dict><key>a</key></dict></plist>", "<plist><dict><key>a</key><string>x",
                          "<plist><array><string>x</string></dict></plist>", "not xml"}) {
    EXPECT_FALSE(parsePlist(bad)) << bad;
  }
  std::string deep;
  // The arrays are opened and none is closed, so the text is both deep and unfinished.
  for (int i = 0; i < 1000; ++i) deep += "<array>";
  EXPECT_FALSE(parsePlist(deep));
}

class SpriteSheets : public EngineFixture {
 protected:
  SpriteSheets() {
    previous_ = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.path()});
    std::ofstream(dir.path() + "sheet.plist") << kSheet;
  }
  ~SpriteSheets() override {
    // Frames cached from this directory must not outlive it, or a later test could find them by
    // name.
    Director::getInstance()->purgeCachedData();
    FileUtils::getInstance().setSearchPaths(previous_);
  }
  TempDir dir;
  std::vector<std::string> previous_;
};

TEST_F(SpriteSheets, frames_of_both_layouts_are_named_and_the_purge_drops_them) {
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
  SpriteFrame* a = cache.getSpriteFrameByName("game/a.png");
  SpriteFrame* b = cache.getSpriteFrameByName("game/b.png");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->getRect(), Rect(2, 4, 30, 20));
  EXPECT_FALSE(a->isRotated());
  EXPECT_TRUE(b->isRotated());
  EXPECT_EQ(b->getOriginalSize(), Size(12, 18));
  EXPECT_EQ(a->getTexture()->getName(), "sheet.png");
  // The size is that of the rect, 10 x 16, not the 12 x 18 source size, and the rotation does not
  // swap its sides.
  EXPECT_EQ(Sprite::createWithSpriteFrameName("game/b.png")->getContentSize(), Size(10, 16));
  Director::getInstance()->purgeCachedData();
  EXPECT_EQ(cache.getSpriteFrameByName("game/a.png"), nullptr);
  EXPECT_FALSE(cache.addSpriteFramesWithFile("absent.plist"));
}

}  // namespace

namespace {

TEST(Plist, numbers_out_of_range_read_as_zero) {
  // The root may be a bare dict without a plist element. 1e999 overflows a double, and it is a
  // string here, so asNumber converts text as well.
  const auto value = parsePlist("<dict><key>a</key><real>nan</real><key>b</key><string>1e999</string></dict>");
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)["a"].asNumber(), 0);
  EXPECT_EQ((*value)["b"].asNumber(), 0);
}

}  // namespace
