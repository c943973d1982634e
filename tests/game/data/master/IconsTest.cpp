/*
 * Checks which picture path, scale and sprite the store picks for reward and item icons. The
 * picture files are absent at first, so a call shows the fallback; a test then writes a file into
 * the packaged or writable directory and asks again. Path lookups go by a file's existence, so the
 * text "png" is enough there, while the sprite test writes a PNG header with real dimensions.
 */
#include "MasterFixture.h"
#include "engine/Sprite.h"
#include "support/ImageFiles.h"

namespace {


class IconsTest : public MasterFixture {};

TEST_F(IconsTest, reward_icons_follow_the_type_and_id) {
  EXPECT_EQ(master().getRewadIconFile(0, 1), "image/system/icon_coin.png");
  EXPECT_EQ(master().getRewadIconFile(0, 8), "image/system/icon_coin.png");
  EXPECT_EQ(master().getRewadIconFile(3), "image/system/icon_juel.png");
  EXPECT_EQ(master().getRewadIconFile(5, 1), "image/btn_dmy.png");
  EXPECT_EQ(master().getRewadIconFile(2, 12), "image/another/icon_noget.png");
  writeFile(packagedDir() + "image/chara/icon/icon_chara12_1.png", "png");
  EXPECT_EQ(master().getRewadIconFile(2, 12), "image/chara/icon/icon_chara12_1.png");
}

TEST_F(IconsTest, item_pictures_come_in_two_sizes_with_their_scale) {
  // The scale is the wanted size divided by the picture's own, 90 or 94. Sizes 45, 80 and 90 use
  // the 90 picture, giving 0.5 for 45, while 94 and 120 use the one with 94 in its name.
  struct Case {
    int type, id;
    float size;
    const char* name;
    const char* path;
    float scale;
  };
  // A name replaces the file name built from type and id, except "0.0000000", which is how a
  // numeric zero reads as a string and so counts as no name. For type 7 the id 9 is not used: the
  // path ends in 1.
  for (const Case c : {Case{1, 12, 90, "", "image/item/item1_12.png", 1.0f}, Case{1, 12, 94, "", "image/item/item94_1_12.png", 1.0f},
                       Case{1, 12, 45, "", "image/item/item1_12.png", 0.5f},
                       Case{3, 4, 80, "0.0000000", "image/item/item3_4.png", 80.0f / 90},
                       Case{3, 4, 80, "special", "image/item/special.png", 80.0f / 90},
                       Case{7, 9, 120, "", "image/item/item94_7_1.png", 120.0f / 94}}) {
    const FieldMap icon = master().getIconImagePath(c.type, c.id, c.size, c.name);
    EXPECT_EQ(icon.at("itemFileName").asString(), c.path) << c.path;
    EXPECT_FLOAT_EQ(icon.at("scale").asFloat(), c.scale) << c.path;
    // The path is returned even when no file is there, so callers have to look at this flag.
    EXPECT_FALSE(icon.at("isFileExits").asBool()) << c.path;
  }
  writeFile(writableDir() + "resource/image/item/item1_12.png", "png");
  const FieldMap downloaded = master().getIconImagePath(1, 12, 90, "");
  // A downloaded picture is reported by its full path, not by the relative one.
  EXPECT_EQ(downloaded.at("itemFileName").asString(), writableDir() + "resource/image/item/item1_12.png");
  EXPECT_TRUE(downloaded.at("isFileExits").asBool());
}

TEST_F(IconsTest, icon_sprites_take_their_width_and_a_card_its_frame) {
  // The picture is 127 wide, so the widths 36 and 72 below can only come from scaling; -1 asks for
  // the default of 36.
  writeFile(packagedDir() + "image/chara/icon/icon_chara12_1.png", pngHeader(127, 127));
  EXPECT_FLOAT_EQ(master().getRewadIconSprite(2, 12, -1)->getBoundingBox().size.width, 36);
  EXPECT_FLOAT_EQ(master().getRewadIconSprite(2, 12, 72)->getBoundingBox().size.width, 72);
  engine::Sprite* card = master().getIconSprite(2, 12, 127);
  EXPECT_EQ(card->getChildrenCount(), 1u);
  // A missing picture still yields a sprite, but without the child that forms the frame.
  engine::Sprite* missing = master().getIconSprite(2, 13, 127);
  EXPECT_EQ(missing->getChildrenCount(), 0u);
}

}  // namespace
