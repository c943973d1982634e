// Looks of the dorm: its rooms by the time of day, the furniture layers that lie over them
// (each a whole-room picture, clear but for its one piece), the girls in the poses of their
// actions with the pets that stand in for them, and the speech bubbles and comment marks.
#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "art/Figure.h"
#include "art/LookKit.h"

namespace art {

namespace {

// Paints the dorm's pictures through the four paint functions at the end, which read what to draw
// from the picture's file name, its variant, or both. Helpers lay a path on the canvas's shared
// cairo context and then fill or stroke it, so a later shape covers an earlier one and the order
// of calls is the order of depth. A room runs wall, fittings, floor, tint; a girl runs shadow,
// body, prop. Random detail comes from a Scatter seeded with text, handed by reference from
// paintRoom down to the windows. Bad furniture variants and bad figure names end in an error,
// while rooms and bubbles fall back to defaults.
enum class TimeOfDay { Day = 1, Evening = 2, Night = 3 };

// Takes the first match anywhere in the text. 0 stands for "no match", so a caller can't tell that
// from a real 0. The group must hold digits whenever the pattern matches, or std::stoi throws.
int numberAt(const std::string& text, const std::regex& pattern, int group) {
  std::smatch match;
  return std::regex_search(text, match, pattern) ? std::stoi(match[group].str()) : 0;
}

// "dorm_D_F_N.png" and "home_D_N.png" carry the time of day first (0: any time).
TimeOfDay timeOf(const std::string& relative) {
  // One digit between underscores: "dorm_3_1_1.png" gives 3, while "dorm_12_1.png" does not match
  // and so counts as 0.
  static const std::regex kTime(R"((?:dorm|home)_(\d)_)");
  const int part = numberAt(relative, kTime, 1);
  // 0, 1, a name without a match and digits above 3 all end as Day.
  return part == 2 ? TimeOfDay::Evening : part == 3 ? TimeOfDay::Night : TimeOfDay::Day;
}

// The two ends of the sky's gradient behind the glass, not the window's shape.
struct Window {
  Rgba top, bottom;
};

Window skyAt(TimeOfDay time) {
  switch (time) {
    case TimeOfDay::Evening: return {hex(0xff9a7a), hex(0xffd68f)};
    case TimeOfDay::Night: return {hex(0x1b1f4f), hex(0x3d3a82)};
    default: return {hex(0x7cc7f5), hex(0xd8f1ff)};
  }
}

// Paints frame, sky, sun or moon, then the bars. The home's two windows draw from the same Scatter
// one after the other, so one more random draw here changes the second window as well.
void window(const Canvas& canvas, const Box& box, TimeOfDay time, Scatter& scatter) {
  const Window sky = skyAt(time);
  // A negative inset grows the box: the frame reaches 10 px beyond it on all sides, which the
  // caller must leave room for.
  canvas.roundedRect(box.inset(-10), 14);
  canvas.fill(hex(0xf7efe6));
  canvas.roundedRect(box, 8);
  canvas.fillVertical(box, sky.top, sky.bottom);
  cairo_save(canvas.cr());
  // The fill used up the first outline, so it is laid again for the clip. The clip trims clouds,
  // which may reach 40 px past a side, and the sun at the lower edge.
  canvas.roundedRect(box, 8);
  cairo_clip(canvas.cr());
  if (time == TimeOfDay::Night) {
    for (int i = 0; i < 18; ++i) {
      sparkle(canvas, box.x + scatter.between(0, box.w), box.y + scatter.between(0, box.h * 0.8), scatter.between(2, 5),
              withAlpha(palette::kWhite, 0.85));
    }
    // The moon keeps a gap of one radius to the top and right: in a pane 190 high r is 30.4, its
    // box starts 91.2 px from the right edge and is 60.8 wide.
    const double r = box.h * 0.16;
    canvas.ellipse({box.right() - r * 3, box.y + r, 2 * r, 2 * r});
    canvas.fill(hex(0xfff3c2));
  } else {
    // In the evening the sun's centre lies 0.6 r above the lower edge, so the clip cuts off the
    // rest and it looks half set. With a pane 190 high r is 38, and 15.2 px of it are lost. By day
    // it hangs whole, its centre two radii below the top.
    const double r = box.h * (time == TimeOfDay::Evening ? 0.2 : 0.12);
    const double cy = time == TimeOfDay::Evening ? box.bottom() - r * 0.6 : box.y + r * 2;
    canvas.ellipse({box.x + box.w * 0.7 - r, cy - r, 2 * r, 2 * r});
    canvas.fill(time == TimeOfDay::Evening ? hex(0xffe08a) : hex(0xfff6c9));
    for (int i = 0; i < 3; ++i) {
      const double cx = box.x + scatter.between(0, box.w);
      const double y = box.y + scatter.between(box.h * 0.2, box.h * 0.6);
      canvas.ellipse({cx - 40, y - 12, 80, 24});
      canvas.fill(withAlpha(palette::kWhite, time == TimeOfDay::Evening ? 0.35 : 0.7));
    }
  }
  // Pairs with the save above. Without it everything painted later in the room would stay clipped
  // to this pane.
  cairo_restore(canvas.cr());
  // The frame's cross bars.
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, box.centreX() - 4, box.y, 8, box.h);
  cairo_rectangle(cr, box.x, box.centreY() - 4, box.w, 8);
  canvas.fill(hex(0xf7efe6));
}

// The seams gather in one path and take one translucent fill. The pale strip goes last, from 10 px
// above the floor's edge to 2 px below it, and hides the join of wall and boards.
void floorBoards(const Canvas& canvas, const Box& floor) {
  cairo_rectangle(canvas.cr(), floor.x, floor.y, floor.w, floor.h);
  canvas.fillVertical(floor, hex(0xe3b98d), hex(0xc9955f));
  cairo_t* cr = canvas.cr();
  for (double y = floor.y + 34; y < floor.bottom(); y += 34) {
    cairo_rectangle(cr, floor.x, y, floor.w, 2);
  }
  canvas.fill(withAlpha(hex(0x8a5a33), 0.35));
  cairo_rectangle(cr, floor.x, floor.y - 10, floor.w, 12);
  canvas.fill(hex(0xf2e3d3));
}

// The window's curtains: drawn aside by day, closed at night.
void curtains(const Canvas& canvas, const Box& b, TimeOfDay time) {
  // Despite its name, this is the share of the width that one curtain covers. At 0.5 the two meet
  // in the middle; at 0.18 a window box 370 wide has 66.6 px of cloth at either side.
  const double open = time == TimeOfDay::Night ? 0.5 : 0.18;
  for (int side = 0; side < 2; ++side) {
    const Box half{side == 0 ? b.x : b.right() - b.w * open, b.y, b.w * open, b.h};
    canvas.roundedRect(half, 16);
    canvas.fillVertical(half, lighter(palette::kLavender, 0.3), palette::kLavender);
    // Folds are 4 px wide, and the loop's limit starts the last one more than 6 px before the
    // edge, so none spills over the cloth.
    for (double x = half.x + 14; x < half.right() - 6; x += 22) cairo_rectangle(canvas.cr(), x, half.y, 4, half.h);
    canvas.fill(withAlpha(palette::kWhite, 0.3));
  }
  // The rail comes last and overlaps the cloth by 2 px, so the curtains' rounded tops seem to hang
  // from behind it.
  canvas.roundedRect({b.x - 20, b.y - 12, b.w + 40, 14}, 7);
  canvas.fill(hex(0xc9a27a));
}

// The wall, the window(s) and the floor of one room; the night dims the room.
void roomShell(const Canvas& canvas, const std::string& room, TimeOfDay time, Scatter& scatter) {
  // The painting goes from back to front. Doors stand on floorTop and the tiles end there, so
  // moving that height moves them along; the windows and curtains have heights of their own.
  const Box all = canvas.bounds();
  // Upstairs the beds stand against the wall, and at home the girls come in walking up to the
  // front door: there the floor starts higher.
  const double floorTop = all.h * (room == "2" ? 0.5 : room == "home" ? 0.48 : 0.6);
  const Rgba wallTop = room == "2" ? hex(0xf6e6ff) : room == "home" ? hex(0xe9f6ff) : hex(0xfff1e0);
  cairo_rectangle(canvas.cr(), 0, 0, all.w, floorTop);
  canvas.fillVertical({0, 0, all.w, floorTop}, wallTop, lighter(palette::kPeach, 0.55));
  // Wallpaper: hearts upstairs, stripes elsewhere.
  for (double x = 40; x < all.w; x += 90) {
    if (room == "2") {
      // The hearts zigzag: x runs 40, 130, 220, 310, the remainder by 180 alternates between 40
      // and 130, and y between 80 and 125.
      canvas.heart(x, 60 + std::fmod(x, 180) / 2, 16);
    } else {
      cairo_rectangle(canvas.cr(), x, 0, 16, floorTop);
    }
    canvas.fill(withAlpha(palette::kWhite, 0.45));
  }
  if (room == "home") {
    // The front door in the middle of the entrance hall.
    const Box door{all.w * 0.5 - 90, floorTop - 250, 180, 250};
    canvas.roundedRect(door.inset(-12), 16);
    canvas.fill(hex(0xf7efe6));
    canvas.roundedRect(door, 12);
    canvas.fillVertical(door, hex(0xc98a5b), hex(0x9c6840));
    canvas.ellipse({door.right() - 34, door.centreY(), 14, 14});
    canvas.fill(palette::kGold);
    // The two windows mirror each other about the middle: in a room 1200 wide they span 216 to 436
    // and 764 to 984, with the door from 510 to 690 between them.
    window(canvas, {all.w * 0.18, 120, 220, 150}, time, scatter);
    window(canvas, {all.w * 0.82 - 220, 120, 220, 150}, time, scatter);
  } else if (room == "1") {
    // The window moves with the room's width, but its curtains below have fixed pixels. At a width
    // of 1400 the window spans 420 to 750, inside the curtains' 400 to 770. A change to one needs
    // a change to the other.
    window(canvas, {all.w * 0.3, 90, 330, 190}, time, scatter);
    // On the wall, behind whoever sits on the sofa below.
    curtains(canvas, {400, 80, 370, 220}, time);
    // The kitchen's tiles on the right.
    const Box tiles{all.w * 0.64, 150, all.w * 0.3, floorTop - 150};
    cairo_rectangle(canvas.cr(), tiles.x, tiles.y, tiles.w, tiles.h);
    canvas.fill(hex(0xe7f7f1));
    // Both sets of lines share one path and one fill, so the translucent colour is no darker where
    // they cross.
    for (double x = tiles.x; x < tiles.right(); x += 40) cairo_rectangle(canvas.cr(), x, tiles.y, 2, tiles.h);
    for (double y = tiles.y; y < tiles.bottom(); y += 40) cairo_rectangle(canvas.cr(), tiles.x, y, tiles.w, 2);
    canvas.fill(withAlpha(hex(0x9ccfbf), 0.6));
  } else {
    // Taken by room "2" and also by any name not listed above; such a room gets this window and
    // these doors, but with striped paper and the floor at 0.6 of the height.
    window(canvas, {all.w * 0.42, 70, 260, 170}, time, scatter);
    for (double x : {all.w * 0.14, all.w * 0.78}) {
      const Box door{x, floorTop - 250, 130, 250};
      canvas.roundedRect(door, 10);
      canvas.fillVertical(door, hex(0xf2c7d9), hex(0xd99ab6));
      canvas.ellipse({door.right() - 26, door.centreY(), 10, 10});
      canvas.fill(palette::kGold);
    }
  }
  // The floor must follow the doors: the home door's frame runs 12 px below floorTop, and the
  // boards cover that part.
  floorBoards(canvas, {0, floorTop, all.w, all.h - floorTop});
  // The tint lies over the finished room. Day adds none, and furniture painted as its own layer is
  // not touched by it.
  if (time == TimeOfDay::Evening) {
    cairo_rectangle(canvas.cr(), 0, 0, all.w, all.h);
    canvas.fill(withAlpha(hex(0xff9a5c), 0.14));
  } else if (time == TimeOfDay::Night) {
    cairo_rectangle(canvas.cr(), 0, 0, all.w, all.h);
    canvas.fill(withAlpha(palette::kNight, 0.38));
  }
}

// A piece's place: "kind@x,y,w,h" in the room's pixels (y down); a layer lists its pieces
// with ";" between them.
struct Piece {
  std::string kind;
  Box box;
};

// Fills both fields from one "kind@x,y,w,h" text. A false result makes paintFurniture refuse the
// layer.
bool pieceOf(const std::string& variant, Piece& piece) { return placedVariant(variant, piece.kind, piece.box); }

// The building block of most furniture: the shadow first, so the body hides its inner part, then a
// body running from a lighter top to a darker foot.
void softBlock(const Canvas& canvas, const Box& box, double radius, const Rgba& colour) {
  canvas.softShadow(box, radius, 8, 0, 6, withAlpha(palette::kShadow, 0.3));
  canvas.roundedRect(box, radius);
  canvas.fillVertical(box, lighter(colour, 0.25), darker(colour, 0.12));
}

// Picks the drawing by the piece's kind and sizes it mostly by shares of the box. The box is not a
// hard limit: the sofa's seat sticks out 14 px at both sides and a lit lamp glows well past its
// box. Only the lamp, the pendant and the shade look at the time.
void furniture(const Canvas& canvas, const Piece& piece, TimeOfDay time) {
  const Box& b = piece.box;
  const std::string& k = piece.kind;
  if (k == "sofa") {
    softBlock(canvas, {b.x, b.y, b.w, b.h * 0.55}, 20, palette::kRose);
    softBlock(canvas, {b.x - 14, b.y + b.h * 0.3, b.w + 28, b.h * 0.5}, 18, darker(palette::kRose, 0.08));
    // Three back cushions. A sofa 320 wide has a step of 100, so they start at 10, 110 and 210 and
    // are 92 wide. A fourth would start 10 px before the right edge, which the limit of 40 rules
    // out at any width.
    for (double x = b.x + 10; x < b.right() - 40; x += (b.w - 20) / 3) {
      softBlock(canvas, {x, b.y + b.h * 0.18, (b.w - 20) / 3 - 8, b.h * 0.3}, 12, lighter(palette::kPink, 0.3));
    }
  } else if (k == "table" || k == "desk") {
    softBlock(canvas, {b.x, b.y, b.w, b.h * 0.22}, 10, hex(0xd9a06a));
    // Legs start at 0.2 of the height and the top ends at 0.22, so the overlap leaves no gap. Both
    // legs, 14 px wide, stand 12 px in from their side.
    for (double x : {b.x + 12, b.right() - 26}) softBlock(canvas, {x, b.y + b.h * 0.2, 14, b.h * 0.8}, 6, hex(0xb37a47));
    // This stands on the desk's top, above the box, so a desk needs 40 px free over its y.
    if (k == "desk") softBlock(canvas, {b.x + b.w * 0.6, b.y - 40, 40, 40}, 8, palette::kLemon);
  } else if (k == "shelf" || k == "wardrobe" || k == "dresser") {
    softBlock(canvas, b, 10, k == "wardrobe" ? hex(0xe6b8d0) : hex(0xcf9a68));
    const int rows = k == "shelf" ? 4 : 2;
    // Lines go between rows only: 4 rows give 3 lines, 2 rows give one. b.h * r is worked out
    // first, in floating point, so dividing by the integer loses nothing.
    for (int r = 1; r < rows; ++r) {
      cairo_rectangle(canvas.cr(), b.x + 8, b.y + b.h * r / rows, b.w - 16, 5);
    }
    canvas.fill(withAlpha(hex(0x6d4527), 0.45));
    if (k == "shelf") {
      // Seeding by kind and left edge repeats the same books each time this shelf is painted. The
      // y is not in the seed, so shelves one above the other at the same x start from the same
      // seed.
      Scatter scatter(k + std::to_string(b.x));
      const Rgba books[] = {palette::kSky, palette::kMint, palette::kLavender, palette::kLemon, palette::kPink};
      for (int r = 0; r < rows; ++r) {
        for (double x = b.x + 12; x < b.right() - 20; x += 16) {
          const double h = b.h / rows * scatter.between(0.55, 0.8);
          canvas.roundedRect({x, b.y + b.h * (r + 1) / rows - h, 12, h}, 3);
          // Books stand 16 px apart and 16 % 5 is 1, so the colour moves on by one from book to
          // book: x of 112, 128, 144 and 160 picks entries 2, 3, 4 and 0.
          canvas.fill(books[static_cast<int>(x) % 5]);
        }
      }
    }
  } else if (k == "plant") {
    // Leaves fanning out of the pot, the pot in front.
    const double stemX = b.centreX(), stemY = b.bottom() - b.h * 0.28;
    cairo_t* cr = canvas.cr();
    // Seven leaves spread 0.32 radians apart around the upright. The middle one is longest, at
    // 0.62 of the height; the outer two, 0.96 radians off, have 0.5.
    for (int i = 0; i < 7; ++i) {
      const double angle = -M_PI / 2 + (i - 3) * 0.32;
      const double length = b.h * (0.5 + 0.12 * (3 - std::abs(i - 3)) / 3.0);
      cairo_save(cr);
      cairo_translate(cr, stemX, stemY);
      // The leaf is drawn pointing up, while the angle counts up as -M_PI / 2, so the quarter turn
      // is added back: leaf 3 turns by 0 and leaf 4 by 0.32.
      cairo_rotate(cr, angle + M_PI / 2);
      canvas.ellipse({-b.w * 0.13, -length, b.w * 0.26, length});
      canvas.fill(i % 2 ? palette::kMint : darker(palette::kMint, 0.22));
      cairo_restore(cr);
    }
    // The leaves start 0.28 of the height above the foot and the pot reaches 0.32, so it hides
    // where they meet.
    softBlock(canvas, {b.x + b.w * 0.22, b.bottom() - b.h * 0.32, b.w * 0.56, b.h * 0.32}, 10, palette::kPeach);
  } else if (k == "kitchen") {
    softBlock(canvas, b, 10, hex(0xf5f5fb));
    softBlock(canvas, {b.x + 20, b.y + 18, b.w * 0.3, 16}, 6, hex(0x4d4d5e));
    softBlock(canvas, {b.x + b.w * 0.55, b.y + 18, b.w * 0.35, 16}, 6, palette::kSky);
    // Three doors: in a kitchen 300 wide they start at 16, 116 and 216 and are 80 wide. The next
    // start would lie past the right edge, whatever the width.
    for (double x = b.x + 16; x < b.right() - 40; x += b.w / 3) {
      canvas.roundedRect({x, b.y + b.h * 0.4, b.w / 3 - 20, b.h * 0.5}, 6);
      canvas.stroke(withAlpha(palette::kInk, 0.3), 2);
    }
  } else if (k == "chair" || k == "stool") {
    softBlock(canvas, {b.x, b.y + b.h * 0.45, b.w, b.h * 0.14}, 8, hex(0xd9a06a));
    if (k == "chair") softBlock(canvas, {b.x, b.y, b.w * 0.2, b.h * 0.55}, 6, hex(0xc68b55));
    for (double x : {b.x + 6, b.right() - 16}) softBlock(canvas, {x, b.y + b.h * 0.55, 10, b.h * 0.45}, 4, hex(0xb37a47));
  } else if (k == "lamp") {
    if (time == TimeOfDay::Night) {
      // The glow goes first so that the pole and shade stand in front. The ellipse's middle is b.y
      // - 0.8 w + 1.1 w, which is the gradient's centre of b.y + 0.3 w; the two must move
      // together.
      canvas.ellipse({b.centreX() - b.w * 1.4, b.y - b.w * 0.8, b.w * 2.8, b.w * 2.2});
      canvas.fillRadial(b.centreX(), b.y + b.w * 0.3, b.w * 1.4, withAlpha(palette::kLemon, 0.55), withAlpha(palette::kLemon, 0));
    }
    softBlock(canvas, {b.centreX() - 5, b.y + b.h * 0.3, 10, b.h * 0.65}, 4, hex(0x9c7a5a));
    softBlock(canvas, {b.centreX() - b.w * 0.2, b.bottom() - 14, b.w * 0.4, 14}, 6, hex(0x9c7a5a));
    // The shade is drawn after the pole and ends at 0.32 of the height, just below the pole's
    // upper end at 0.3, so the two join without a gap.
    cairo_move_to(canvas.cr(), b.x, b.y + b.h * 0.32);
    cairo_line_to(canvas.cr(), b.x + b.w * 0.22, b.y);
    cairo_line_to(canvas.cr(), b.right() - b.w * 0.22, b.y);
    cairo_line_to(canvas.cr(), b.right(), b.y + b.h * 0.32);
    cairo_close_path(canvas.cr());
    canvas.fill(time == TimeOfDay::Night ? palette::kLemon : lighter(palette::kLemon, 0.4));
  } else if (k == "pendant") {
    // A ceiling light on its cord, lit at night.
    const double shadeTop = b.y + b.h * 0.5;
    // The cord runs into the shade, which is drawn over it.
    cairo_rectangle(canvas.cr(), b.centreX() - 2, b.y, 4, b.h * 0.9);
    canvas.fill(hex(0x9c7a5a));
    if (time == TimeOfDay::Night) {
      const double glow = b.w * 1.3;
      canvas.ellipse({b.centreX() - glow, b.bottom() - glow, 2 * glow, 2 * glow});
      canvas.fillRadial(b.centreX(), b.bottom(), glow, withAlpha(palette::kLemon, 0.5), withAlpha(palette::kLemon, 0));
    }
    cairo_move_to(canvas.cr(), b.x, b.bottom());
    // The curve climbs only three quarters of the way to its control points. In a box 80 high they
    // lie at 40 but the dome's top is at 50, so a cord ending at 40 would hang short; it runs on
    // to 72, behind the shade.
    cairo_curve_to(canvas.cr(), b.x, shadeTop, b.right(), shadeTop, b.right(), b.bottom());
    cairo_close_path(canvas.cr());
    canvas.fill(time == TimeOfDay::Night ? palette::kLemon : palette::kMint);
  } else if (k == "bed") {
    softBlock(canvas, b, 16, hex(0xc9955f));
    // The order makes the bed: sheet on the frame, blanket over the right side, and the pillow
    // last on the bare left end.
    softBlock(canvas, {b.x + 8, b.y + b.h * 0.2, b.w - 16, b.h * 0.5}, 14, palette::kWhite);
    softBlock(canvas, {b.x + b.w * 0.3, b.y + b.h * 0.22, b.w * 0.66, b.h * 0.46}, 12, lighter(palette::kSky, 0.2));
    softBlock(canvas, {b.x + 14, b.y + b.h * 0.26, b.w * 0.24, b.h * 0.2}, 10, palette::kWhite);
  } else if (k == "rug") {
    canvas.ellipse(b);
    canvas.fill(withAlpha(palette::kPink, 0.55));
    canvas.ellipse(b.inset(b.w * 0.08, b.h * 0.16));
    canvas.stroke(withAlpha(palette::kWhite, 0.7), 4);
  } else if (k == "piano") {
    softBlock(canvas, b, 10, hex(0x2f2c3e));
    cairo_rectangle(canvas.cr(), b.x + 10, b.y + b.h * 0.35, b.w - 20, b.h * 0.16);
    canvas.fill(palette::kWhite);
    // The dark keys take the upper 0.09 of a white strip 0.16 high, so the white ones show below
    // and between them.
    for (double x = b.x + 18; x < b.right() - 14; x += 14) cairo_rectangle(canvas.cr(), x, b.y + b.h * 0.35, 6, b.h * 0.09);
    canvas.fill(hex(0x2f2c3e));
  } else if (k == "garland") {
    const Rgba flags[] = {palette::kPink, palette::kLemon, palette::kSky, palette::kMint, palette::kLavender};
    for (int i = 0; b.x + i * 54 < b.right(); ++i) {
      const double x = b.x + i * 54;
      // The string hangs as half a sine wave: no sag at the left end, 0.6 of the height in the
      // middle. On a garland 540 wide flag 5 starts at 270, the lowest point. A width of 0 never
      // gets here to be divided by, since the loop does not start.
      const double sag = std::sin(M_PI * (x - b.x) / b.w) * b.h * 0.6;
      cairo_move_to(canvas.cr(), x, b.y + sag);
      cairo_line_to(canvas.cr(), x + 40, b.y + sag);
      cairo_line_to(canvas.cr(), x + 20, b.y + sag + 42);
      cairo_close_path(canvas.cr());
      canvas.fill(flags[i % 5]);
    }
  } else if (k == "cushion") {
    softBlock(canvas, b, b.h / 2, lighter(palette::kLavender, 0.2));
  } else if (k == "poster") {
    // A framed heart on the wall, the girls' own.
    canvas.roundedRect(b, 6);
    canvas.fill(hex(0xf7efe6));
    canvas.roundedRect(b.inset(8), 4);
    canvas.fillVertical(b.inset(8), lighter(palette::kSky, 0.4), lighter(palette::kPink, 0.4));
    canvas.heart(b.centreX(), b.centreY(), b.w * 0.22);
    canvas.fill(palette::kPink);
  } else if (k == "shade") {
    // The front layer: a soft frame of light that the time of day tints.
    const Rgba tint = time == TimeOfDay::Night ? palette::kNight : time == TimeOfDay::Evening ? hex(0xff8a5c) : palette::kWhite;
    cairo_rectangle(canvas.cr(), b.x, b.y, b.w, b.h);
    // The middle stays clear and the tint grows outwards. On 1000 by 600 the radius is 700 and the
    // corners lie 583 px out, so even they stop short of the full tint.
    canvas.fillRadial(b.centreX(), b.centreY(), std::max(b.w, b.h) * 0.7, withAlpha(tint, 0),
                      withAlpha(tint, time == TimeOfDay::Day ? 0.12 : 0.3));
  } else {
    // An unknown or misspelt kind shows up as a plain peach block and raises no error.
    softBlock(canvas, b, 12, palette::kPeach);
  }
}

// Girl c's dorm picture "charaC_N_F": pose N (her action), frame F (0 standing, 1 and 2
// the two steps of the action).
struct Pose {
  // The zeros have meanings in paintDormGirl: action 0 is a name that can't be used, and girl 0 is
  // a pet whose action tells its kind.
  int chara = 0;
  int action = 0;
  int frame = 0;
};

Pose poseOf(const std::string& relative) {
  // "chara12_5_1.png" gives girl 12, action 5, frame 1. The pattern is tied to the end of the name
  // but not to its start, so folders before it do no harm.
  static const std::regex kPose(R"(chara(\d+)_(\d+)_(\d+)\.png$)");
  std::smatch match;
  Pose pose;
  if (!std::regex_search(relative, match, kPose)) return pose;
  pose.chara = std::stoi(match[1].str());
  pose.action = std::stoi(match[2].str());
  pose.frame = std::stoi(match[3].str());
  return pose;
}

// The height is taken from all.h alone, so the box must start at y 0. Call it before the figure,
// which then stands on the shadow.
void floorShadow(const Canvas& canvas, const Box& all, double width) {
  canvas.ellipse({all.centreX() - width / 2, all.h - 14, width, 12});
  canvas.fill(withAlpha(palette::kShadow, 0.35));
}

// Futon, head, blanket, in that order: the head spans x 2 to 46 and the blanket starts at 34, so
// it tucks her in.
void sleeping(const Canvas& canvas, const Box& all, const Rgba& colour, int frame) {
  const Box futon{all.x + 4, all.h - 52, all.w - 8, 46};
  softBlock(canvas, futon, 18, palette::kWhite);
  drawGirl(canvas, {all.x + 2, all.h - 78, 44, 56}, colour, Framing::Head);
  softBlock(canvas, {all.x + 34, all.h - 50, all.w - 42, 40}, 16, lighter(colour, 0.25));
  TextStyle z = onColour(palette::kLavender, 20);
  z.ornament = true;
  // The letter rises 8 px with each frame. The result is ignored, so a "z" that doesn't fit is
  // simply left out.
  drawText(canvas, frame == 2 ? "Zz" : "z", {all.x + all.w * 0.45, all.h - 120 - frame * 8, 50, 30}, z);
}

// The animal is built facing left. Any kind other than 1 has the puppy's colours and low ears, and
// only 3 is turned round.
void pet(const Canvas& canvas, const Box& all, int kind, int frame) {
  // Kind 1 a cat sitting and swishing its tail; 2 and 3 a puppy facing left and right.
  const bool right = kind == 3;
  const Rgba fur = kind == 1 ? hex(0xf4b66a) : hex(0xffffff);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  if (right) {
    // Together these map x to all.w - x: on a canvas 100 wide the head at 5 to 51 lands at 49 to
    // 95. The restore at the end takes the mirror back, along with the tail's line width and cap.
    cairo_translate(cr, all.w, 0);
    cairo_scale(cr, -1, 1);
  }
  floorShadow(canvas, all, all.w * 0.7);
  // Frame 1 lifts body, head, eyes and ears by 3 px, while the shadow and the tail's points leave
  // the bob out and stay.
  const double bob = frame == 1 ? -3 : 0;
  softBlock(canvas, {all.w * 0.25, all.h * 0.42 + bob, all.w * 0.6, all.h * 0.5}, all.h * 0.22, fur);
  canvas.ellipse({all.w * 0.05, all.h * 0.18 + bob, all.w * 0.46, all.h * 0.42});
  canvas.fill(fur);
  canvas.ellipse({all.w * 0.05, all.h * 0.18 + bob, all.w * 0.46, all.h * 0.42});
  canvas.stroke(withAlpha(palette::kInk, 0.4), 1.5);
  for (double ex : {0.18, 0.34}) {
    canvas.ellipse({all.w * ex, all.h * 0.34 + bob, 5, 6});
    canvas.fill(palette::kEye);
  }
  const double earLift = kind == 1 ? all.h * 0.14 : all.h * 0.06;
  for (double ex : {0.1, 0.36}) {
    cairo_move_to(cr, all.w * ex, all.h * 0.24 + bob);
    cairo_line_to(cr, all.w * (ex + 0.06), all.h * 0.24 - earLift + bob);
    cairo_line_to(cr, all.w * (ex + 0.12), all.h * 0.24 + bob);
    cairo_close_path(cr);
    canvas.fill(kind == 1 ? darker(fur, 0.15) : hex(0xc9a27a));
  }
  // Frame 2 swings the tail: its end moves from 0.89 to 0.855 of the width, and the first control
  // point from 0.54 to 0.4 of the height.
  const double swish = frame == 2 ? -0.5 : 0.2;
  cairo_move_to(cr, all.w * 0.84, all.h * 0.7);
  cairo_curve_to(cr, all.w * 1.0, all.h * (0.5 + swish * 0.2), all.w * 0.95, all.h * 0.3, all.w * (0.88 + swish * 0.05),
                 all.h * 0.28);
  cairo_set_line_width(cr, all.w * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  canvas.setColour(kind == 1 ? darker(fur, 0.15) : hex(0xc9a27a));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A little prop by the girl's action: a pan, a book, a microphone with a note, a bag.
void prop(const Canvas& canvas, const Box& girl, int action, int frame, const Rgba& colour) {
  // This comes on top of the bob already in the girl's box: in frame 1 she is up 5 px and the prop
  // 9, so the hand seems to move by itself.
  const double lift = frame == 1 ? -4 : frame == 2 ? 2 : 0;
  const double hand = girl.y + girl.h * 0.5 + lift;
  switch (action) {
    case 4:
      softBlock(canvas, {girl.right() - 16, hand, 40, 12}, 6, hex(0x4d4d5e));
      softBlock(canvas, {girl.right() + 20, hand + 2, 26, 6}, 3, hex(0x9c7a5a));
      break;
    case 5:
      softBlock(canvas, {girl.centreX() - 22, hand, 44, 30}, 4, frame == 2 ? palette::kMint : palette::kSky);
      cairo_rectangle(canvas.cr(), girl.centreX() - 1, hand + 2, 2, 26);
      canvas.fill(palette::kWhite);
      break;
    // The braces are needed because note is set up inside the case; without them the jump to a
    // later label would cross it and not compile.
    case 6: {
      softBlock(canvas, {girl.right() - 20, hand - 10, 10, 34}, 4, hex(0x4d4d5e));
      TextStyle note = onColour(colour, 24);
      note.ornament = true;
      drawText(canvas, frame == 2 ? "♫" : "♪", {girl.right() - 6, girl.y + 6 + lift * 2, 34, 34}, note);
      break;
    }
    case 7:
      softBlock(canvas, {girl.x - 6, hand, 30, 34}, 8, palette::kLemon);
      break;
    // Action 1 and unknown numbers have no prop. Sitting and sleeping return from dormGirl before
    // this is called.
    default:
      break;
  }
}

void dormGirl(const Canvas& canvas, const Box& all, const Pose& pose) {
  const Rgba colour = girlColour(pose.chara);
  // Sleeping leaves before the floor shadow, as the futon brings its own.
  if (pose.action == 3) {
    sleeping(canvas, all, colour, pose.frame);
    return;
  }
  floorShadow(canvas, all, all.w * 0.6);
  const double bob = pose.frame == 1 ? -5 : 0;
  if (pose.action == 2) {
    // Sitting: the girl from the waist up on a round cushion.
    softBlock(canvas, {all.w * 0.12, all.h - 40, all.w * 0.76, 30}, 15, lighter(colour, 0.3));
    drawGirl(canvas, {all.x + all.w * 0.08, all.h * 0.3 + bob * 0.5, all.w * 0.84, all.h * 0.62}, colour, Framing::Bust);
    return;
  }
  // Only actions 1 and 7 step from side to side, 3 px left in frame 1 and 3 px right in frame 2.
  const double sway = pose.action == 1 || pose.action == 7 ? (pose.frame == 1 ? -3 : pose.frame == 2 ? 3 : 0) : 0;
  // Sway and bob go into the box itself, so the prop, placed from the same box, follows her while
  // the shadow stays put.
  const Box girl{all.x + all.w * 0.12 + sway, all.y + all.h * 0.06 + bob, all.w * 0.76, all.h * 0.92};
  drawGirl(canvas, girl, colour, Framing::Full);
  prop(canvas, girl, pose.action, pose.frame, colour);
}

// Bubbles and marks "pop_txt_C_S" (tail down, over her head) and "pop_undertxt_C_S" (tail
// up, under her feet); size S 0 is the mark that says she has something to tell.
void bubble(const Canvas& canvas, bool tailUp, int size, int chara) {
  const Box all = canvas.bounds();
  const Rgba rim = girlColour(chara);
  const double tail = size == 0 ? all.h * 0.22 : 16;
  // The body gives up the tail's length on one side and keeps 2 px free on the others. With size 0
  // and a height of 100 the tail is 22 and the body 76 high, from 2 to 78 with the tail down or 22
  // to 98 with it up.
  const Box body = tailUp ? Box{2, tail, all.w - 4, all.h - tail - 2} : Box{2, 2, all.w - 4, all.h - tail - 2};
  cairo_t* cr = canvas.cr();
  const double tx = size == 0 ? all.w * 0.45 : all.w * 0.3;
  // Only lays the path; the caller fills it. The tail's root goes 2 px into the body so that no
  // seam shows, and its tip touches the canvas's edge.
  const auto tailPath = [&] {
    if (tailUp) {
      cairo_move_to(cr, tx - 10, body.y + 2);
      cairo_line_to(cr, tx - 2, 0);
      cairo_line_to(cr, tx + 12, body.y + 2);
    } else {
      cairo_move_to(cr, tx - 10, body.bottom() - 2);
      cairo_line_to(cr, tx - 4, all.h);
      cairo_line_to(cr, tx + 12, body.bottom() - 2);
    }
    cairo_close_path(cr);
  };
  canvas.roundedRect(body, std::min(body.h / 2, 26.0));
  canvas.fill(rim);
  tailPath();
  canvas.fill(rim);
  // The white starts 3 px in, past the tail's 2 px root, so the tail keeps the rim's colour
  // throughout. The radius shrinks by the same 3 to keep the rim even round the corners.
  canvas.roundedRect(body.inset(3), std::min(body.h / 2, 26.0) - 3);
  canvas.fill(palette::kWhite);
  if (size == 0) {
    TextStyle mark = onColour(rim, body.h * 0.7);
    drawText(canvas, "！", body, mark);
  }
}

}  // namespace

bool paintRoom(const Canvas& canvas, const Picture& picture, std::string&) {
  // Seeded with the picture's path, so painting the same room again scatters the same stars and
  // clouds.
  Scatter scatter(picture.relative);
  roomShell(canvas, picture.row.variant, timeOf(picture.relative), scatter);
  return true;
}

bool paintFurniture(const Canvas& canvas, const Picture& picture, std::string& error) {
  std::istringstream pieces(picture.row.variant);
  // Pieces are painted in the order listed, later ones on top. An empty variant leaves the layer
  // clear and counts as success, and a ";" at the very end adds no empty piece.
  for (std::string text; std::getline(pieces, text, ';');) {
    Piece piece;
    if (!pieceOf(text, piece)) {
      // Pieces before the bad one are already on the canvas, so after a false result the picture
      // is only partly painted.
      error = "furniture wants kind@x,y,w,h[;...], not \"" + picture.row.variant + "\"";
      return false;
    }
    furniture(canvas, piece, timeOf(picture.relative));
  }
  return true;
}

bool paintDormGirl(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Pose pose = poseOf(picture.relative);
  // Catches names that don't match as well as a written action of 0.
  if (pose.action == 0) {
    error = "a dorm figure's name is charaC_ACTION_FRAME.png";
    return false;
  }
  if (pose.chara == 0) {
    pet(canvas, canvas.bounds(), pose.action, pose.frame);
  } else {
    dormGirl(canvas, canvas.bounds(), pose);
  }
  return true;
}

bool paintBubble(const Canvas& canvas, const Picture& picture, std::string&) {
  // "pop_undertxt_3_0.png" is a mark for girl 3 with the tail up; without "under" the first group
  // stays unmatched and the tail points down.
  static const std::regex kBubble(R"(pop_(under)?txt_(\d+)_(\d+)\.png$)");
  std::smatch match;
  const bool found = std::regex_search(picture.relative, match, kBubble);
  // A name that doesn't match still gives a bubble: tail down, size 1, girl 1. Sizes other than 0
  // are all drawn alike, filling whatever canvas they get.
  bubble(canvas, found && match[1].matched, found ? std::stoi(match[3].str()) : 1,
         found ? std::stoi(match[2].str()) : 1);
  return true;
}

}  // namespace art
