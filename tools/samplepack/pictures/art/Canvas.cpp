/*
 * Draws shapes onto one cairo ARGB32 image surface and writes the result as PNG. The shape methods
 * only build cairo's current path, and the fill and stroke methods paint that path and clear it,
 * so a shape needs a new path for each layer. The methods are const because the drawing state
 * lives in the cairo context, which callers may also transform or clip directly. The shadow and
 * the glossy body are put together from these same steps.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/PixelBlur.h"

namespace art {

namespace {

void setSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

}  // namespace

// Cairo must flush before the pixels are changed behind its back and be told afterwards; without
// the two calls it could work from stale pixels.
void blurSurface(cairo_surface_t* surface, int radius) {
  cairo_surface_flush(surface);
  engine::blurPixels(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                     cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), radius);
  cairo_surface_mark_dirty(surface);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// The directory error is dropped on purpose of the final check: a folder that could not be made
// shows up as a failed write. A cairo context keeps its first error, so one bad drawing call
// anywhere also makes this return false.
bool Canvas::savePng(const std::string& path) const {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  cairo_surface_flush(surface_);
  return cairo_status(cr_) == CAIRO_STATUS_SUCCESS && cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Canvas::setColour(const Rgba& c) const { setSource(cr_, c); }

// The radius is held between 0 and half the shorter side: a 40x10 box asked for radius 20 gets 5,
// and a negative radius gives square corners. Cairo joins the four arcs with the straight edges.
void Canvas::roundedRect(const Box& box, double radius) const {
  const double r = std::max(0.0, std::min({radius, box.w / 2, box.h / 2}));
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, box.x + box.w - r, box.y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, box.x + box.w - r, box.y + box.h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, box.x + r, box.y + box.h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, box.x + r, box.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Canvas::ellipse(const Box& box) const {
  cairo_save(cr_);
  cairo_translate(cr_, box.centreX(), box.centreY());
  // A zero scale would put the context into a lasting error state, hence the 0.01 floor. The path
  // survives the restore, so a later stroke keeps an even width.
  cairo_scale(cr_, std::max(box.w, 0.01) / 2, std::max(box.h, 0.01) / 2);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);
}

// Corners alternate between the two radii, starting straight up; 5 points give 10 corners, 36
// degrees apart.
void Canvas::star(double cx, double cy, double outer, double inner, int points) const {
  cairo_new_sub_path(cr_);
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / points;
    const double r = i % 2 == 0 ? outer : inner;
    const double x = cx + r * std::cos(angle);
    const double y = cy + r * std::sin(angle);
    if (i == 0) {
      cairo_move_to(cr_, x, y);
    } else {
      cairo_line_to(cr_, x, y);
    }
  }
  cairo_close_path(cr_);
}

void Canvas::heart(double cx, double cy, double size) const {
  const double s = size / 2;
  cairo_new_sub_path(cr_);
  cairo_move_to(cr_, cx, cy + s * 0.9);
  cairo_curve_to(cr_, cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45);
  cairo_curve_to(cr_, cx + s * 0.7, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr_);
}

void Canvas::fill(const Rgba& c) const {
  setSource(cr_, c);
  cairo_fill(cr_);
}

// The gradient follows the box, not the path, so a path reaching past the box keeps the end
// colours there.
void Canvas::fillVertical(const Box& box, const Rgba& top, const Rgba& bottom) const {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h);
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr_, gradient);
  cairo_fill(cr_);
  cairo_pattern_destroy(gradient);
}

void Canvas::fillRadial(double cx, double cy, double radius, const Rgba& inner, const Rgba& outer) const {
  cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(gradient, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr_, gradient);
  cairo_fill(cr_);
  cairo_pattern_destroy(gradient);
}

void Canvas::stroke(const Rgba& c, double width) const {
  setSource(cr_, c);
  cairo_set_line_width(cr_, width);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr_);
}

// The shadow is blurred on a canvas of its own, so what is already drawn stays sharp. Blur 8 round
// a 100x40 box gives a margin of 16, a 132x72 canvas and a blur radius of 4. Painting replaces the
// context's source, so a colour set earlier must be set again.
void Canvas::softShadow(const Box& box, double radius, double blur, double dx, double dy, const Rgba& colour) const {
  const int margin = static_cast<int>(std::ceil(blur * 2));
  const int w = static_cast<int>(std::ceil(box.w)) + 2 * margin;
  const int h = static_cast<int>(std::ceil(box.h)) + 2 * margin;
  if (w <= 0 || h <= 0) return;
  Canvas shadow(w, h);
  shadow.roundedRect({static_cast<double>(margin), static_cast<double>(margin), box.w, box.h}, radius);
  shadow.fill(colour);
  blurSurface(shadow.surface(), static_cast<int>(std::lround(blur / 2)));
  cairo_set_source_surface(cr_, shadow.surface(), box.x - margin + dx, box.y - margin + dy);
  cairo_paint(cr_);
}

void Canvas::glossyBody(const Box& box, double radius, const Rgba& base) const {
  // A 200x60 body gets a rim of 3.6; small ones keep at least 2 pixels.
  const double rim = std::max(2.0, std::min(box.w, box.h) * 0.06);
  roundedRect(box, radius);
  fillVertical(box, darker(base, 0.12), darker(base, 0.32));
  const Box face = box.inset(rim);
  roundedRect(face, radius - rim);
  fillVertical(face, lighter(base, 0.28), base);
  const Box gloss{face.x + rim, face.y + rim * 0.6, face.w - 2 * rim, face.h * 0.45};
  roundedRect(gloss, std::max(0.0, radius - 2 * rim));
  fillVertical(gloss, withAlpha(palette::kWhite, 0.55), withAlpha(palette::kWhite, 0.05));
}

}  // namespace art
