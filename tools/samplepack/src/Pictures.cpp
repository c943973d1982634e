#include "Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>

namespace pictures {

namespace {

struct SizeRule {
  const char* prefix;
  int width;
  int height;
};

// Longest prefixes first.
constexpr SizeRule kSizes[] = {
    {"image/chara/card640/", 640, 800},   {"image/chara/card160/", 160, 200}, {"image/chara/icon/", 127, 127},
    {"image/chara/icon_frame/", 127, 127}, {"image/chara/stand/stand_small", 200, 300},
    {"image/chara/stand/", 400, 900},      {"image/chara/large/", 640, 960},  {"image/chara/effect/", 256, 256},
    {"image/item/item94_", 94, 94},        {"image/item/item40_", 40, 40},    {"image/item/", 90, 90},
    {"image/bg/", 1136, 640},              {"image/story/", 256, 256},        {"image/system/icon_", 40, 40},
    {"image/game/txt_", 480, 110},         {"image/game/btn_stop", 90, 54},   {"image/node/", 100, 100},
    {"image/load/img_load", 160, 160},     {"image/smallchara/", 100, 100},   {"live2d/", 64, 64},
};

// A 3 x 5 pixel font, one octal digit per row from the top, so that a picture can carry its name.
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// The leading 0 only marks the literal as octal; the five digits after it are the rows. The index
// is the letter's distance from 'A'.
constexpr unsigned kLetters[26] = {025755, 065656, 074447, 065556, 074647, 074644, 074557, 055755, 072227,
                                   011157, 055655, 044447, 057755, 065555, 075557, 075744, 075571, 065655,
                                   074717, 072222, 055557, 055552, 055775, 055255, 055222, 071247};
constexpr unsigned kDigits[10] = {075557, 026227, 071747, 071717, 055711, 074717, 074757, 071111, 075757, 075717};
constexpr unsigned kUnderscore = 000007;

// Lower case shares the capitals' shapes, and a character without a shape gives 0, a blank that
// still takes up its cell. The casts are needed because the cctype functions are undefined for
// negative char values.
unsigned glyphOf(char c) {
  if (std::isalpha(static_cast<unsigned char>(c))) return kLetters[std::toupper(static_cast<unsigned char>(c)) - 'A'];
  if (std::isdigit(static_cast<unsigned char>(c))) return kDigits[c - '0'];
  return c == '_' ? kUnderscore : 0;
}

void drawGlyph(SDL_Surface* surface, unsigned glyph, int left, int top, int scale, Uint32 ink) {
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int column = 0; column < kGlyphWidth; ++column) {
      // Row 0 sits in the highest three bits: its shift is 3 * (5 - 1 - 0) = 12, and row 4 shifts
      // by 0. Within a row, 4 is the left dot, 2 the middle and 1 the right.
      if (!((glyph >> (3 * (kGlyphHeight - 1 - row))) & (4u >> column))) continue;
      SDL_Rect dot{left + column * scale, top + row * scale, scale, scale};
      SDL_FillRect(surface, &dot, ink);
    }
  }
}

// The name centred in the picture, as large as fits.
void drawName(SDL_Surface* surface, const std::string& name, Uint32 ink) {
  const int cell = kGlyphWidth + 1;
  // Three columns and a gap per character, less the last gap: 5 characters take 19 columns.
  const int columns = static_cast<int>(name.size()) * cell - 1;
  // The name may fill nine tenths of the width and half the height. For 5 characters on 90 x 90
  // that is min(81 / 19, 45 / 5) = min(4, 9) = 4. An empty name makes columns -1, and max keeps
  // that out of the division.
  const int scale = std::min(surface->w * 9 / 10 / std::max(1, columns), surface->h / 2 / kGlyphHeight);
  // A name too long for one pixel per dot is left out.
  if (scale < 1) return;
  const int left = (surface->w - columns * scale) / 2;
  const int top = (surface->h - kGlyphHeight * scale) / 2;
  for (size_t i = 0; i < name.size(); ++i) {
    drawGlyph(surface, glyphOf(name[i]), left + static_cast<int>(i) * cell * scale, top, scale, ink);
  }
}

// Notes are round, so that they read as notes on the lanes.
void drawDisc(SDL_Surface* surface, Uint32 fill, Uint32 edge) {
  const float radius = static_cast<float>(std::min(surface->w, surface->h)) / 2;
  const float rim = radius * 0.85f;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      // Measured from the pixel's centre, hence the 0.5, which keeps the disc symmetrical. On 100
      // x 100 the radius is 50 and the rim starts at 42.5; pixels beyond the radius keep what the
      // caller put there.
      const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(surface->w) / 2;
      const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(surface->h) / 2;
      const float distance = std::sqrt(dx * dx + dy * dy);
      if (distance > radius) continue;
      SDL_Rect dot{x, y, 1, 1};
      SDL_FillRect(surface, &dot, distance > rim ? edge : fill);
    }
  }
}

}  // namespace

