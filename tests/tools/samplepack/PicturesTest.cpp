// The pack's pictures: the table that sizes and captions them, the words read from file
// names, and a drawn picture that keeps its size or refuses a caption it cannot hold.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "PictureTable.h"
#include "Pictures.h"
#include "art/Canvas.h"
#include "art/Captions.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

const std::string kTables = std::string(VL_SAMPLEPACK_SOURCE) + "/tables";

// The zeros stay when the PNG can't be read, so a size check then fails on 0 rather than on
// leftover values.
struct Drawn {
  int width = 0;
  int height = 0;
  // Alpha at the centre and at the top-left corner.
  int centreAlpha = 0;
  int cornerAlpha = 0;
  // The colour at the centre, 0xRRGGBB.
  uint32_t centreColour = 0;
};

Drawn readBack(const std::string& path) {
  // Cairo returns a surface object even when the read fails, so the status has to be checked
  // before the pixels are touched, and the destroy below runs on both paths.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  Drawn drawn;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    drawn.width = cairo_image_surface_get_width(surface);
    drawn.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are stepped by the stride, which may be wider than width * 4. Each pixel is a native
    // 32-bit ARGB word, so on a little-endian machine its bytes lie as blue, green, red, alpha,
    // with alpha at offset 3.
    const auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };
    drawn.centreAlpha = alpha(drawn.width / 2, drawn.height / 2);
    const unsigned char* centre = data + (drawn.height / 2) * stride + (drawn.width / 2) * 4;
    // Red is byte 2 and blue is byte 0, so the shifts turn the stored order into 0xRRGGBB. Cairo
    // keeps colours multiplied by alpha, so this is the plain colour only where the centre is
    // opaque.
    drawn.centreColour = static_cast<uint32_t>(centre[2] << 16 | centre[1] << 8 | centre[0]);
    drawn.cornerAlpha = alpha(0, 0);
  }
  cairo_surface_destroy(surface);
  return drawn;
}

class PicturesTest : public testing::Test {
 protected:
  // Writes the rows as the test's own pictures.txt, replacing any earlier one, and loads it. The
  // unnamed stream closes at the end of its statement, so the rows are on disk before load reads
  // them. The error text is dropped; only success or failure comes back.
  bool loadTable(const std::string& rows) {
    std::ofstream(dir.path() + "pictures.txt") << rows;
    std::string error;
    return pictures.load(dir.path() + "pictures.txt", kTables, error);
  }

  // File names are appended straight to dir.path(), so the path has to end with a separator.
  TempDir dir;
  Pictures pictures;
};

TEST(PictureTableTest, the_first_matching_row_holds_and_a_star_crosses_folders) {
  std::string error;
  const auto table = PictureTable::parse(
      "# comment\n"
      "image/system/btn_ok.png  180x64  button:go  OK\n"
      "*/btn_*.png              200x64  button     {name}\n"
      "image/system/popup_4.png 468x300 popup      確認|二行の\\n本文\n",
      error);
  ASSERT_TRUE(table) << error;
  const PictureRow* ok = table->find("image/system/btn_ok.png");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->width, 180);
  EXPECT_EQ(ok->look, "button");
  EXPECT_EQ(ok->variant, "go");
  EXPECT_EQ(ok->caption, "OK");
  const PictureRow* deep = table->find("image/event/team_score/btn_entry.png");
  ASSERT_NE(deep, nullptr);
  // Comment lines count towards the line number: the comment is 1, btn_ok is 2 and the star row is
  // 3.
  EXPECT_EQ(deep->line, 3);
  EXPECT_EQ(deep->variant, "");
  // The table holds a backslash and an n, which parsing turns into a real line break. The bar
  // between heading and body is kept in the caption at this stage.
  EXPECT_EQ(table->find("image/system/popup_4.png")->caption, "確認|二行の\n本文");
  EXPECT_EQ(table->find("image/bg/bg_home.png"), nullptr);
}

