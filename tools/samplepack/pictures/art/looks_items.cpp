// Looks of things a player owns or wins: item and reward icons with their symbol (and name
// where there is room), name plates, and the song discs with their title.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "art/LookKit.h"

namespace art {

// Paints the icons of items, the name plates and the song discs, from a picture's subject, variant
// and caption. An item is first turned into a Symbol, which then decides both the tile's colour
// and the drawing on it, so itemTile and paintItem agree on the look. Shapes are mostly shares of
// their box and so scale with the canvas, with lower limits that keep thin lines visible. Captions
// go on last through drawCaption, whose result the painter returns, and small pictures of items
// and discs go without one.
void jewel(const Canvas& canvas, const Box& b) {
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, b.x + b.w * 0.25, b.y + b.h * 0.2);
  cairo_line_to(cr, b.x + b.w * 0.75, b.y + b.h * 0.2);
  cairo_line_to(cr, b.right(), b.y + b.h * 0.42);
  cairo_line_to(cr, b.centreX(), b.bottom());
  cairo_line_to(cr, b.x, b.y + b.h * 0.42);
  cairo_close_path(cr);
  canvas.fillVertical(b, hex(0xd8f6ff), hex(0x3f8fe0));
  cairo_move_to(cr, b.x, b.y + b.h * 0.42);
  cairo_line_to(cr, b.right(), b.y + b.h * 0.42);
  cairo_move_to(cr, b.x + b.w * 0.35, b.y + b.h * 0.42);
  cairo_line_to(cr, b.centreX(), b.bottom());
  cairo_line_to(cr, b.x + b.w * 0.65, b.y + b.h * 0.42);
  canvas.stroke(withAlpha(palette::kWhite, 0.8), std::max(1.0, b.w * 0.04));
}

