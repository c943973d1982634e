/*
 * Paints the girl back to front in head-radius units, each part covering the edges of those before
 * it. The entry function picks scale and origin from the framing, clips to the box and then calls
 * the parts in a fixed order: back hair, legs, dress, face, bangs. The parts share the one cairo
 * context, so coordinates and line widths alike are in figure units.
 */
#include "art/Figure.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The figure is drawn in units of the head's radius, head centre at (0, 0), y down.
constexpr double kTop = -1.45;
// The shoes end at 5.19, so a sliver of room stays below them.
constexpr double kFullBottom = 5.25;
// Cuts through the skirt, below the waist band at 2.1 and above the hem.
constexpr double kBustBottom = 2.7;
constexpr double kHeadBottom = 1.45;
// Hair and hem reach 1.35 to each side, which leaves 0.1 free.
constexpr double kHalfWidth = 1.45;

double bottomOf(Framing framing) {
  switch (framing) {
    case Framing::Head: return kHeadBottom;
    case Framing::Bust: return kBustBottom;
    case Framing::Full: return kFullBottom;
  }
  return kFullBottom;
}

// Length is the y where the hair ends, not a distance from the crown. The fill is opaque whatever
// the colour's alpha.
void backHair(cairo_t* cr, const Rgba& hair, double length) {
  cairo_move_to(cr, -1.18, 0);
  cairo_curve_to(cr, -1.35, -1.6, 1.35, -1.6, 1.18, 0);
  cairo_curve_to(cr, 1.3, length * 0.6, 1.35, length, 0.9, length);
  cairo_line_to(cr, -0.9, length);
  cairo_curve_to(cr, -1.35, length, -1.3, length * 0.6, -1.18, 0);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, hair.r, hair.g, hair.b, 1);
  cairo_fill(cr);
}

// The legs start at 3.3, above the hem, so the dress painted afterwards hides their tops.
void legs(const Canvas& canvas, const Rgba& colour) {
  cairo_t* cr = canvas.cr();
  for (double side : {-1.0, 1.0}) {
    canvas.roundedRect({side * 0.33 - 0.16, 3.3, 0.32, 1.65}, 0.16);
    canvas.fill(palette::kSkin);
    canvas.roundedRect({side * 0.33 - 0.24, 4.85, 0.48, 0.34}, 0.16);
    canvas.fill(darker(colour, 0.35));
  }
  (void)cr;
}

void dress(const Canvas& canvas, const Rgba& colour) {
  cairo_t* cr = canvas.cr();
  // Arms first, behind the dress.
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    // The origin moves to the shoulder so that the arm turns about it; the sign of side swings
    // both arms outwards.
    cairo_translate(cr, side * 0.72, 1.35);
    cairo_rotate(cr, side * -0.18);
    canvas.roundedRect({-0.15, 0, 0.3, 1.45}, 0.15);
    canvas.fill(palette::kSkin);
    cairo_restore(cr);
  }
  cairo_move_to(cr, -0.7, 1.15);
  cairo_curve_to(cr, -0.3, 1.0, 0.3, 1.0, 0.7, 1.15);
  cairo_line_to(cr, 0.55, 2.2);
  cairo_curve_to(cr, 1.1, 2.7, 1.3, 3.2, 1.35, 3.45);
  cairo_curve_to(cr, 0.5, 3.65, -0.5, 3.65, -1.35, 3.45);
  cairo_curve_to(cr, -1.3, 3.2, -1.1, 2.7, -0.55, 2.2);
  cairo_close_path(cr);
  // The box spans the whole dress, so the shading runs unbroken from neckline to hem.
  canvas.fillVertical({-1.35, 1.0, 2.7, 2.65}, lighter(colour, 0.15), darker(colour, 0.12));
  // Collar and ribbon.
  cairo_move_to(cr, -0.45, 1.08);
  cairo_line_to(cr, 0, 1.5);
  cairo_line_to(cr, 0.45, 1.08);
  cairo_close_path(cr);
  canvas.fill(palette::kWhite);
  canvas.heart(0, 1.55, 0.42);
  canvas.fill(lighter(colour, 0.55));
  // A band at the waist and a frill at the hem.
  cairo_rectangle(cr, -0.6, 2.1, 1.2, 0.14);
  canvas.fill(withAlpha(palette::kWhite, 0.8));
  cairo_move_to(cr, -1.32, 3.4);
  cairo_curve_to(cr, -0.5, 3.6, 0.5, 3.6, 1.32, 3.4);
  canvas.stroke(withAlpha(palette::kWhite, 0.85), 0.09);
}

