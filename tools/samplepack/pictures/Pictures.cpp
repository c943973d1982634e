/*
 * Paints the pack's pictures from the rows of a table and writes them as single PNG files, as
 * sprite sheets with a plist, or as bitmap fonts. load must succeed first: it fills the table and
 * the subjects that painted draws from. write, wordsOf and writeSheet all go through painted,
 * which finds the row, gathers subject and caption and returns a finished canvas or an error.
 * Fonts need no table: writeBitmapFont gets its glyphs, words and colours from the font's name.
 */
#include "Pictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "art/Canvas.h"
#include "art/Captions.h"
#include "art/Looks.h"
#include "art/Text.h"
#include "engine/Utf8.h"

namespace {

// A glyph may stand in a font once, as each gets its own char line. The extra words below
// therefore hold just characters that are missing here.
constexpr const char* kGlyphs = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_+-%,.:/xr";
// The story lists write their points as "おしゃべりPT: 1,234pt".
constexpr const char* kStoryPointFont = "font_storypoint";
constexpr const char* kStoryPointWords = " おしゃべりpt";
// The attribute fonts write a level as "l%d": their "l" draws "Lv".
constexpr const char* kTypeFontPrefix = "font_type";
constexpr char32_t kLevelGlyph = U'l';
constexpr const char* kLevelWord = "Lv";
// A PvP live writes the other members' combos as "12\nc".
constexpr const char* kPvpComboFont = "font_pvp_combo";
constexpr const char* kPvpComboWords = "c";

// The ranking fonts write a rank as "%sr": their "r" draws the rank mark.
constexpr char32_t kRankGlyph = U'r';
constexpr const char* kRankWord = "位";

bool isTypeFont(const std::string& face) { return face.rfind(kTypeFontPrefix, 0) == 0; }
bool isRankingFont(const std::string& face) { return face == "font_ranking" || face == "font_team_ranking"; }

// What a glyph's cell shows: the glyph itself, or the word a font's letter stands for.
std::string drawnGlyph(const std::string& face, char32_t glyph) {
  if (isTypeFont(face) && glyph == kLevelGlyph) return kLevelWord;
  if (isRankingFont(face) && glyph == kRankGlyph) return kRankWord;
  return engine::utf32ToUtf8(std::u32string(1, glyph));
}

std::u32string glyphsOf(const std::string& face) {
  // The extra words go with one exact font name each, while the level letter goes to every font
  // whose name starts with the prefix. The ranking fonts need nothing added, because their "r" is
  // already in kGlyphs.
  const char* words = face == kStoryPointFont ? kStoryPointWords : face == kPvpComboFont ? kPvpComboWords : "";
  std::u32string glyphs = engine::utf8ToUtf32(std::string(kGlyphs) + words);
  if (isTypeFont(face)) glyphs += kLevelGlyph;
  return glyphs;
}

// The colours of one font: the fill runs from top to bottom, and the outline goes around it.
struct FontColours {
  art::Rgba top;
  art::Rgba bottom;
  art::Rgba outline;
};

// Score fonts take their rank's colour, the combo gold, the rest white.
FontColours coloursOf(const std::string& font) {
  using art::hex;
  if (font == "font_score_s" || font == "font_combo") return {hex(0xfff6b8), hex(0xffb21e), hex(0x7a3a00)};
  if (font == "font_score_a") return {hex(0xffe1ee), hex(0xff5d93), hex(0x7a1040)};
  if (font == "font_score_b") return {hex(0xe8fff6), hex(0x3fc79a), hex(0x0f4d3b)};
  if (font == "font_score_c") return {hex(0xe8f6ff), hex(0x4fb0e8), hex(0x173f73)};
  return {art::palette::kWhite, hex(0xe8e4f4), hex(0x34306b)};
}

}  // namespace

bool Pictures::load(const std::string& picturesTable, const std::string& tablesDir, std::string& error) {
  table_ = PictureTable::read(picturesTable, error);
  if (!table_) return false;
  for (const PictureRow& row : table_->rows()) {
    // Looks are checked here for the whole table, so a misspelt one is reported with its line
    // before any picture is painted.
    if (!art::isLook(row.look)) {
      error = "pictures table line " + std::to_string(row.line) + ": unknown look \"" + row.look + "\"";
      return false;
    }
  }
  if (!subjects_.load(tablesDir)) {
    error = "cannot read the tables the pictures draw from";
    return false;
  }
  return true;
}