namespace {

// A new symbol needs a case in both tileColour and drawSymbol, and a way to be chosen in symbolOf.
enum class Symbol { Coin, Jewel, Heart, Book, Star, Bottle, Ticket, Gift };

Symbol symbolOf(const Subject& item) {
  // Type 0 goes by number alone and never looks at the name; a number not listed, such as 1 or 4,
  // is a coin.
  if (item.type == 0) {
    switch (item.number) {
      case 2:
      case 3: return Symbol::Jewel;
      case 6: return Symbol::Heart;
      case 7: return Symbol::Book;
      case 8: return Symbol::Star;
      default: return Symbol::Coin;
    }
  }
  // The order matters for names that hold both words: "ドリンク券" is a bottle, not a ticket. A name
  // with none of them becomes a gift.
  if (item.name.find("ドリンク") != std::string::npos) return Symbol::Bottle;
  if (item.name.find("チケット") != std::string::npos || item.name.find("券") != std::string::npos) return Symbol::Ticket;
  return Symbol::Gift;
}

Rgba tileColour(Symbol symbol) {
  switch (symbol) {
    case Symbol::Coin: return palette::kGold;
    case Symbol::Jewel: return palette::kSky;
    case Symbol::Heart: return palette::kPink;
    case Symbol::Book: return palette::kMint;
    case Symbol::Star: return palette::kLemon;
    case Symbol::Bottle: return palette::kPeach;
    case Symbol::Ticket: return palette::kLavender;
    case Symbol::Gift: return palette::kPink;
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers that check
  // for it can point out a symbol left out.
  return palette::kPink;
}

// The gradients span the whole box b, not the single shape, so a shape that fills only part of it
// shows only part of the colour run. Many sizes come from b.w alone, which suits a box that is
// about square.
void drawSymbol(const Canvas& canvas, Symbol symbol, const Box& b) {
  const Rgba white = palette::kWhite;
  switch (symbol) {
    case Symbol::Coin:
      canvas.ellipse(b);
      canvas.fillVertical(b, hex(0xfff1a0), hex(0xe49a12));
      canvas.ellipse(b.inset(b.w * 0.14));
      canvas.stroke(withAlpha(white, 0.85), std::max(1.0, b.w * 0.06));
      canvas.star(b.centreX(), b.centreY(), b.w * 0.22, b.w * 0.1, 5);
      canvas.fill(white);
      break;
    case Symbol::Jewel:
      jewel(canvas, b);
      break;
    case Symbol::Heart:
      canvas.heart(b.centreX(), b.centreY() + b.h * 0.05, b.w * 0.95);
      canvas.fillVertical(b, hex(0xffc4dc), palette::kRose);
      break;
    case Symbol::Book:
      canvas.roundedRect(b.inset(b.w * 0.12, b.h * 0.05), b.w * 0.08);
      canvas.fillVertical(b, hex(0xa9f0da), hex(0x2fa883));
      cairo_rectangle(canvas.cr(), b.x + b.w * 0.22, b.y + b.h * 0.05, b.w * 0.08, b.h * 0.9);
      canvas.fill(withAlpha(white, 0.7));
      break;
    case Symbol::Star:
      canvas.star(b.centreX(), b.centreY() + b.h * 0.04, b.w / 2, b.w * 0.22, 5);
      canvas.fillVertical(b, hex(0xfff6b0), palette::kGold);
      break;
    case Symbol::Bottle:
      canvas.roundedRect({b.x + b.w * 0.38, b.y, b.w * 0.24, b.h * 0.25}, b.w * 0.05);
      canvas.fill(hex(0xd0d6e6));
      // The body starts at 0.2 of the height, above the cap's lower end at 0.25, and is painted
      // over it, so the two join without a gap.
      canvas.roundedRect({b.x + b.w * 0.22, b.y + b.h * 0.2, b.w * 0.56, b.h * 0.8}, b.w * 0.16);
      canvas.fillVertical(b, hex(0xffd5c4), hex(0xff7a5c));
      canvas.heart(b.centreX(), b.y + b.h * 0.62, b.w * 0.3);
      canvas.fill(white);
      break;
    case Symbol::Ticket:
      canvas.roundedRect(b.inset(0, b.h * 0.2), b.w * 0.08);
      canvas.fillVertical(b, hex(0xe6dcff), hex(0x8a6ee0));
      canvas.star(b.centreX(), b.centreY(), b.w * 0.18, b.w * 0.08, 5);
      canvas.fill(white);
      break;
    case Symbol::Gift:
      canvas.roundedRect(b.inset(b.w * 0.08, b.h * 0.2), b.w * 0.06);
      canvas.fillVertical(b, hex(0xffc4dc), palette::kRose);
      // The ribbon runs from 0.2 to 0.8 of the height, just like the parcel, whose inset is 0.2 at
      // top and bottom; change them together.
      cairo_rectangle(canvas.cr(), b.centreX() - b.w * 0.07, b.y + b.h * 0.2, b.w * 0.14, b.h * 0.6);
      canvas.fill(palette::kLemon);
      canvas.heart(b.centreX(), b.y + b.h * 0.2, b.w * 0.36);
      canvas.fill(palette::kLemon);
      break;
  }
}

// The tile's rounded body in the symbol's colour; returns the tile's box.
Box tileBody(const Canvas& canvas, const Box& all, Symbol symbol) {
  const Rgba base = tileColour(symbol);
  // The margin is 4% of the width on all sides: a canvas of 100 by 100 gives a tile of 92 by 92 at
  // 4, 4. The returned box includes the white rim, so callers inset their symbol from it.
  const Box tile = all.inset(all.w * 0.04);
  canvas.roundedRect(tile, tile.w * 0.2);
  canvas.fillVertical(tile, lighter(base, 0.75), lighter(base, 0.35));
  canvas.roundedRect(tile.inset(1), tile.w * 0.2);
  canvas.stroke(withAlpha(palette::kWhite, 0.9), std::max(1.0, all.w * 0.03));
  return tile;
}

}  // namespace

void itemTile(const Canvas& canvas, const Box& box, const Subject& item) {
  const Symbol symbol = symbolOf(item);
  const Box tile = tileBody(canvas, box, symbol);
  drawSymbol(canvas, symbol, tile.inset(tile.w * 0.16));
}

bool paintItem(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const Symbol symbol = symbolOf(picture.subject);
  const Rgba base = tileColour(symbol);
  // A tile under 80 px wide drops its caption without an error and gets the larger symbol that
  // itemTile draws.
  const bool named = all.w >= 80 && !picture.caption.empty();
  if (!named) {
    itemTile(canvas, all, picture.subject);
    return true;
  }
  const Box tile = tileBody(canvas, all, symbol);
  // The symbol ends at 0.68 of the tile's height and the caption starts at 0.7, so they don't
  // overlap.
  drawSymbol(canvas, symbol, {tile.x + tile.w * 0.18, tile.y + tile.h * 0.1, tile.w * 0.64, tile.h * 0.58});
  TextStyle style = onColour(darker(base, 0.3), tile.h * 0.2);
  // Lets a long name shrink down to 8 px before it counts as not fitting, which would fail the
  // whole picture.
  style.minSize = 8;
  return drawCaption(canvas, picture, picture.caption, {tile.x + 2, tile.y + tile.h * 0.7, tile.w - 4, tile.h * 0.28},
                     style, error);
}

namespace {

// The cursor round the chosen plate: a gold rim with the inside left clear.
void plateCursor(const Canvas& canvas, const Box& all) {
  const double rim = std::max(3.0, all.h * 0.06);
  cairo_save(canvas.cr());
  canvas.roundedRect(all.inset(1), all.h * 0.22);
  // The second outline makes the hole: under the even-odd rule the area inside both stays
  // unpainted. At a height of 100 the rim is 6 and the radii are 22 and 16, which keeps the rim
  // even round the corners. The save and restore keep that fill rule from leaking into later
  // drawing.
  canvas.roundedRect(all.inset(rim + 1), all.h * 0.22 - rim);
  cairo_set_fill_rule(canvas.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  canvas.fillVertical(all, palette::kLemon, palette::kGold);
  cairo_restore(canvas.cr());
}

// The mark of the plate in use: a rose band across the upper right corner.
bool plateInUse(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const Box band{all.w * 0.5, 0, all.w * 0.5, all.h * 0.26};
  canvas.roundedRect(band, band.h / 2);
  canvas.fill(palette::kRose);
  // The caption is handed on even when empty, unlike on a normal plate below.
  return drawCaption(canvas, picture, picture.caption, band.inset(band.h * 0.3, band.h * 0.1),
                     onColour(palette::kRose, band.h * 0.7), error);
}

}  // namespace

// A name plate: a glossy tag in a colour of its own (by plate number), a star at its left
// and its name; "select" is the cursor round a plate, "selected" the mark of the one in use.
bool paintPlate(const Canvas& canvas, const Picture& picture, std::string& error) {
  static const Rgba kTones[] = {palette::kPink, palette::kSky, palette::kMint, palette::kLavender,
                                palette::kLemon, palette::kPeach, palette::kGold, palette::kRose};
  const Box all = canvas.bounds();
  if (picture.row.variant == "select") {
    plateCursor(canvas, all);
    return true;
  }
  if (picture.row.variant == "selected") return plateInUse(canvas, picture, error);
  // Numbers past the eighth tone start over: plate 9 takes entry 1. The cast comes before the
  // remainder, so a negative number still gives a valid index: -1 takes entry 7.
  const Rgba base = kTones[static_cast<size_t>(picture.subject.number) % std::size(kTones)];
  const Box tag = all.inset(all.w * 0.04, all.h * 0.14);
  canvas.glossyBody(tag, tag.h * 0.3, base);
  canvas.roundedRect(tag.inset(3), tag.h * 0.26);
  canvas.stroke(withAlpha(palette::kWhite, 0.9), 2);
  const double starSize = tag.h * 0.3;
  // starSize is the star's outer radius, so its box starts 4 px inside the tag and ends at 2 *
  // starSize + 4; the text begins 2 px after that.
  canvas.star(tag.x + starSize + 4, tag.centreY(), starSize, starSize * 0.45, 5);
  canvas.fill(palette::kWhite);
  if (picture.caption.empty()) return true;
  TextStyle style = onColour(darker(base, 0.3), tag.h * 0.34);
  style.minSize = 8;
  const double textLeft = tag.x + starSize * 2 + 6;
  return drawCaption(canvas, picture, picture.caption, {textLeft, tag.y + 4, tag.right() - textLeft - 6, tag.h - 8}, style,
                     error);
}

bool paintDisc(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const double side = std::min(all.w, all.h);
  // The disc takes the shorter side and is centred: a canvas of 200 by 120 holds a disc 120
  // across, starting at x 40.
  const Box disc{(all.w - side) / 2, (all.h - side) / 2, side, side};
  const Rgba colour = girlColour(picture.subject.number);
  canvas.ellipse(disc.inset(side * 0.01));
  canvas.fillRadial(disc.centreX(), disc.centreY(), side / 2, lighter(colour, 0.6), darker(colour, 0.1));
  // Six rings, inset by 0.2 to 0.45 of the side. The limit lies between two steps, so rounding in
  // the sum can't add or lose a ring. The white label, inset 0.43, then covers the innermost.
  for (double ring = 0.2; ring < 0.48; ring += 0.05) {
    canvas.ellipse(disc.inset(side * ring));
    canvas.stroke(withAlpha(palette::kWhite, 0.18), std::max(0.5, side * 0.006));
  }
  canvas.ellipse(disc.inset(side * 0.43));
  canvas.fill(palette::kWhite);
  canvas.ellipse(disc.inset(side * 0.47));
  canvas.fill(darker(colour, 0.3));
  if (picture.caption.empty() || side < 120) return true;
  // The title's band lies below the label, which ends at 0.57 of the side. At the band's lower
  // edge, 0.78, the disc is still about 0.804 of the side wide, so a band of 0.8 just fits; a
  // lower or wider one would stick out.
  const Box band{disc.x + side * 0.1, disc.y + side * 0.62, side * 0.8, side * 0.16};
  canvas.roundedRect(band, band.h / 2);
  canvas.fill(withAlpha(darker(colour, 0.35), 0.85));
  return drawCaption(canvas, picture, picture.caption, band.inset(band.h * 0.4, band.h * 0.1),
                     onColour(darker(colour, 0.3), band.h * 0.6), error);
}

}  // namespace art