TEST(PictureTableTest, malformed_rows_are_refused_with_their_line) {
  // In turn: no size, a width of zero, no look, and a size with a doubled x.
  for (const char* bad : {"image/a.png button OK\n", "image/a.png 0x64 button\n", "image/a.png 64x64\n",
                          "image/a.png 64xx64 button\n"}) {
    std::string error;
    EXPECT_FALSE(PictureTable::parse(std::string("# first\n") + bad, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(CaptionsTest, file_names_read_as_the_words_a_player_reads) {
  // Numbers at the end and a closing _on or _off are not read as words. Only the last state goes,
  // so btn_on_off still reads ON. Words with no Japanese reading come out as capitals, as in JEWEL
  // AMOUNT.
  const struct {
    const char* path;
    const char* words;
  } cases[] = {
      {"image/another/btn_kettei.png", "決定"},        {"image/another/btn_sort1_1.png", "並び替え"},
      {"image/another/btn_select_on.png", "選択"},     {"image/another/txt_kiyaku1_off.png", "利用規約"},
      {"image/another/btn_on_off.png", "ON"},          {"image/another/header_album.png", "アルバム"},
      {"image/event/btn_card_info.png", "カード詳細"}, {"image/shop/btn_jewel_amount.png", "JEWEL AMOUNT"},
  };
  for (const auto& c : cases) EXPECT_EQ(art::wordsOfName(c.path), c.words) << c.path;
}

TEST(CaptionsTest, a_numbered_series_says_its_number) {
  PictureRow row;
  row.caption = "{number}";
  // The number is the one that ends the file name, 12 here. A name without one gives an empty
  // caption instead of an error.
  EXPECT_EQ(art::captionFor(row, {}, "image/lesson/frame_select_12.png"), "12");
  EXPECT_EQ(art::captionFor(row, {}, "image/lesson/frame_select.png"), "");
  row.caption = "No.{number}";
  EXPECT_EQ(art::captionFor(row, {}, "image/lesson/frame_select_3.png"), "No.3");
}

TEST_F(PicturesTest, a_picture_is_drawn_at_its_rows_size_with_its_body_inside_the_edges) {
  ASSERT_TRUE(loadTable("image/system/btn_ok.png 180x64 button:go OK\n"
                        "image/chara/card160/*.png 160x200 card {name}\n"));
  std::string error;
  // Both pictures are written to the same out.png, so after the loop the file holds the card,
  // which the corner check below relies on.
  for (const char* relative : {"image/system/btn_ok.png", "image/chara/card160/chara3_1.png"}) {
    const std::string file = dir.path() + "out.png";
    ASSERT_TRUE(pictures.write(file, relative, error)) << error;
    const Drawn drawn = readBack(file);
    // The expected size comes from the row itself, parsed again from the file. The row is copied
    // because the parsed table is a temporary that is gone after this statement.
    const PictureRow row = *PictureTable::parse(readAll(dir.path() + "pictures.txt"), error)->find(relative);
    EXPECT_EQ(drawn.width, row.width) << relative;
    EXPECT_EQ(drawn.height, row.height) << relative;
    EXPECT_EQ(drawn.centreAlpha, 255) << relative;
  }
  EXPECT_EQ(readBack(dir.path() + "out.png").cornerAlpha, 0) << "the card's rounded corner is see-through";
}

TEST_F(PicturesTest, a_caption_the_picture_cannot_hold_fails_naming_its_row) {
  ASSERT_TRUE(loadTable("# buttons\nimage/system/btn_ok.png 60x60 button:go 今すぐデータ保存を始める\n"));
  std::string error;
  EXPECT_FALSE(pictures.write(dir.path() + "out.png", "image/system/btn_ok.png", error));
  EXPECT_NE(error.find("does not fit 60x60"), std::string::npos) << error;
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST_F(PicturesTest, a_caption_wraps_where_japanese_allows_and_its_words_are_found_where_they_lie) {
  ASSERT_TRUE(loadTable("image/system/btn_story.png 110x90 button:neutral ストーリー\n"
                        "image/system/popup_1.png 468x300 popup "
                        "お知らせ|ちょっと待ってね、いまライブの準備をしているところだよ。もうすぐはじまるからね！\n"
                        "image/system/frame_have.png 320x60 panel 所持　　　　　　pt\n"));
  std::string error;
  const auto story = pictures.wordsOf("image/system/btn_story.png", error);
  ASSERT_TRUE(story) << error;
  ASSERT_EQ(story->size(), 1u);
  // The word must stay on one line in a button only 110 wide, so the lettering has to get smaller
  // instead of wrapping.
  EXPECT_EQ(story->front().lines, std::vector<std::string>{"ストーリー"}) << "a short word shrinks rather than breaks";

  const auto popup = pictures.wordsOf("image/system/popup_1.png", error);
  ASSERT_TRUE(popup) << error;
  ASSERT_EQ(popup->size(), 2u) << "the heading and the body";
  const std::vector<std::string>& body = popup->back().lines;
  ASSERT_GT(body.size(), 1u);
  for (const std::string& line : body) {
    // These marks and small letters may not begin a line in Japanese. Searching backwards from
    // position 0 can match only at the very start, so this tests what the line begins with and
    // lets the marks stand elsewhere in it.
    for (const char* never : {"、", "。", "！", "っ", "ょ", "ー"}) EXPECT_NE(line.rfind(never, 0), 0u) << line;
  }
  EXPECT_GE(popup->back().runs.size(), body.size()) << "each line's letters are found apart";
  // Run boxes are in the picture's own pixels, so each must lie within the 468x300 given in its
  // row.
  for (const art::Box& run : popup->back().runs) {
    EXPECT_TRUE(run.x >= 0 && run.y >= 0 && run.right() <= 468 && run.bottom() <= 300) << run.x << " " << run.y;
  }

  const auto have = pictures.wordsOf("image/system/frame_have.png", error);
  ASSERT_TRUE(have) << error;
  // The wide spaces in the caption are kept as a gap, which splits its one line into two boxes,
  // one for the word before it and one for "pt". The next check wants more than 40 pixels between
  // them.
  ASSERT_EQ(have->front().runs.size(), 2u) << "the gap left for the count parts the caption";
  EXPECT_LT(have->front().runs[0].right(), have->front().runs[1].x - 40);
}

TEST_F(PicturesTest, each_status_values_icon_shows_the_symbol_of_its_own_value) {
  ASSERT_TRUE(loadTable("image/system/icon_*.png 40x40 item\n"));
  std::string error;
  std::set<uint32_t> centres;
  // One row serves all four files and gives no variant or caption, so any difference must come
  // from the file name. Insert reports false for a colour already in the set, so two icons with
  // the same centre pixel fail.
  for (const char* value : {"coin", "juel", "friendpoint", "storypoint"}) {
    const std::string file = dir.path() + value + ".png";
    ASSERT_TRUE(pictures.write(file, std::string("image/system/icon_") + value + ".png", error)) << error;
    EXPECT_TRUE(centres.insert(readBack(file).centreColour).second) << value << " looks like another value's icon";
  }
}

TEST_F(PicturesTest, a_stamp_cards_slot_carries_its_words_round_its_centre) {
  // Bars part the caption into three labels. The last two open with @x,y: and that point is the
  // centre their lines are set around, 120,160 and 260,160.
  ASSERT_TRUE(loadTable("image/bg/bg_stamp.png 400x300 panel:labels 20,30,20:スタンプ|@120,160:1日目\\nジュエル\\n×5|@260,160:2日目\\n×10\n"));
  std::string error;
  const auto card = pictures.wordsOf("image/bg/bg_stamp.png", error);
  ASSERT_TRUE(card) << error;
  ASSERT_EQ(card->size(), 3u) << "the heading and two slots";
  // The centre x and the expected lines of each slot; both slots are centred on y 160, which the
  // check below writes out.
  const std::pair<double, std::vector<std::string>> slots[] = {{120, {"1日目", "ジュエル", "×5"}}, {260, {"2日目", "×10"}}};
  for (size_t i = 0; i < std::size(slots); ++i) {
    // Index 0 is the heading, so slot i is entry i + 1.
    const art::Words& slot = (*card)[i + 1];
    EXPECT_EQ(slot.lines, slots[i].second);
    // Starts from extremes so that the first run replaces them, then grows into one box around all
    // of the slot's lines. With no runs, left stays at 1e9 and the check that the centre lies
    // inside fails.
    double left = 1e9, right = 0, top = 1e9, bottom = 0;
    for (const art::Box& run : slot.runs) {
      left = std::min(left, run.x);
      right = std::max(right, run.right());
      top = std::min(top, run.y);
      bottom = std::max(bottom, run.bottom());
    }
    EXPECT_TRUE(left < slots[i].first && slots[i].first < right && top < 160 && 160 < bottom) << slot.lines.front();
    // For the first slot the text must begin right of x 70, since its centre is 120.
    EXPECT_GT(left, slots[i].first - 50) << "inside the slot";
  }
}

// The alpha of one pixel of a PNG; -1 when it cannot be read.
int alphaAt(const std::string& path, int x, int y) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  int alpha = -1;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // x and y are used unchecked and must lie inside the picture. The result is 0 to 255, so -1
    // can't be mistaken for a real alpha.
    alpha = cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x * 4 + 3];
  }
  cairo_surface_destroy(surface);
  return alpha;
}

TEST_F(PicturesTest, a_cards_shadow_is_soft_round_the_card_and_clear_beyond_it) {
  std::string error;
  // Loads the table the pack is built from rather than a made-up one, so changing a shadow's row
  // there can fail this test.
  ASSERT_TRUE(pictures.load(std::string(VL_SAMPLEPACK_SOURCE) + "/pictures.txt", kTables, error)) << error;
  struct Shadow {
    const char* picture;
    // Where the screens lay the card (or photo) on it (y down).
    art::Box card;
  };
  const Shadow shadows[] = {{"image/chara/card_frame160/card_shadow.png", {0, 10, 160, 200}},
                            {"image/chara/card_frame640/card_shadow.png", {0, 15, 450, 600}},
                            {"image/memorial/photo_shadow.png", {4, 6, 260, 390}}};
  for (const Shadow& shadow : shadows) {
    const std::string file = dir.path() + "shadow.png";
    ASSERT_TRUE(pictures.write(file, shadow.picture, error)) << error;
    const Drawn drawn = readBack(file);
    const art::Box& card = shadow.card;
    const int middleX = static_cast<int>(card.centreX());
    const int middleY = static_cast<int>(card.centreY());
    // Samples just past the card's edges, level with its middle. For the first card, at 0,10 and
    // 160x200 in size, that is x 162 at y 110, and y 213 at x 80.
    const int besideRight = alphaAt(file, static_cast<int>(card.right()) + 2, middleY);
    const int besideBelow = alphaAt(file, middleX, static_cast<int>(card.bottom()) + 3);
    // A shadow must be visible here yet still partly see-through. An unreadable file gives -1 and
    // fails the lower bound.
    for (const int beside : {besideRight, besideBelow}) {
      EXPECT_GT(beside, 20) << shadow.picture << ": no shadow just outside the card";
      EXPECT_LT(beside, 200) << shadow.picture << ": a hard plate just outside the card";
    }
    // The outermost pixels must be fully clear, so that the shadow fades out within the picture
    // and isn't cut off in a straight line at its border.
    EXPECT_EQ(alphaAt(file, middleX, drawn.height - 1), 0) << shadow.picture << ": the shadow reaches the picture's foot";
    EXPECT_EQ(alphaAt(file, drawn.width - 1, middleY), 0) << shadow.picture << ": the shadow reaches the picture's side";
    EXPECT_EQ(alphaAt(file, drawn.width - 1, 0), 0) << shadow.picture << ": the shadow fills the corner above the card";
  }
  // This row loads without complaint; the missing box is found only when the picture is drawn, so
  // the failure is expected from write.
  ASSERT_TRUE(loadTable("# shadows\nimage/chara/card_frame160/card_shadow.png 170x260 cardshadow\n"));
  EXPECT_FALSE(pictures.write(dir.path() + "shadow.png", "image/chara/card_frame160/card_shadow.png", error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << "a shadow without its card's box: " << error;
}

TEST_F(PicturesTest, a_picture_without_a_row_or_with_an_unknown_look_is_refused) {
  std::string error;
  // An unknown look is refused while the table loads, but a path without a row shows up only at
  // write, whose error names the path. The same Pictures object can load a good table after a
  // refused one.
  EXPECT_FALSE(loadTable("image/a.png 64x64 sparkles\n"));
  ASSERT_TRUE(loadTable("image/a.png 64x64 blank\n"));
  EXPECT_FALSE(pictures.write(dir.path() + "out.png", "image/b.png", error));
  EXPECT_NE(error.find("image/b.png"), std::string::npos) << error;
}

}  // namespace