void sizeFor(const std::string& relativePath, int& width, int& height) {
  width = 64;
  height = 64;
  for (const SizeRule& rule : kSizes) {
    // Searching back from position 0 makes this a prefix test. The first match wins, so
    // "image/item/item94_1.png" gets 94 x 94 only because its rule stands before "image/item/";
    // with no match the size stays 64 x 64.
    if (relativePath.rfind(rule.prefix, 0) == 0) {
      width = rule.width;
      height = rule.height;
      return;
    }
  }
}

bool writePng(const std::string& path, int width, int height) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  // Only the file name is hashed, so files of the same name in different folders share a colour.
  const size_t hash = std::hash<std::string>{}(std::filesystem::path(path).filename().string());
  // Each channel uses other bits of the hash and falls between 80 and 229, which keeps the fill
  // lighter than the edge colour of 30 that also draws the name.
  const Uint32 fill = SDL_MapRGBA(surface->format, 80 + hash % 150, 80 + (hash >> 8) % 150, 80 + (hash >> 16) % 150, 255);
  const Uint32 edge = SDL_MapRGBA(surface->format, 30, 30, 30, 255);
  const std::filesystem::path file(path);
  // parent_path has no slash at its end, so this matches files at least one folder below
  // image/node/.
  if (file.parent_path().string().find("image/node/") != std::string::npos) {
    // Cleared to transparent first, because drawDisc leaves the corners untouched.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    drawDisc(surface, fill, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  } else {
    SDL_FillRect(surface, nullptr, edge);
    // One 32nd of the shorter side, but at least a pixel: 20 for 1136 x 640, 1 for 40 x 40.
    const int border = std::max(1, std::min(width, height) / 32);
    SDL_Rect inner{border, border, width - 2 * border, height - 2 * border};
    SDL_FillRect(surface, &inner, fill);
    drawName(surface, file.stem().string(), edge);
  }
  const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return written;
}

// Writes a BMFont text description and its page, a PNG with the characters in a single row. There
// are no lower-case entries, so text for this font has to be in capitals.
bool writeBitmapFont(const std::string& fntPath, int scale) {
  const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
  // A cell has one empty column and row beside the glyph. At scale 4 cells are 16 x 24, glyphs 12
  // x 20 and the advance 20, and 37 characters make a page 592 wide.
  const int cellWidth = (kGlyphWidth + 1) * scale;
  const int cellHeight = (kGlyphHeight + 1) * scale;
  // Wide enough to stay apart under the labels' tight kerning.
  const int advance = (kGlyphWidth + 2) * scale;
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, cellWidth * static_cast<int>(characters.size()), cellHeight, 32,
                                                     SDL_PIXELFORMAT_RGBA32);
  if (!page) return false;
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
  const std::filesystem::path fnt(fntPath);
  // The description names the page without a folder, and both files are saved side by side, so
  // they have to be moved together.
  const std::string pageName = fnt.stem().string() + ".png";
  std::ostringstream text;
  text << "info face=\"" << fnt.stem().string() << "\" size=" << cellHeight << "\n"
       << "common lineHeight=" << cellHeight << " base=" << kGlyphHeight * scale << " pages=1\n"
       << "page id=0 file=\"" << pageName << "\"\n";
  for (size_t i = 0; i < characters.size(); ++i) {
    const int x = static_cast<int>(i) * cellWidth;
    drawGlyph(page, glyphOf(characters[i]), x, 0, scale, SDL_MapRGBA(page->format, 255, 255, 255, 255));
    // The id is the character code: 'A' is the eleventh character, so at scale 4 it gets id 65 and
    // x = 10 * 16 = 160.
    text << "char id=" << static_cast<int>(characters[i]) << " x=" << x << " y=0 width=" << kGlyphWidth * scale
         << " height=" << kGlyphHeight * scale << " xoffset=0 yoffset=0 xadvance=" << advance << "\n";
  }
  std::error_code error;
  std::filesystem::create_directories(fnt.parent_path(), error);
  const bool written = IMG_SavePNG(page, (fnt.parent_path() / pageName).c_str()) == 0;
  SDL_FreeSurface(page);
  // The description is written even if the PNG failed; the result is true only when both
  // succeeded.
  std::ofstream out(fntPath, std::ios::binary);
  out << text.str();
  return written && static_cast<bool>(out.flush());
}

}  // namespace pictures
