// Looks of the live: note heads that read as taps, long notes, simultaneous notes and flicks
// at a glance, their trails, glow and hit effect. The kind comes from the frame's name
// ("node2_4_1.png": song type 2, rightward chain end).
#include <algorithm>
#include <cmath>
#include <regex>

#include "art/LookKit.h"

namespace art {

namespace {

// Paints one note picture, chosen in two steps. The row's variant is looked at first: "effect" and
// "trail" are drawn on the spot and never read the file name. For any other variant nameOf turns
// the picture's path into a head, a design and a song type, and the switch in paintNote lays a
// coloured disc with a white mark on it, or a bare glow. Later shapes cover earlier ones, so the
// order of the drawing calls matters.
enum class Head { Tap, Long, Together, FlickRight, FlickLeft, ChainRight, ChainLeft, Glow };

struct NoteName {
  int design = 1;
  int songType = 1;
  Head head = Head::Tap;
  // Set only for flicks and chain ends, where it changes the disc's colour; the plain simultaneous
  // head is told by Head::Together and leaves this false.
  bool together = false;
};

// A path that doesn't match keeps the defaults, a tap of design 1 and song type 1.
// "node/3/node2_4_1.png" gives design 3, song type 2 and, from kind 4 with second digit 1,
// ChainRight.
NoteName nameOf(const std::string& relative) {
  static const std::regex kNote(R"(node/(\d+)/node(\d+)_(\d)(?:_(\d))?\.png$)");
  NoteName name;
  std::smatch match;
  if (!std::regex_search(relative, match, kNote)) return name;
  name.design = std::stoi(match[1].str());
  name.songType = std::stoi(match[2].str());
  const int kind = std::stoi(match[3].str());
  // A missing second digit counts as 0, which means a plain long note or a lone flick.
  const int second = match[4].matched ? std::stoi(match[4].str()) : 0;
  if (kind == 2) name.head = second == 1 ? Head::Glow : Head::Long;
  if (kind == 3) name.head = Head::Together;
  if (kind == 4 || kind == 6) {
    const bool right = kind == 4;
    const bool chainEnd = second == 1 || second == 2;
    name.head = chainEnd ? (right ? Head::ChainRight : Head::ChainLeft) : (right ? Head::FlickRight : Head::FlickLeft);
    // The second digit holds two facts: 1 and 2 are chain ends, 2 and 3 are simultaneous. So
    // "_6_2" is a leftward simultaneous chain end and "_6_3" a leftward simultaneous flick.
    name.together = second == 2 || second == 3;
  }
  return name;
}

Rgba songColour(int type) { return attributeColour(type); }

// The same open path is stroked twice, wide and dark, then narrower in white. At size 100 that is
// 42 under 24, leaving 9 of dark edge on each side.
void chevron(const Canvas& canvas, double cx, double cy, double size, bool right) {
  cairo_t* cr = canvas.cr();
  const double d = right ? 1 : -1;
  cairo_move_to(cr, cx - d * size * 0.35, cy - size * 0.55);
  cairo_line_to(cr, cx + d * size * 0.35, cy);
  cairo_line_to(cr, cx - d * size * 0.35, cy + size * 0.55);
  canvas.stroke(darker(palette::kNavy, 0.2), size * 0.42);
  cairo_move_to(cr, cx - d * size * 0.35, cy - size * 0.55);
  cairo_line_to(cr, cx + d * size * 0.35, cy);
  cairo_line_to(cr, cx - d * size * 0.35, cy + size * 0.55);
  canvas.stroke(palette::kWhite, size * 0.24);
}

// The disc every head is: white rim, glossy face in the colour, a mark in the middle.
void disc(const Canvas& canvas, const Box& box, const Rgba& colour) {
  canvas.ellipse(box);
  canvas.fillRadial(box.centreX(), box.centreY(), box.w / 2, palette::kWhite, lighter(colour, 0.5));
  const Box face = box.inset(box.w * 0.1);
  canvas.ellipse(face);
  canvas.fillVertical(face, lighter(colour, 0.35), darker(colour, 0.15));
  const Box gloss{face.x + face.w * 0.2, face.y + face.h * 0.06, face.w * 0.6, face.h * 0.36};
  canvas.ellipse(gloss);
  canvas.fill(withAlpha(palette::kWhite, 0.45));
  // The edge line is pulled in so that it isn't cut off: on a box 100 wide it runs 2 inside and is
  // 3 thick, so it reaches only 1.5 outwards.
  canvas.ellipse(box.inset(box.w * 0.02));
  canvas.stroke(withAlpha(darker(colour, 0.5), 0.8), std::max(1.0, box.w * 0.03));
}

// Each branch only lays a path; the one fill at the end paints it. Any design other than 2 or 3
// gets the star.
void designMark(const Canvas& canvas, const Box& face, int design) {
  const double cx = face.centreX();
  const double cy = face.centreY();
  if (design == 2) {
    canvas.heart(cx, cy + face.h * 0.04, face.w * 0.42);
  } else if (design == 3) {
    canvas.ellipse(face.inset(face.w * 0.3));
  } else {
    canvas.star(cx, cy, face.w * 0.24, face.w * 0.1, 5);
  }
  canvas.fill(palette::kWhite);
}

void glow(const Canvas& canvas, const Box& all) {
  canvas.ellipse(all);
  // Both ends are the same lemon, so only the opacity falls, reaching nothing at half the width.
  canvas.fillRadial(all.centreX(), all.centreY(), all.w / 2, withAlpha(palette::kLemon, 0.9), withAlpha(palette::kLemon, 0));
}

}  // namespace

bool paintNote(const Canvas& canvas, const Picture& picture, std::string&) {
  const Box all = canvas.bounds();
  if (picture.row.variant == "effect") {
    canvas.ellipse(all.inset(all.w * 0.08));
    canvas.stroke(withAlpha(palette::kLemon, 0.9), all.w * 0.07);
    canvas.ellipse(all.inset(all.w * 0.2));
    canvas.stroke(withAlpha(palette::kWhite, 0.9), all.w * 0.04);
    for (int i = 0; i < 8; ++i) {
      // Eight steps of 45 degrees. Both offsets use the width, which keeps the sparkles on a
      // circle.
      const double a = i * M_PI / 4;
      sparkle(canvas, all.centreX() + all.w * 0.4 * std::cos(a), all.centreY() + all.w * 0.4 * std::sin(a), all.w * 0.08,
              palette::kWhite);
    }
    return true;
  }
  if (picture.row.variant == "trail") {
    cairo_rectangle(canvas.cr(), 0, 0, all.w, all.h);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, all.w, 0);
    // The clear outer stops keep the band's yellow, so the sides fade without shifting in colour.
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 0.87, 0.43, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.3, 1, 0.87, 0.43, 0.55);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(band, 0.7, 1, 0.87, 0.43, 0.55);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 0.87, 0.43, 0);
    cairo_set_source(canvas.cr(), band);
    cairo_fill(canvas.cr());
    // The context holds its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(band);
    return true;
  }
  const NoteName name = nameOf(picture.relative);
  const Box box = all.inset(all.w * 0.04);
  // The same inset as in disc: change both together, or the marks no longer sit true on the face.
  const Box face = box.inset(box.w * 0.1);
  switch (name.head) {
    case Head::Glow:
      glow(canvas, all);
      break;
    case Head::Tap:
      disc(canvas, box, songColour(name.songType));
      designMark(canvas, face, name.design);
      break;
    case Head::Long:
      disc(canvas, box, palette::kLemon);
      canvas.ellipse(face.inset(face.w * 0.22));
      canvas.stroke(palette::kWhite, face.w * 0.12);
      break;
    case Head::Together:
      disc(canvas, box, palette::kLavender);
      designMark(canvas, face, name.design);
      canvas.ellipse(face.inset(face.w * 0.05));
      canvas.stroke(withAlpha(palette::kWhite, 0.9), face.w * 0.05);
      break;
    case Head::FlickRight:
    case Head::FlickLeft:
      disc(canvas, box, name.together ? palette::kLavender : palette::kWarn);
      // Both flick cases share this code, so the direction is read from the head again.
      chevron(canvas, face.centreX(), face.centreY(), face.w * 0.5, name.head == Head::FlickRight);
      break;
    case Head::ChainRight:
    case Head::ChainLeft: {
      const bool right = name.head == Head::ChainRight;
      disc(canvas, box, name.together ? palette::kLavender : palette::kMint);
      chevron(canvas, face.centreX() - face.w * 0.14, face.centreY(), face.w * 0.38, right);
      // The right-hand chevron is drawn last in both directions, and its dark edge parts it from
      // the other where they overlap.
      chevron(canvas, face.centreX() + face.w * 0.14, face.centreY(), face.w * 0.38, right);
      break;
    }
  }
  return true;
}

}  // namespace art