// Before a table is loaded this gives nullptr, the same as a path without a row.
const PictureRow* Pictures::rowOf(const std::string& relative) const { return table_ ? table_->find(relative) : nullptr; }

// The row decides the size of the canvas, while the path also chooses the subject and, with it,
// the caption. A failure returns nullptr and fills error, which write, wordsOf and writeSheet pass
// on unchanged.
std::unique_ptr<art::Canvas> Pictures::painted(const std::string& relative, std::string& error) const {
  const PictureRow* row = rowOf(relative);
  if (!row) {
    error = "no row of the pictures table matches " + relative;
    return nullptr;
  }
  const art::Subject subject = subjects_.of(relative);
  const art::Picture picture{*row, subject, relative, art::captionFor(*row, subject, relative)};
  auto canvas = std::make_unique<art::Canvas>(row->width, row->height);
  if (!art::paint(*canvas, picture, error)) {
    error = relative + ": " + error;
    return nullptr;
  }
  return canvas;
}

bool Pictures::write(const std::string& file, const std::string& relative, std::string& error) const {
  const std::unique_ptr<art::Canvas> canvas = painted(relative, error);
  if (!canvas) return false;
  if (!canvas->savePng(file)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

// The words are collected while painting, so this paints the whole picture and then drops it.
std::optional<std::vector<art::Words>> Pictures::wordsOf(const std::string& relative, std::string& error) const {
  const std::unique_ptr<art::Canvas> canvas = painted(relative, error);
  if (!canvas) return std::nullopt;
  return canvas->words();
}

bool Pictures::writeSheet(const std::string& sheetFile, const std::vector<std::string>& relatives,
                          const std::string& framePrefix, std::string& error) const {
  // Every frame is painted before the sheet exists, because its size depends on them all: the
  // widest frame gives the width and the sum of the heights gives the height. Frames of 100x40 and
  // 80x30 make a sheet of 100x70. If one fails, nothing is written.
  std::vector<std::unique_ptr<art::Canvas>> frames;
  int width = 0;
  int height = 0;
  for (const std::string& relative : relatives) {
    frames.push_back(painted(relative, error));
    if (!frames.back()) return false;
    width = std::max(width, frames.back()->width());
    height += frames.back()->height();
  }
  const art::Canvas sheet(width, height);
  const std::filesystem::path png(sheetFile);
  std::ostringstream plist;
  plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
  int top = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const int w = frames[i]->width();
    const int h = frames[i]->height();
    // The frames are stacked in one column at the left edge. Painting reaches no further than the
    // frame's own surface, so those above stay as they are. In the example, the second frame lands
    // at 0,40.
    cairo_set_source_surface(sheet.cr(), frames[i]->surface(), 0, top);
    cairo_paint(sheet.cr());
    const std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
    // A frame is named by the prefix and the bare file name, without its folder, so file names
    // must differ within a sheet. Frames are stored whole and upright, hence the zero offset and a
    // source size equal to the frame's.
    plist << "<key>" << framePrefix << std::filesystem::path(relatives[i]).filename().string() << "</key>\n<dict>\n"
          << "<key>frame</key><string>{{0," << top << "}," << size << "}</string>\n"
          << "<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
          << "<key>sourceSize</key><string>" << size << "</string>\n</dict>\n";
    top += h;
  }
  plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
        << "<key>textureFileName</key><string>" << png.filename().string() << "</string>\n"
        << "<key>size</key><string>{" << width << "," << height << "}</string>\n</dict>\n</dict>\n</plist>\n";
  std::filesystem::path plistPath = png;
  // The plist lies beside the PNG under the same stem and names it without a folder, so the two
  // must be moved together.
  plistPath.replace_extension(".plist");
  std::ofstream out(plistPath, std::ios::binary);
  out << plist.str();
  // The flush also reports a plist that could not be opened, since a failed stream stays failed.
  if (!sheet.savePng(sheetFile) || !out.flush()) {
    error = "cannot write " + sheetFile;
    return false;
  }
  return true;
}

// Writes a font in BMFont's text format and its page, a PNG with all the glyphs in one row. The
// name of fntPath without its extension is the face, which selects glyphs and colours and names
// the PNG. drop pushes the glyphs down within the line and makes the line taller by as much;
// spacing is added to every advance.
bool Pictures::writeBitmapFont(const std::string& fntPath, int cellHeight, std::string& error, int spacing, int drop) {
  const int line = cellHeight + drop;
  const std::filesystem::path fnt(fntPath);
  const std::string face = fnt.stem().string();
  const std::u32string glyphs = glyphsOf(face);
  const int cellWidth = cellHeight * 3 / 4;
  // A glyph that stands for a word ("Lv") takes a cell per letter, so it is drawn as large as
  // the letters beside it and the next glyph starts after it.
  const auto lettersOf = [&face](char32_t glyph) {
    // "Lv" counts 2 letters and a plain glyph 1. The page width and the loop below both use this
    // count, so the cells fill the page exactly.
    return std::max<int>(1, static_cast<int>(engine::utf8ToUtf32(drawnGlyph(face, glyph)).size()));
  };
  int pageWidth = 0;
  // At a cell height of 40 a letter is 30 wide: the 46 characters of kGlyphs take 1,380, and a
  // level font, with two more cells for "Lv", takes 1,440.
  for (const char32_t glyph : glyphs) pageWidth += cellWidth * lettersOf(glyph);
  const art::Canvas page(pageWidth, cellHeight);
  const FontColours colours = coloursOf(face);
  art::TextStyle style;
  // Sizes follow the cell: at a height of 40 the text is 34.4, at least 12, with an outline of
  // 2.8.
  style.size = cellHeight * 0.86;
  style.minSize = cellHeight * 0.3;
  style.fill = colours.top;
  style.fillBottom = colours.bottom;
  style.outline = colours.outline;
  style.outlineWidth = cellHeight * 0.07;
  std::ostringstream text;
  text << "info face=\"" << face << "\" size=" << cellHeight << "\n"
       << "common lineHeight=" << line << " base=" << drop + cellHeight * 4 / 5 << " pages=1\n"
       << "page id=0 file=\"" << face << ".png\"\n";
  int x = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const int letters = lettersOf(glyphs[i]);
    const int width = cellWidth * letters;
    const std::string glyph = engine::utf32ToUtf8(glyphs.substr(i, 1));
    const art::Box cell{static_cast<double>(x), 0, static_cast<double>(width), static_cast<double>(cellHeight)};
    // A space has nothing to draw but still gets its cell and char line, so text can advance over
    // it. A glyph that does not fit ends the font before any file is written.
    if (glyphs[i] != U' ' && !art::drawText(page, drawnGlyph(face, glyphs[i]), cell, style)) {
      error = "glyph " + glyph + " does not fit the font " + face;
      return false;
    }
    // Digits keep one advance, so that counting numbers do not jitter.
    const bool narrow = glyphs[i] == U'.' || glyphs[i] == U',' || glyphs[i] == U':' || glyphs[i] == U' ';
    // At a cell height of 40 and no spacing, a digit advances by 24, a comma by 15 and "Lv" by 48.
    const int advance = (narrow ? cellWidth / 2 : width * 4 / 5) + spacing;
    // The id is the character's Unicode number, 108 for the "l" that draws "Lv". The cell is wider
    // than the advance by the empty margin around the glyph, so half the difference goes to the
    // left as a negative xoffset: (24 - 30) / 2 = -3 for a digit. That keeps the glyph centred on
    // its advance, spacing included.
    text << "char id=" << static_cast<int>(glyphs[i]) << " x=" << x << " y=0 width=" << width
         << " height=" << cellHeight << " xoffset=" << (advance - width) / 2 << " yoffset=" << drop << " xadvance=" << advance
         << "\n";
    x += width;
  }
  std::error_code made;
  // A failure here is not checked by itself: without the folder the writes below fail and report
  // it.
  std::filesystem::create_directories(fnt.parent_path(), made);
  std::ofstream out(fntPath, std::ios::binary);
  out << text.str();
  if (!page.savePng((fnt.parent_path() / (face + ".png")).string()) || !out.flush()) {
    error = "cannot write the font " + face;
    return false;
  }
  return true;
}