// The neck goes first so that the head overlaps its top, while its lower end lies over the
// neckline of the dress.
void face(const Canvas& canvas, const Rgba& colour) {
  cairo_t* cr = canvas.cr();
  canvas.roundedRect({-0.17, 0.8, 0.34, 0.4}, 0.1);
  canvas.fill(darker(palette::kSkin, 0.06));
  canvas.ellipse({-1.0, -1.0, 2.0, 1.95});
  canvas.fill(palette::kSkin);
  const Rgba iris = darker(colour, 0.45);
  for (double side : {-1.0, 1.0}) {
    const Box eye{side * 0.4 - 0.16, 0.02, 0.32, 0.42};
    canvas.ellipse(eye);
    canvas.fillVertical(eye, darker(iris, 0.3), lighter(iris, 0.15));
    // The offset is not mirrored: both eyes catch the light on the same side.
    canvas.ellipse({side * 0.4 - 0.1, 0.06, 0.13, 0.15});
    canvas.fill(palette::kWhite);
    canvas.ellipse({side * 0.62 - 0.14, 0.5, 0.28, 0.14});
    canvas.fill(palette::kBlush);
  }
  cairo_move_to(cr, -0.12, 0.62);
  cairo_curve_to(cr, -0.05, 0.7, 0.05, 0.7, 0.12, 0.62);
  canvas.stroke(hex(0xc0556e), 0.05);
}

// Comes after the face to cover the forehead. The fringe's points stop at 0.02, where the eyes
// begin, so lowering them would hide the eyes.
void bangs(const Canvas& canvas, const Rgba& hair, const Rgba& colour) {
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, -1.12, 0.25);
  cairo_curve_to(cr, -1.25, -1.45, 1.25, -1.45, 1.12, 0.25);
  // A fringe of three points.
  cairo_line_to(cr, 0.85, -0.25);
  cairo_line_to(cr, 0.55, 0.02);
  cairo_line_to(cr, 0.3, -0.38);
  cairo_line_to(cr, 0.0, -0.05);
  cairo_line_to(cr, -0.3, -0.38);
  cairo_line_to(cr, -0.55, 0.02);
  cairo_line_to(cr, -0.85, -0.25);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, hair.r, hair.g, hair.b, 1);
  cairo_fill(cr);
  // Shine on the hair and a star pin in her colour.
  cairo_move_to(cr, -0.6, -0.85);
  cairo_curve_to(cr, -0.3, -1.05, 0.2, -1.08, 0.5, -0.92);
  canvas.stroke(withAlpha(palette::kWhite, 0.45), 0.09);
  canvas.star(0.78, -0.78, 0.32, 0.13, 5);
  canvas.fill(lighter(colour, 0.6));
}

}  // namespace

// The tighter side sets the scale. Full framing is 6.7 units high and 2.9 wide: a 400x670 box
// gives 100 pixels a unit, and a 145x670 box gives 50, with the spare height left above her head.
// The box needs a positive width and height, as a zero scale puts the context into an error state.
void drawGirl(const Canvas& canvas, const Box& box, const Rgba& colour, Framing framing) {
  const double height = bottomOf(framing) - kTop;
  const double unit = std::min(box.h / height, box.w / (2 * kHalfWidth));
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // The clip takes in whatever path is current, so the caller must not leave one unpainted. It
  // cuts off the skirt in a bust, and the restore at the end lifts it.
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  cairo_translate(cr, box.centreX(), box.bottom() - bottomOf(framing) * unit);
  cairo_scale(cr, unit, unit);
  const Rgba hair = darker(colour, 0.18);
  backHair(cr, hair, framing == Framing::Head ? 1.4 : 2.6);
  if (framing == Framing::Full) legs(canvas, colour);
  if (framing != Framing::Head) dress(canvas, colour);
  face(canvas, colour);
  bangs(canvas, hair, colour);
  cairo_restore(cr);
}

}  // namespace art
