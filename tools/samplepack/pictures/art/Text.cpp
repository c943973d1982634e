#include "art/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace art {

namespace {

constexpr const char* kFontFamily = "IPAexGothic";
constexpr double kShrinkStep = 0.92;
constexpr double kUnwrappedShrink = 0.45;

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

Layout makeLayout(cairo_t* cr, const std::string& text, double width, double size, const TextStyle& style) {
  Layout layout(pango_cairo_create_layout(cr));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_set_width(layout.get(), width < 0 ? -1 : static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_line_spacing(layout.get(), static_cast<float>(style.lineSpacing));
  const PangoAlignment align = style.align == Align::Left    ? PANGO_ALIGN_LEFT
                               : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_CENTER;
  pango_layout_set_alignment(layout.get(), align);
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  return layout;
}

bool isLatin(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// Latin words never break inside (Japanese breaks between any two characters).
bool wordsFit(cairo_t* cr, const std::string& text, double width, double size, const TextStyle& style) {
  if (!isLatin(text)) return true;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const Layout word = makeLayout(cr, text.substr(start, end - start), -1, size, style);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(word.get(), nullptr, &logical);
    if (logical.width > width) return false;
    start = end + 1;
  }
  return true;
}

// Laid out lineWidth wide (-1: only at its own line breaks), within width x height.
bool fits(cairo_t* cr, const std::string& text, double lineWidth, double width, double height, double size,
          const TextStyle& style) {
  if (!wordsFit(cr, text, width, size, style)) return false;
  const Layout layout = makeLayout(cr, text, lineWidth, size, style);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  return logical.width <= width && logical.height <= height;
}

struct Fit {
  double size = 0;  // 0 when nothing fits
  double lineWidth = -1;
};

// The largest size from style.size down to style.minSize whose layout fits. A caption keeps
// to its own lines while shrinking a little does it; only then does it wrap.
Fit fitting(cairo_t* cr, const std::string& text, double width, double height, const TextStyle& style) {
  const double unwrappedDown = std::max(style.minSize, style.size * kUnwrappedShrink);
  for (double size = style.size; size >= unwrappedDown; size *= kShrinkStep) {
    if (fits(cr, text, -1, width, height, size, style)) return {size, -1};
  }
  for (double size = style.size; size >= style.minSize; size *= kShrinkStep) {
    if (fits(cr, text, width, width, height, size, style)) return {size, width};
  }
  return {};
}

void setFill(cairo_t* cr, const TextStyle& style, double top, double bottom) {
  if (style.fillBottom.a <= 0) {
    cairo_set_source_rgba(cr, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    return;
  }
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(gradient, 0, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b,
                                    style.fillBottom.a);
  cairo_set_source(cr, gradient);
  cairo_pattern_destroy(gradient);
}

}  // namespace

bool drawText(const Canvas& canvas, const std::string& text, const Box& box, const TextStyle& style) {
  if (text.empty()) return true;
  cairo_t* cr = canvas.cr();
  const double pad = style.outlineWidth;
  const Box room = box.inset(pad);
  const Fit fit = fitting(cr, text, room.w, room.h - style.shadowDrop, style);
  if (fit.size <= 0) return false;
  const Layout layout = makeLayout(cr, text, fit.lineWidth, fit.size, style);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  const double top = room.y + (room.h - style.shadowDrop - logical.height) / 2 - logical.y;
  const double slack = room.w - logical.width;
  const double left = room.x - logical.x + (style.align == Align::Left ? 0 : style.align == Align::Right ? slack : slack / 2);
  cairo_save(cr);
  if (style.shadow.a > 0) {
    cairo_move_to(cr, left, top + style.shadowDrop);
    pango_cairo_layout_path(cr, layout.get());
    cairo_set_source_rgba(cr, style.shadow.r, style.shadow.g, style.shadow.b, style.shadow.a);
    cairo_set_line_width(cr, 2 * style.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_move_to(cr, left, top);
  pango_cairo_layout_path(cr, layout.get());
  if (style.outline.a > 0 && style.outlineWidth > 0) {
    cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
    cairo_set_line_width(cr, 2 * style.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setFill(cr, style, top + logical.y, top + logical.y + logical.height);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace art
