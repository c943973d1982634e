#include "art/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/LineBreaks.h"
#include "engine/Utf8.h"

namespace art {

namespace {

constexpr const char* kFontFamily = "IPAexGothic";
constexpr double kShrinkStep = 0.92;
constexpr double kUnwrappedShrink = 0.45;

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

Layout makeLayout(cairo_t* cr, const std::string& text, double size, const TextStyle& style) {
  Layout layout(pango_cairo_create_layout(cr));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_set_line_spacing(layout.get(), static_cast<float>(style.lineSpacing));
  const PangoAlignment align = style.align == Align::Left    ? PANGO_ALIGN_LEFT
                               : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_CENTER;
  pango_layout_set_alignment(layout.get(), align);
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  return layout;
}

PangoRectangle extents(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return logical;
}

// Breaks one paragraph into lines no wider than width, where the game's labels would break
// it: where the line-breaking rules allow, keeping a phrase or a word whole where it fits on a line.
class ParagraphWrap {
 public:
  ParagraphWrap(PangoLayout* measure, const std::string& paragraph, double width)
      : measure_(measure), text_(engine::utf8ToUtf32(paragraph)), breaks_(engine::findLineBreaks(text_)), width_(width) {}

  std::vector<std::string> lines() {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text_.size();) {
      const size_t end = lineEnd(start);
      lines.push_back(trimmed(start, end));
      cutsWords_ = cutsWords_ || !breaks_.isWordEdge(end);
      start = end;
    }
    return lines;
  }
  // Whether a line ended inside a word.
  bool cutsWords() const { return cutsWords_; }

 private:
  // Where the line from start ends: the last place a line may start whose line still fits,
  // moved back to the start of a phrase or a word it would cut when that fits on a line.
  size_t lineEnd(size_t start) {
    size_t end = 0;
    for (size_t i = start + 1; i <= text_.size(); ++i) {
      if (i < text_.size() && !breaks_.mayStartLine(i)) continue;
      if (end != 0 && width(start, i) > width_) break;
      end = i;
    }
    return breaks_.keptWhole(end, start, [this](size_t first, size_t last) { return width(first, last) <= width_; });
  }

  std::string trimmed(size_t start, size_t end) const {
    while (end > start && (text_[end - 1] == U' ' || text_[end - 1] == 0x3000)) --end;
    return engine::utf32ToUtf8(text_.substr(start, end - start));
  }

  double width(size_t start, size_t end) const {
    pango_layout_set_text(measure_, trimmed(start, end).c_str(), -1);
    return extents(measure_).width;
  }

  PangoLayout* measure_;
  std::u32string text_;
  engine::LineBreaks breaks_;
  double width_;
  bool cutsWords_ = false;
};

struct Wrap {
  std::vector<std::string> lines;
  bool cutsWords = false;
};

// The text with its paragraphs broken into lines no wider than width (every line of it when
// width is negative stays as it is).
Wrap wrapped(cairo_t* cr, const std::string& text, double width, double size, const TextStyle& style) {
  Wrap wrap;
  const Layout measure = makeLayout(cr, "", size, style);
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    if (width < 0 || paragraph.empty()) {
      wrap.lines.push_back(paragraph);
      continue;
    }
    ParagraphWrap lines(measure.get(), paragraph, width);
    for (std::string& line : lines.lines()) wrap.lines.push_back(std::move(line));
    wrap.cutsWords = wrap.cutsWords || lines.cutsWords();
  }
  return wrap;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

struct Fit {
  double size = 0;  // 0 when nothing fits
  std::vector<std::string> lines;
  bool cutsWords = false;
};

enum class Wrapping { None, WholeWords, Any };

// Laid out within width x height: only at its own line breaks, or wrapped at the width too
// (keeping its words whole or not).
Fit fitAt(cairo_t* cr, const std::string& text, Wrapping wrapping, double width, double height, double size,
          const TextStyle& style) {
  const Wrap wrap = wrapped(cr, text, wrapping == Wrapping::None ? -1 : width, size, style);
  if (wrapping == Wrapping::WholeWords && wrap.cutsWords) return {};
  const PangoRectangle logical = extents(makeLayout(cr, joined(wrap.lines), size, style).get());
  return logical.width <= width && logical.height <= height ? Fit{size, wrap.lines, wrap.cutsWords} : Fit{};
}

// The largest size from style.size down to style.minSize whose layout fits. A caption keeps
// to its own lines while shrinking a little does it; only then does it wrap, and cuts a
// word only when no size keeps them whole.
Fit fitting(cairo_t* cr, const std::string& text, double width, double height, const TextStyle& style) {
  const double unwrappedDown = std::max(style.minSize, style.size * kUnwrappedShrink);
  for (double size = style.size; size >= unwrappedDown; size *= kShrinkStep) {
    if (Fit fit = fitAt(cr, text, Wrapping::None, width, height, size, style); fit.size > 0) return fit;
  }
  for (const Wrapping wrapping : {Wrapping::WholeWords, Wrapping::Any}) {
    for (double size = style.size; size >= style.minSize; size *= kShrinkStep) {
      if (Fit fit = fitAt(cr, text, wrapping, width, height, size, style); fit.size > 0) return fit;
    }
  }
  return {};
}

bool isBlankAt(const char* text, int index) {
  const gunichar c = g_utf8_get_char(text + index);
  return g_unichar_isspace(c) || c == 0x3000;
}

// Where the layout's letters lie when drawn from (left, top): one box for each run of
// letters between spaces on a line, so that the gaps a caption leaves for a screen's values
// stay free.
std::vector<Box> letterRuns(PangoLayout* layout, double left, double top) {
  std::vector<Box> runs;
  const char* text = pango_layout_get_text(layout);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  bool open = false;
  const PangoLayoutLine* line = nullptr;
  do {
    PangoRectangle ink;
    pango_layout_iter_get_cluster_extents(it, &ink, nullptr);
    const int index = pango_layout_iter_get_index(it);
    const PangoLayoutLine* now = pango_layout_iter_get_line_readonly(it);
    if (now != line) open = false;
    line = now;
    if (text[index] == '\0' || isBlankAt(text, index) || ink.width <= 0) {
      open = false;
      continue;
    }
    const Box box{left + static_cast<double>(ink.x) / PANGO_SCALE, top + static_cast<double>(ink.y) / PANGO_SCALE,
                  static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE};
    if (!open) {
      runs.push_back(box);
    } else {
      Box& run = runs.back();
      const double right = std::max(run.right(), box.right());
      const double bottom = std::max(run.bottom(), box.bottom());
      run.x = std::min(run.x, box.x);
      run.y = std::min(run.y, box.y);
      run.w = right - run.x;
      run.h = bottom - run.y;
    }
    open = true;
  } while (pango_layout_iter_next_cluster(it));
  pango_layout_iter_free(it);
  return runs;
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
  const Layout layout = makeLayout(cr, joined(fit.lines), fit.size, style);
  const PangoRectangle logical = extents(layout.get());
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
  if (!style.ornament) canvas.noteWords(Words{fit.lines, letterRuns(layout.get(), left, top), fit.size, fit.cutsWords});
  return true;
}

}  // namespace art
