/*
 * Builds labels from a string and a font, then reads back content size, line breaks, letter
 * positions and effects after each change. With the fallback font the expectations are mostly
 * relative to a size measured in the same test, because its exact metrics are not fixed here.
 * Wrapping is checked by flattening the laid-out letters into one string and comparing it with a
 * table. The bitmap tests write a small font of their own into a temporary directory and search
 * for files there, so they can ask for exact numbers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backend/media/TtfFont.h"
#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Utf8.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Labels : public EngineFixture {};

Label* body(const std::string& text, float size = 20) {
  // The game's font is not on this machine: the fallback font measures it.
  return Label::createWithTTF(text, "font/FOT-HummingStd-E.otf", size);
}

TEST_F(Labels, measured_size_grows_with_text_and_font_size) {
  const Size one = body("A")->getContentSize();
  const Size three = body("AAA")->getContentSize();
  EXPECT_GT(one.width, 0);
  EXPECT_GT(one.height, 0);
  // Three letters should measure about three times one; the factor 2.5 leaves room for metrics
  // that do not add up exactly.
  EXPECT_GT(three.width, one.width * 2.5f);
  EXPECT_FLOAT_EQ(three.height, one.height);
  EXPECT_GT(body("A", 40)->getContentSize().width, one.width);
  EXPECT_GT(body("日本語")->getContentSize().width, 0);
  Label* label = body("A");
  label->setString("A\nA");
  EXPECT_FLOAT_EQ(label->getContentSize().height, one.height * 2);
}

TEST_F(Labels, a_box_fixes_the_size_and_wraps_long_text) {
  // A height of 0 leaves the box open downwards: the width is held at 80 and the text may take as
  // many lines as it needs.
  Label* label = Label::createWithTTF("one two three four five six", "font/FOT-CometStd-B.otf", 20, Size(80, 0));
  EXPECT_FLOAT_EQ(label->getContentSize().width, 80);
  EXPECT_GT(label->getStringNumLines(), 2);
  for (const LaidLetter& letter : label->getLayout().letters) {
    // Spaces are left out, so one hanging past the right edge at a break does not count. The half
    // unit above 80 absorbs rounding.
    if (letter.c != U' ') {
      EXPECT_LE(letter.cellTopLeft.x + letter.advance, 80.5f);
    }
  }
  // With both sides given, the content size is the box itself, whatever the text would need.
  label->setDimensions(200, 100);
  EXPECT_EQ(label->getContentSize(), Size(200, 100));
}

// The lines of a wrapped label, parted by "/".
std::string linesOf(const Label& label) {
  std::u32string lines;
  int line = 0;
  for (const LaidLetter& letter : label.getLayout().letters) {
    if (letter.line != line) lines += U'/';
    line = letter.line;
    if (letter.c != U'\n') lines += letter.c;
  }
  return utf32ToUtf8(lines);
}

TEST_F(Labels, japanese_wraps_where_a_line_may_start_and_keeps_phrases_and_words_whole_where_they_fit) {
  struct Case {
    const char* text;
    int wide;  // the box, in characters
    const char* lines;
  };
  // The long-vowel mark, closing punctuation and small kana may not begin a line. At 4 wide, ストーリー
  // would leave ー alone on the second line, so リ moves down with it; at 2 wide, い moves down to
  // stay with its comma. Where there is room, the break falls between phrases instead of at the
  // last character that fits: ハルさん、これ、 stops after 8 of 10 so that おぼえてる？ stays whole.
  const Case cases[] = {
      {"ランダムマッチ", 5, "ランダム/マッチ"},
      {"ストーリー", 4, "ストー/リー"},
      {"ストーリーを読む", 5, "ストーリー/を読む"},
      {"はい、いいえ", 2, "は/い、/いい/え"},
      {"「はい」と言った", 3, "「は/い」と/言った"},
      {"ちょっと待ってね", 3, "ちょっ/と待っ/てね"},
      {"スタミナ回復", 20, "スタミナ回復"},
      {"ハルさん、これ、おぼえてる？", 10, "ハルさん、これ、/おぼえてる？"},
      {"ライブの結果だよ。", 7, "ライブの/結果だよ。"},
  };
  for (const Case& c : cases) {
    Label* label = body(c.text);
    const float full = body("あ")->getContentSize().width;
    // The box is counted in measured full-width characters, and the 1 extra keeps a row that fits
    // exactly from wrapping through rounding.
    label->setDimensions(full * static_cast<float>(c.wide) + 1, 0);
    EXPECT_EQ(linesOf(*label), c.lines) << c.text;
  }
}

TEST_F(Labels, alignment_places_the_text_inside_the_box) {
  Label* label = body("ab");
  // The natural width has to be read before the box is set, because afterwards the content size is
  // 200 x 100.
  const float width = label->getContentSize().width;
  const float lineHeight = label->getLineHeight();
  label->setDimensions(200, 100);
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    float left;
    float top;
  };
  const Case cases[] = {
      {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 100},
      {TextHAlignment::CENTER, TextVAlignment::CENTER, (200 - width) / 2, (100 + lineHeight) / 2},
      {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 200 - width, lineHeight},
  };
  for (const Case& c : cases) {
    label->setAlignment(c.h, c.v);
    EXPECT_NEAR(label->getLayout().letters[0].cellTopLeft.x, c.left, 0.01f);
    EXPECT_NEAR(label->getLayout().letters[0].cellTopLeft.y, c.top, 0.01f);
  }
}

TEST_F(Labels, kerning_and_line_height_change_the_measure) {
  Label* label = body("abcd");
  const Size plain = label->getContentSize();
  label->setAdditionalKerning(-1);
  // Four letters have three gaps between them, so a kerning of -1 takes off 3, not 4.
  EXPECT_NEAR(label->getContentSize().width, plain.width - 3, 0.01f);
  label->setString("ab\ncd");
  label->setLineHeight(40);
  EXPECT_FLOAT_EQ(label->getLineHeight(), 40);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 80);
}

TEST_F(Labels, letters_are_sprites_one_per_character) {
  Label* label = body("ab c");
  // The space counts as a character too, so the valid indices are 0 to 3, and both -1 and 4 give
  // null.
  ASSERT_EQ(label->getStringLength(), 4);
  Sprite* b = label->getLetter(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(label->getLetter(-1), nullptr);
  EXPECT_EQ(label->getLetter(4), nullptr);
  EXPECT_EQ(b->getParent(), label);
  b->setVisible(false);
  b->setColor(Color3B{255, 0, 0});
  b->setOpacity(128);
  // Asking again returns the same sprite, so changes made to a letter stay on it.
  EXPECT_EQ(label->getLetter(1), b);
  EXPECT_GT(b->getPositionX(), label->getLetter(0)->getPositionX());
  label->setColor(Color3B{0, 0, 255});
  // The label's colour reaches its letters through their displayed colour. Letter 0 is used
  // because letter 1 was given a colour of its own above.
  EXPECT_EQ(label->getLetter(0)->getDisplayedColor(), (Color3B{0, 0, 255}));
}

TEST_F(Labels, outline_and_shadow_are_kept_as_set) {
  Label* label = body("x");
  label->enableOutline(Color4B{0, 0, 0, 255}, 1);
  label->enableShadow(Color4B{0, 0, 0, 255}, Size(1, -1), 2);
  EXPECT_TRUE(label->isOutlineEnabled());
  EXPECT_EQ(label->getOutlineSize(), 1);
  EXPECT_EQ(label->getShadowOffset(), Size(1, -1));
  // Called without an argument, this clears the outline and the shadow together.
  label->disableEffect();
  EXPECT_FALSE(label->isOutlineEnabled());
  EXPECT_FALSE(label->isShadowEnabled());
}

TEST_F(Labels, a_font_outliving_its_provider_still_closes_and_measures) {
  Label* label = body("abc");
  label->retain();
  // The provider goes away while the retained label still holds a font, and that font must go on
  // answering.
  FontCache::getInstance().setProvider(nullptr);
  EXPECT_GT(label->getFont()->getAdvance(U'a'), 0);
  label->release();
  // The release gives back the retain above, and the frame lets the engine drop the label while no
  // provider is set. A provider is installed again before new text is measured.
  backend.stepFrames(1);
  engine::media::installTtfFonts();
  EXPECT_GT(body("abc")->getContentSize().width, 0);
}

class BitmapLabels : public EngineFixture {
 protected:
  BitmapLabels() {
    previous_ = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.path()});
    FileUtils::getInstance().createDirectory(dir.path() + "font");
    // Each temporary stream closes at the end of its statement, so the file is complete before a
    // label reads it. The page image is not a real picture: the measurements come from the metrics
    // in the .fnt text.
    std::ofstream(dir.path() + "font/num.fnt")
        << "info face=\"num\" size=32\n"
           "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1\n"
           "page id=0 file=\"num.png\"\n"
           "chars count=2\n"
           "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0\n"
           "char id=50 x=10 y=0 width=12 height=20 xoffset=0 yoffset=4 xadvance=14 page=0\n"
           "kerning first=49 second=50 amount=-2\n";
    std::ofstream(dir.path() + "font/num.png") << "page";
  }
  ~BitmapLabels() override {
    // The caches are emptied so that a font loaded from the temporary directory is not found there
    // by a later test. The directory itself is removed after this body, when the members are
    // destroyed.
    Director::getInstance()->purgeCachedData();
    FileUtils::getInstance().setSearchPaths(previous_);
  }
  TempDir dir;
  std::vector<std::string> previous_;
};

TEST_F(BitmapLabels, fnt_metrics_give_the_measured_size_with_kerning) {
  Label* label = Label::createWithBMFont("font/num.fnt", "12");
  ASSERT_TRUE(label->isBitmapFont());
  // The first character advances 12, the pair is kerned by -2 and the second advances 14, which
  // makes 24; the height is the font's lineHeight of 30.
  EXPECT_EQ(label->getContentSize(), Size(12 - 2 + 14, 30));
  label->setAdditionalKerning(-6);
  // Two characters have one gap, so the extra -6 applies once and sits on top of the font's own
  // kerning: 24 - 6 = 18.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 12 - 2 - 6 + 14);
  EXPECT_NE(label->getLetter(0), nullptr);
}

TEST_F(BitmapLabels, a_missing_fnt_leaves_a_label_that_still_measures) {
  Label* label = Label::createWithBMFont("font/absent.fnt", "12");
  ASSERT_NE(label, nullptr);
  // When the .fnt cannot be found the label is not null but stops being a bitmap one, and its text
  // still has a width.
  EXPECT_FALSE(label->isBitmapFont());
  EXPECT_GT(label->getContentSize().width, 0);
}

}  // namespace
